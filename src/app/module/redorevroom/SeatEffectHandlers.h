#pragma once
// The room's handlers of what players do at their seats between and around the hands: the tip to
// the dealer, balance refreshes, thrown props, expressions, chat, friend requests and gifts. Each
// effect needs its player seated; the seat manager draws it.
#include <optional>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct SeatEffectHandlers {
    // A gift sent at the table, as a common broadcast carries it.
    struct Gift {
        long long from = 0;
        std::vector<long long> to;
        int giftId = 0;
        bool operator==(const Gift&) const = default;
    };

    // SVR_REWAED_DEALER: with ret 0 a chip flies from the tipper to the dealer, the tipper's seat
    // shows the new balance at once, and a tip of the player's own sets the player's chips.
    static void dealerFee(const RoomContext& ctx, const Json& reply);
    // SVR_REFRESH_MONEY_UID: the seat of `uid` shows `money`.
    static void refreshMoneyUid(const RoomContext& ctx, const Json& message);
    // SVR_COMMON_BROADCAST: a gift (msgType 1) flies from its sender to its targets; any other
    // kind, and a message that does not decode, is ignored.
    static void commonBroadcast(const RoomContext& ctx, const Json& message);
    static std::optional<Gift> giftOf(const Json& message);
    // SVR_SEND_PRO: a throw refused for a low balance tells the player so.
    static void sendProResponse(const RoomContext& ctx, const Json& reply);
    // SVR_DICE_PROP, SVR_SEND_FACE, SVR_SEND_CHAT.
    static void showProp(const RoomContext& ctx, const Json& message);
    static void showFace(const RoomContext& ctx, const Json& message);
    static void showChatMsg(const RoomContext& ctx, const Json& message);
    // SVR_ADD_FRIEND: a letter between the two seats, and the request banner when it is to the
    // player.
    static void broadcastAddFriend(const RoomContext& ctx, const Json& message);
};

}  // namespace rdv
