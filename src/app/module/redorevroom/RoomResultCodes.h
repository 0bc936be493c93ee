#pragma once
// What the room does with the result code of a reply to one of the player's own requests, when it
// is not 0: a tip, the not-enough-balance dialog, or nothing. Whatever else a failure does (the
// way back to the lobby after a failed table login, the change-table mask taken away) stays with
// the reply's handler.
#include <string_view>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

class RoomResultCodes {
public:
    struct Outcome {
        enum class Kind { NOTHING, TIP, NO_MONEY_DIALOG };
        Kind kind = Kind::NOTHING;
        // The tip's text by section and key; with no section the key is the text itself.
        std::string_view section{};
        std::string_view key{};
        bool operator==(const Outcome&) const = default;
    };

    // The outcome of a failing `ret` of the reply `cmd`.
    static Outcome failureOf(int cmd, int ret);
    // Carries it out.
    static void show(const RoomContext& ctx, const Outcome& outcome);
    // Both, for a reply that failed; false (and nothing shown) for one that succeeded.
    static bool showIfFailed(const RoomContext& ctx, int cmd, const Json& reply);
};

}  // namespace rdv
