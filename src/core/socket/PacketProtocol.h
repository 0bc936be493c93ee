#pragma once
// A message table maps a command id to its row; a protocol pairs the table of requests (`CONFIG`)
// with the table of replies and broadcasts (`SERVER_CONFIG`). Both are constant after start-up.
#include <span>

#include "core/socket/PacketRow.h"

namespace rdv {

struct PacketTableEntry {
    int cmd;
    PacketRow row;
};

struct PacketTable {
    std::span<const PacketTableEntry> rows;

    // The row for the command id, or null. The tables hold a few dozen rows, so a scan is as quick
    // as any index.
    const PacketRow* find(int cmd) const {
        for (const PacketTableEntry& entry : rows) {
            if (entry.cmd == cmd) return &entry.row;
        }
        return nullptr;
    }
};

struct PacketProtocol {
    PacketTable CONFIG;
    PacketTable SERVER_CONFIG;
};

}  // namespace rdv
