/*
 * Turns the server's replies and broadcasts about entering, sitting, standing, changing table and
 * leaving into calls on the managers and the RoomInfo model. enterRoom is the centre: it clears
 * the table, fills the model, rebuilds the room and the seats and, if a hand is running, replays
 * it. The replay builds messages and passes them to the handlers of live play, so a player who
 * comes back takes the same path as one who never left. The handlers keep no table state of their
 * own.
 */
#include "app/module/redorevroom/RoomEntryHandlers.h"

#include "app/common/MoneyUtil.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/util/Util.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/HandFlowHandlers.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/ShowHandlers.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

using P = SocketProtocol;

constexpr const char* HALL_SCENE = "app.scenes.HallScene";



// Not cancelled when the room closes: the player goes back to the lobby whatever happens at the
// table in the meantime.
SchedulerPool& serverStopPool() {
    // Created at first use and kept until the program ends, so a pending return does not depend on
    // the room's own timers.
    static SchedulerPool pool;
    return pool;
}

}  // namespace

// Joins the two lists of the login reply by uid: the fields of a `users` entry are copied over
// those of the matching player. Player {uid 7, seatId 2} and user {uid 7, isFold 1} become {uid 7,
// seatId 2, isFold 1}. A user without a matching player is dropped, and if either list is empty or
// no array the players come back unchanged.
Json RoomEntryHandlers::formatLoginPlayerInfo(const Json& reply) {
    Json players = field<Json>(reply, "players", Json::array());
    const Json users = field<Json>(reply, "users", Json::array());
    if (!players.is_array() || !users.is_array() || players.empty() || users.empty()) return players;
    for (const auto& user : users) {
        for (auto& player : players) {
            if (!player.is_object() || !user.is_object() || RoomSocket::uidOf(player) != RoomSocket::uidOf(user)) continue;
            for (const auto& [key, value] : user.items()) player[key] = value;
        }
    }
    return players;
}

Json RoomEntryHandlers::mPlayerLoginInfo(const Json& players) {
    if (players.is_array())
        for (const auto& player : players)
            if (RoomSocket::uidOf(player) == RoomSocket::ownUid()) return player;
    // An empty object lets the caller read its fields with their defaults: cards not seen and seat
    // -1.
    return Json::object();
}

void RoomEntryHandlers::enterRoom(const RoomContext& ctx, const Json& reply) {
    // The table is cleared and the mask lifted before the result is checked, so a failed login
    // does not leave old seats or the mask behind.
    ctx.seatManager->reset();
    ctx.seatManager->stopAllCountDown();
    ctx.scene.hideChgTableMask();
    if (RoomResultCodes::showIfFailed(ctx, P::SVR_REDOREV_LOGIN_ROOM, reply)) {
        // Captures nothing, so it does not rely on the reply or the context still being there when
        // it fires.
        ctx.timers->delayCall([](SchedulerPool&) { poker().enterScene(HALL_SCENE); },
                                      FAILED_LOGIN_RETURN_DELAY);
        return;
    }
    auto& model = RoomInfo::getInstance();
    qz().Const->level = field<int>(reply, "level");
    model.setTableInfo(RoomInfo::TableInfo::fromLoginReply(reply));

    const Json players = formatLoginPlayerInfo(reply);
    const Json own = mPlayerLoginInfo(players);
    // The own cards are in the reply for use only once the player has looked. This has to be in
    // the model before the replay, where the action bar asks it whether to offer the see button.
    if (field<int>(own, "isSeen") == 1) {
        model.markUserSeeCard(RoomSocket::ownUid());
        model.setMCards(RoomInfo::cardsFrom(field<Json>(reply, "mCards")));
        model.setMCardType(field<int>(reply, "cardType"));
    }
    model.setMSeatId(RedorevUtil::tableSeat(field<int>(own, "seatId", -1), "own"));

    ctx.roomManager->enterRoomInfo(reply);
    ctx.seatManager->initSeats(players);
    // Comes last, since a replayed turn or request acts on the seats and the room built just
    // above.
    if (field<int>(reply, "state") == 1) replayRunningHand(ctx, reply, players);
}

// True if the player is listed in `users` and has not folded; a missing `isFold` counts as not
// folded, and a watcher who is not listed gets false.
bool RoomEntryHandlers::isSelfInGame(const Json& reply) {
    const Json users = field<Json>(reply, "users");
    if (!users.is_array()) return false;
    for (const auto& user : users)
        if (RoomSocket::uidOf(user) == RoomSocket::ownUid()) return field<int>(user, "isFold") != 1;
    return false;
}

std::optional<long long> RoomEntryHandlers::uidAtSeat(const Json& players, int seatId) {
    if (players.is_array())
        for (const auto& player : players)
            if (field<int>(player, "seatId", -1) == seatId) return RoomSocket::uidOf(player);
    return std::nullopt;
}

// Picks up the hand at the step it has reached. If a side-show request is waiting for this
// player's answer, only that request is replayed, with the player at `operSeatId` as the
// requester; otherwise that player's turn is started with the seconds left.
void RoomEntryHandlers::replayRunningHand(const RoomContext& ctx, const Json& reply, const Json& players) {
    RedorevConst::isFinalGame = false;
    if (isSelfInGame(reply)) ctx.roomManager->inGameReconnectInfo(reply);
    const auto turnUid = uidAtSeat(players, field<int>(reply, "operSeatId", -1));
    const Json seconds = reply.contains("leftOperSec") ? reply["leftOperSec"] : Json(0);
    if (field<long long>(reply, "vsUid", -1) == RoomSocket::ownUid()) {
        simulateBroadcastReqVsUser(ctx, turnUid.value_or(-1), seconds);
        return;
    }
    simulateStartBet(ctx, reply, turnUid.value_or(-1), seconds);
}

void RoomEntryHandlers::simulateBroadcastReqVsUser(const RoomContext& ctx, long long requester, const Json& seconds) {
    // No fee, balance or pot: the rebuild has just shown them as they stand.
    ShowHandlers::broadcastReqVsUser(
        ctx, {{"srcUid", requester}, {"destUid", RoomSocket::ownUid()}, {"isForce", 0}, {"leftOperSec", seconds}});
}

void RoomEntryHandlers::simulateStartBet(const RoomContext& ctx, const Json& reply, long long uid, const Json& seconds) {
    Json turn = {{"uid", uid}, {"time", seconds}};
    // Copied only if present, so a field the reply lacks is also absent from the replayed turn
    // instead of reading as null.
    for (const char* key : {"blindBet", "vsNum"})
        if (reply.contains(key)) turn[key] = reply[key];
    HandFlowHandlers::startBet(ctx, turn);
}

void RoomEntryHandlers::exit(const RoomContext&, const Json& reply) {
    if (!retOk(reply)) return;
    // A missing or negative amount leaves the known balance as it is.
    if (auto money = fieldIf<long long>(reply, "money"); money && *money >= 0) qz().PlayerManager->setMoney(*money);
    // From here until the next scene only the lobby's reply rows decode what arrives, and nothing
    // still queued for the table is handled.
    app().name = "";
    poker().outScene(MoneyUtil::isGoldGame() ? "app.scenes.GoldLobbyScene" : HALL_SCENE);
}

void RoomEntryHandlers::userQuit(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->userQuit(RoomSocket::uidOf(message));
}

void RoomEntryHandlers::userStandup(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->standUp(RoomSocket::uidOf(message));
}

void RoomEntryHandlers::broadcastSitDown(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->broadcastSitDown(message);
}

void RoomEntryHandlers::serverStop(const RoomContext& ctx, const Json&) {
    ctx.outlet.showTip(PopupKit::text("COMMON", "SERVER_STOP"));
    // Goes into the separate pool, so closing the room during the delay does not cancel the
    // return.
    serverStopPool().delayCall([](SchedulerPool&) { poker().enterScene(HALL_SCENE); }, SERVER_STOP_RETURN_DELAY);
}

void RoomEntryHandlers::selfSitDown(const RoomContext& ctx, const Json& reply) {
    if (RoomResultCodes::showIfFailed(ctx, P::SVR_REDOREV_REQUEST_SEAT, reply)) return;
    const int seat = RedorevUtil::tableSeat(field<int>(reply, "seatId", -1), "own");
    // Without a valid seat neither the model nor the table is touched.
    if (seat < 0) return;
    RoomInfo::getInstance().setMSeatId(seat);
    // The reply is about the player without naming them, so the uid and the profile are put into a
    // copy before it goes to the seat manager.
    Json message = reply;
    message["uid"] = RoomSocket::ownUid();
    message["userinfo"] = qz().Util->getUserInfo();
    ctx.seatManager->selfSitDown(message);
}

void RoomEntryHandlers::userChangeTable(const RoomContext& ctx, const Json& reply) {
    if (RoomResultCodes::showIfFailed(ctx, P::SVR_REDOREV_CHG_TABLE, reply)) {
        // Lifted here only on failure. After a success the mask stays over the old table until
        // enterRoom lifts it for the new one.
        ctx.scene.hideChgTableMask();
        return;
    }
    app().tid = field<int>(reply, "tid", app().tid);
}

void RoomEntryHandlers::selfStandUp(const RoomContext& ctx, const Json& reply) {
    // The balance is set before the player leaves the seat; without `money` in the reply it keeps
    // its value.
    if (auto money = fieldIf<long long>(reply, "money")) SeatManager::setOwnBalance(*money);
    ctx.seatManager->standUp(RoomSocket::ownUid());
}

}  // namespace rdv
