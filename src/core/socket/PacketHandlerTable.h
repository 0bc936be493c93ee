#pragma once
// Message handling as data: each message a connection or a controller handles is one row of a
// table, its command id and one small function of (model, decoded packet), so that no handler
// grows a switch over every message and each handler is tested by handing it a packet:
//
//   static const PacketHandlerTable<RoomModel> handlers = {
//       {SVR_REDOREV_GAME_START, onGameStart},
//       {SVR_REDOREV_GAME_OVER, onGameOver},
//   };
//   handlers.handle(model, packet);
//
// The same table serves messages keyed by another field (a push message's kind): the caller reads
// the key and hands it over with the record.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "core/util/JsonField.h"
#include "engine/ErrorHandler.h"

namespace rdv {

template <class Model>
class PacketHandlerTable {
public:
    using Handler = void (*)(Model& model, const Json& packet);
    struct Row {
        int cmd;
        Handler handler;
    };

    // An id given twice or a row without a handler is a slip in the table: it throws at once
    // instead of leaving one of the two messages unhandled.
    PacketHandlerTable(std::initializer_list<Row> rows) : rows_(rows) {
        std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.cmd < b.cmd; });
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!rows_[i].handler) throw engine::Error("no handler for message " + std::to_string(rows_[i].cmd));
            if (i > 0 && rows_[i - 1].cmd == rows_[i].cmd)
                throw engine::Error("two handlers for message " + std::to_string(rows_[i].cmd));
        }
    }

    // Runs the handler of the packet's `cmd`. False, and nothing run, for a packet without one or
    // a message the table does not handle.
    bool handle(Model& model, const Json& packet) const {
        auto cmd = fieldIf<int>(packet, "cmd");
        return cmd && handle(model, *cmd, packet);
    }
    // Runs the handler of `id` with `record`.
    bool handle(Model& model, int id, const Json& record) const {
        Handler handler = find(id);
        if (!handler) return false;
        handler(model, record);
        return true;
    }

    bool handles(int id) const { return find(id) != nullptr; }

private:
    Handler find(int id) const {
        auto it = std::lower_bound(rows_.begin(), rows_.end(), id, [](const Row& row, int want) { return row.cmd < want; });
        return it != rows_.end() && it->cmd == id ? it->handler : nullptr;
    }

    std::vector<Row> rows_;
};

}  // namespace rdv
