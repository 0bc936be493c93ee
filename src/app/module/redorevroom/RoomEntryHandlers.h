#pragma once
// The room's handlers of entering, taking and leaving seats and leaving the table: the table login
// reply, the leave reply, seats taken and left, the change of table and a server going down.
#include <optional>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct RoomEntryHandlers {
    // After a failed table login and after a server stop, the lobby comes this much later.
    static constexpr float FAILED_LOGIN_RETURN_DELAY = 1.5f;
    static constexpr float SERVER_STOP_RETURN_DELAY = 2;

    // SVR_REDOREV_LOGIN_ROOM: the table is reset and, with ret 0, rebuilt from the reply alone;
    // any other ret shows its tip and returns to the lobby (also from a gold table).
    static void enterRoom(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_EXIT_ROOM: with ret 0 the money (when 0 or more) becomes the player's chips, the
    // scene name is cleared and the player goes to the gold-room list for a gold game (ids of
    // 10000 and more), else to the lobby. Any other ret changes nothing.
    static void exit(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_LEAVE and SVR_REDOREV_STAND_UP: the player (-1 when the message names
    // none) leaves the seat.
    static void userQuit(const RoomContext& ctx, const Json& message);
    static void userStandup(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_BROADCAST_DOWN.
    static void broadcastSitDown(const RoomContext& ctx, const Json& message);
    // SVR_STOP: a tip, and the lobby 2 s later on a pool of its own, which leaving the room does
    // not cancel.
    static void serverStop(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_REQUEST_SEAT: with ret 0 the player takes the seat.
    static void selfSitDown(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_CHG_TABLE: with ret 0 the new table id is kept and the mask stays until the new
    // table's login reply; a failure takes the mask away.
    static void userChangeTable(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_REQ_STAND: the balance it carries becomes the player's chips, and the player
    // leaves the seat.
    static void selfStandUp(const RoomContext& ctx, const Json& reply);

    // The login reply's players, each with the running hand's record of the same uid (`users`)
    // copied over it.
    static Json formatLoginPlayerInfo(const Json& reply);
    // The player's own record among them; an empty record when the player has none.
    static Json mPlayerLoginInfo(const Json& players);
    // The running hand of a login reply holds the player, not folded.
    static bool isSelfInGame(const Json& reply);
    // The uid of the login reply's player on that server seat.
    static std::optional<long long> uidAtSeat(const Json& players, int seatId);

    // A login reply into a running hand: the hand is not over, the see button follows what the
    // player has seen, and either the side show pending for the player or the current turn is
    // played again with the seconds left.
    static void replayRunningHand(const RoomContext& ctx, const Json& reply, const Json& players);
    // The pending side-show request, without amounts; the requester is the player whose turn it is.
    static void simulateBroadcastReqVsUser(const RoomContext& ctx, long long requester, const Json& seconds);
    // The current turn, for the player on the turn's seat (-1 for nobody: no seat lit, no ring).
    static void simulateStartBet(const RoomContext& ctx, const Json& reply, long long uid, const Json& seconds);
};

}  // namespace rdv
