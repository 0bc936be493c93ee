/*
 * Turns the hand messages into changes of the room model and calls on the seat and room managers.
 * A turn begins in startBet, which re-arms the flight of the player's own bet and shows the action
 * bar; the outcome comes back through selfOperation for the player and userOperation for the
 * table. Those two share the model's own-bet flag and the seat's fold state, so that an action
 * reported twice is not animated twice. The handlers keep nothing themselves, but the callbacks
 * they leave behind hold the context's address, so the context must outlive them.
 */
#include "app/module/redorevroom/HandFlowHandlers.h"

#include "app/Qz.h"
#include "app/manager/SoundManager.h"
#include "app/common/Audio.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

// The values of `ptype` in both the reply and the broadcast. Any other value matches neither
// branch, so such a message only stops the countdown and, for the reply, hides the action bar.
constexpr int FOLD = 1;
constexpr int BET = 2;



void playSound(std::string_view key) {
    if (qz().SoundManager) qz().SoundManager->playSound(key);
}

// A bet at a seat: the bet grows, the seat shows the balance left, the pot the new total. The
// player's own bet comes as the reply and again as the table's broadcast: whichever comes first
// flies, the other only confirms the amounts.
void showBet(const RoomContext& ctx, int seat, long long uid, const Json& message) {
    auto& model = RoomInfo::getInstance();
    const bool own = uid == RoomSocket::ownUid();
    // An own bet of 200: the first message finds the flag false, flies 200 and sets the flag; the
    // second finds it true and skips the flight, so the seat's bet does not grow to 400. Other
    // players' bets never look at the flag.
    if (!own || !model.isOwnBetShown()) ctx.seatManager->userAddCoin(seat, field<long long>(message, "betMoney"));
    if (own) model.setOwnBetShown(true);
    // A message without a balance passes -1, which cannot be mistaken for a real balance of 0.
    ctx.seatManager->updateMoney(seat, field<long long>(message, "money", -1));
    // Without `betAll` the pot keeps the total it already shows.
    if (auto pot = fieldIf<long long>(message, "betAll")) ctx.roomManager->updateTotalPots(*pot);
}

}  // namespace

void HandFlowHandlers::foldWithSound(const RoomContext& ctx, int seat) {
    ctx.seatManager->userfoldCard(seat);
    playSound(AudioTable::REDOREV_FOLD);
}

void HandFlowHandlers::warnLowBalance(const RoomContext& ctx, long long money) {
    switch (RoomInfo::getInstance().balanceWarning(money)) {
        case RoomInfo::BalanceWarning::WARN:
            ctx.seatManager->selfWarnMoneyNotEnough();
            ctx.seatManager->showWarnIcon();
            break;
        case RoomInfo::BalanceWarning::HIDE_ICON: ctx.seatManager->hideWarnIcon(); break;
        // The icon stays as it is, shown or hidden; this has nothing to do with leaving the table.
        case RoomInfo::BalanceWarning::LEAVE: break;
    }
}

void HandFlowHandlers::gameStartCountDown(const RoomContext& ctx, const Json& message) {
    ctx.roomManager->clearTable();
    ctx.seatManager->clearTable();
    ctx.roomManager->countDownTips(message.contains("leftSec") ? message["leftSec"] : Json());
}

void HandFlowHandlers::gameStart(const RoomContext& ctx, const Json& message) {
    // Cleared here and set again in gameOver, so the flag is false exactly while a hand runs
    // between the two messages.
    RedorevConst::isFinalGame = false;
    RoomInfo::getInstance().setDSeatId(field<int>(message, "dSeatId", -1));
    ctx.seatManager->gameStart(message);
}

// The seat's light and ring are set for every player's turn. Only the player's own turn touches
// the model's amounts and the bar, and the model is filled before the bar is shown.
void HandFlowHandlers::startBet(const RoomContext& ctx, const Json& message) {
    auto& model = RoomInfo::getInstance();
    const long long uid = RoomSocket::uidOf(message);
    const bool seen = model.isUserSeeCard(uid);
    if (uid == RoomSocket::ownUid()) {
        // A new turn means a new bet: without this reset the flag left by the last bet would keep
        // the next one from flying.
        model.setOwnBetShown(false);
        playSound(AudioTable::YOUR_TURN);
        model.setShowPermission(field<int>(message, "vsNum"));
        const long long blind = field<long long>(message, "blindBet");
        model.setBlindBet(blind);
        model.calcMyCurRoundBetInfo(seen, blind);
        // The message is const, so a copy carries the added `isSeen` to the bar.
        Json pack = message;
        pack["isSeen"] = seen;
        ctx.roomManager->showOperBtn(pack);
    }
    const int seat = ctx.seatManager->querySeatIdByUid(uid);
    ctx.seatManager->lightTo(seat);
    const RoomContext* room = &ctx;
    // The player's own ring running out takes the bar away; the server folds, the client sends
    // nothing.
    ctx.seatManager->startCountDown(field<float>(message, "time", 0), seat, [room, seat] {
        // The own seat is read when the ring runs out, not when it starts, so a change of seat in
        // between is taken into account.
        if (seat == RoomInfo::getInstance().getMSeatId()) room->roomManager->hideOperBtn();
    });
}

void HandFlowHandlers::selfOperation(const RoomContext& ctx, const Json& reply) {
    // A refused action returns before anything is touched, so the bar and the countdown stay and
    // the player can still act.
    if (RoomResultCodes::showIfFailed(ctx, SocketProtocol::SVR_REDOREV_ACTION, reply)) return;
    const int ownSeat = RoomInfo::getInstance().getMSeatId();
    ctx.roomManager->hideOperBtn();
    ctx.seatManager->stopCountDown(ownSeat);
    const int ptype = field<int>(reply, "ptype");
    if (ptype == FOLD) {
        ctx.roomManager->setSeeBtnVisible(false);
        foldWithSound(ctx, ownSeat);
        // This state is what userOperation checks when the broadcast of the same fold follows.
        ctx.seatManager->changeUserStateBySeatId(ownSeat, RedorevConst::USER_FOLD);
        ctx.seatManager->foldBubbleMsg(RoomSocket::ownUid());
        ctx.seatManager->hideWarnIcon();
    } else if (ptype == BET) {
        showBet(ctx, ctx.seatManager->querySeatIdByUid(RoomSocket::ownUid()), RoomSocket::ownUid(), reply);
        warnLowBalance(ctx, field<long long>(reply, "money"));
    }
}

void HandFlowHandlers::userOperation(const RoomContext& ctx, const Json& message) {
    const long long uid = RoomSocket::uidOf(message);
    const int seat = ctx.seatManager->querySeatIdByUid(uid);
    // Stopped before the duplicate check below, so the ring ends even when the rest of the message
    // is skipped.
    ctx.seatManager->stopCountDown(seat);
    const int ptype = field<int>(message, "ptype");
    if (ptype == FOLD) {
        // The player's own fold comes twice, as the reply and as the table's broadcast: the
        // cards fly to the dealer once.
        const SeatView* view = ctx.seatManager->getSeatByIndex(seat);
        if (view && view->getUState() == RedorevConst::USER_FOLD) return;
        foldWithSound(ctx, seat);
        ctx.seatManager->changeUserStateBySeatId(seat, RedorevConst::USER_FOLD);
        ctx.seatManager->foldBubbleMsg(uid);
    } else if (ptype == BET) {
        showBet(ctx, seat, uid, message);
    }
}

// The look is recorded in the model first, because startBet reads it there on later turns to work
// out the amounts. The amounts are then recomputed before the bar's bet text is refreshed from
// them.
void HandFlowHandlers::seeCard(const RoomContext& ctx, const Json& reply) {
    auto& model = RoomInfo::getInstance();
    ctx.roomManager->setSeeBtnVisible(false);
    model.markUserSeeCard(RoomSocket::ownUid());
    // Before the player's first turn there are no amounts to recompute; the turn sets them.
    if (auto blind = model.getBlindBet()) {
        model.calcMyCurRoundBetInfo(true, *blind);
        ctx.roomManager->updateBetBtnString(true);
    }
    ctx.seatManager->seeBubbleMsg(RoomSocket::ownUid());
    model.setMCards(RoomInfo::cardsFrom(field<Json>(reply, "mCards")));
    model.setMCardType(field<int>(reply, "cardType"));
    ctx.seatManager->seeCardAnim();
    model.setShowPermission(field<int>(reply, "vsNum"));
    // The button gets the raw value, or a null Json when the reply has no `vsNum`, so absence
    // stays distinct from a number.
    ctx.roomManager->updateShowBtnStatus(reply.contains("vsNum") ? reply["vsNum"] : Json());
}

void HandFlowHandlers::broadcastSeeCard(const RoomContext& ctx, const Json& message) {
    const long long uid = RoomSocket::uidOf(message);
    RoomInfo::getInstance().markUserSeeCard(uid);
    ctx.seatManager->seeBubbleMsg(uid);
    ctx.seatManager->updateSeeCardInfo();
}

void HandFlowHandlers::gameOver(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->hideWarnIcon();
    RedorevConst::isFinalGame = true;
    if (RoomInfo::getInstance().reachesPotLimit(field<long long>(message, "betAll")))
        ctx.roomManager->tipsMiddle(PopupKit::text("REDOREV", "REACH_POT_LIMIT_TIP"), POT_LIMIT_TIP_SECONDS);
    const RoomContext* room = &ctx;
    // The message is captured by value because the handler's reference is gone when the delay
    // ends. The timer belongs to the room's pool, which dispose clears, so the stored context
    // pointer is not used after the room closes. With the two delays, the bets set off about 0.8 +
    // 1 = 1.8 s after the message.
    ctx.timers->delayCall(
        [room, message](SchedulerPool&) {
            room->roomManager->setSeeBtnVisible(false);
            room->seatManager->betCoinsToPool(message, BETS_TO_POT_DELAY);
            room->seatManager->dividePool(message);
            room->seatManager->gameOver(message);
        },
        GAME_OVER_DELAY);
}

}  // namespace rdv
