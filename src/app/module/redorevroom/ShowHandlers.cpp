/*
 * Plays the show and the side show from server messages. A request stores its requester in
 * RoomInfo, shows the fee and starts the wait; the answer reads that requester back to work out
 * the loser; the result plays the duel only for the two players in it. A bystander's client folds
 * the loser after the answer, a duelist's after the result, so no client plays the fold from both.
 * Delayed calls hold the context by pointer, so it must outlive them.
 */
#include "app/module/redorevroom/ShowHandlers.h"

#include <memory>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/HandFlowHandlers.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/popup/SideShowVsPopup.h"
#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

// One side of the duel: who, the cards and hand type known of them, and their profile.
Json duelSide(const RoomContext& ctx, long long uid, const std::vector<int>& cards, int cardType) {
    return {{"uid", uid}, {"cards", cards}, {"cardType", cardType}, {"userinfo", ctx.seatManager->queryUserinfo(uid)}};
}

}  // namespace

std::string ShowHandlers::winnerTip(const std::string& name) {
    return PopupKit::text("REDOREV", "WIN_SIDE_SHOW_FMT_1") + name + PopupKit::text("REDOREV", "WIN_SIDE_SHOW_FMT_2");
}

void ShowHandlers::reqVsUser(const RoomContext& ctx, const Json& reply) {
    if (RoomResultCodes::showIfFailed(ctx, SocketProtocol::SVR_REDOREV_VS_USER, reply)) return;
    ctx.roomManager->hideOperBtn();
}

void ShowHandlers::broadcastReqVsUser(const RoomContext& ctx, const Json& message) {
    auto& seats = *ctx.seatManager;
    const long long src = field<long long>(message, "srcUid", -1);
    const long long dest = field<long long>(message, "destUid", -1);
    const float seconds = field<float>(message, "leftOperSec", 0);
    RoomInfo::getInstance().setReqVsUid(src);

    const int srcSeat = seats.querySeatIdByUid(src);
    seats.stopCountDown(srcSeat);
    seats.userAddCoin(srcSeat, field<long long>(message, "fee"));
    // A missing money field is passed on as -1, so that it is not taken for a balance of 0.
    seats.updateMoney(srcSeat, field<long long>(message, "money", -1));
    if (auto pot = fieldIf<long long>(message, "betAll")) ctx.roomManager->updateTotalPots(*pot);

    // A forced show needs no consent, so no dialog opens and no countdown starts.
    if (field<int>(message, "isForce") == 1) {
        seats.showBubbleMsg(src);
    } else if (dest == RoomSocket::ownUid()) {
        seats.vsBubbleMsg(src);
        RoomManager* bar = ctx.roomManager;
        std::make_shared<SideShowVsPopup>(message, seconds, [bar](bool agree) { bar->respVsUser(agree); })->show();
    } else {
        seats.vsBubbleMsg(src);
        const int destSeat = seats.querySeatIdByUid(dest);
        seats.lightTo(destSeat);
        seats.startCountDown(seconds, destSeat);
    }
    // The fee is the requester's, so only his own client checks for a low balance, and only when
    // the message carries the new amount.
    if (src == RoomSocket::ownUid())
        if (auto money = fieldIf<long long>(message, "money")) HandFlowHandlers::warnLowBalance(ctx, *money);
}

void ShowHandlers::broadcastRespVsUser(const RoomContext& ctx, const Json& message) {
    auto& seats = *ctx.seatManager;
    // Op 0 is consent; a missing op becomes 1 and counts as a refusal.
    const bool agreed = field<int>(message, "op", 1) == 0;
    const long long requester = RoomInfo::getInstance().getReqVsUid().value_or(-1);
    const long long asked = field<long long>(message, "uid", -1);
    seats.stopCountDown(seats.querySeatIdByUid(asked));
    if (!agreed) {
        seats.refuseBubbleMsg(asked);
        return;
    }
    seats.agreeBubbleMsg(asked);
    const long long winner = field<long long>(message, "winUid", -1);
    // A winner without a seat gets no tip; a seated one without a nickname is named by his uid.
    if (seats.querySeatIdByUid(winner) >= 0) {
        const std::string name = field<std::string>(seats.queryUserinfo(winner), "nickName", std::to_string(winner));
        ctx.roomManager->tipsMiddle(winnerTip(name), WINNER_TIP_SECONDS);
    }
    const long long me = RoomSocket::ownUid();
    // The two players see the hands compared in the result that follows.
    if (me == requester || me == asked) return;
    // The loser is the other one of the pair: with requester 7 and asked 9, a winner of 9 gives 7,
    // while a winner of 4 gives -1 and nobody folds.
    const long long loser = winner == requester ? asked : winner == asked ? requester : -1;
    if (loser < 0) return;
    const RoomContext* room = &ctx;
    ctx.timers->delayCall(
        [room, loser](SchedulerPool&) {
            // The seat is looked up when the timer fires, since the player may have left or moved
            // during the delay.
            HandFlowHandlers::foldWithSound(*room, room->seatManager->querySeatIdByUid(loser));
        },
        LOSER_FOLD_DELAY);
}

void ShowHandlers::sideShowResult(const RoomContext& ctx, const Json& message) {
    auto& seats = *ctx.seatManager;
    const long long src = field<long long>(message, "srcUid", -1);
    const long long dest = field<long long>(message, "destUid", -1);
    // This comes before the check below, so the ring stops on a client outside the duel too.
    seats.stopCountDown(seats.querySeatIdByUid(dest));
    const long long me = RoomSocket::ownUid();
    if (me != src && me != dest) return;

    const auto& model = RoomInfo::getInstance();
    const bool requested = me == src;
    const long long opponent = requested ? dest : src;
    const Json mine = duelSide(ctx, me, model.getMCards(), model.getMCardType());
    // The opponent's hand is on the other side of the message: the requester reads destCards, the
    // player asked reads srcCards.
    const Json theirs =
        duelSide(ctx, opponent, RoomInfo::cardsFrom(field<Json>(message, requested ? "destCards" : "srcCards")),
                 field<int>(message, requested ? "destCardType" : "srcCardType"));
    const long long winner = field<long long>(message, "winUid", -1);
    ctx.animManager->playVsAnim(mine, theirs, winner);

    // The winner sees the opponent fold at once. The loser first sees the winner's cards, folds
    // after 0.8 seconds and has those cards turned back at 1.6, both counted from this message.
    if (winner == me) {
        HandFlowHandlers::foldWithSound(ctx, seats.querySeatIdByUid(opponent));
    } else if (winner == opponent) {
        seats.vsSideShowCard(theirs);
        const RoomContext* room = &ctx;
        auto& pool = *ctx.timers;
        pool.delayCall(
            [room](SchedulerPool&) {
                HandFlowHandlers::foldWithSound(*room, room->seatManager->querySeatIdByUid(qz().PlayerManager->getUid()));
            },
            LOSER_FOLD_DELAY);
        pool.delayCall([room, theirs](SchedulerPool&) { room->seatManager->shownCardToCardBack(theirs); },
                       WINNER_CARDS_BACK_DELAY);
    }
}

}  // namespace rdv
