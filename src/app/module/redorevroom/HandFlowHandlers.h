#pragma once
// The room's handlers of a hand: the countdown, the start, the turns, the actions, seeing the
// cards and the result. The server runs the hand and decides every amount, turn and winner; these
// set the few values the client keeps (the room model, whether a hand is over, the seats' states)
// and tell the managers what to show. Every step at a seat is skipped for a uid that holds no seat;
// the pot is still updated.
#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct HandFlowHandlers {
    // The result's steps wait this long, so that the last action is seen first.
    static constexpr float GAME_OVER_DELAY = 0.8f;
    // The pot-limit tip's time on the table.
    static constexpr float POT_LIMIT_TIP_SECONDS = 2;
    // The bets fly to the pot this long after the result's steps begin.
    static constexpr float BETS_TO_POT_DELAY = 1;

    // SVR_REDOREV_COUNTDOWN: the table is cleared and the seconds to the next hand count down.
    static void gameStartCountDown(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_GAME_START: the hand is running, the dealer's seat is kept, everybody plays.
    static void gameStart(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_BROADCAST_BET: a player's turn begins; the player's own turn sets the amounts
    // and brings the action bar.
    static void startBet(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_ACTION, the reply to the player's own fold or bet; a refused bet of a low
    // balance opens the not-enough-balance dialog, other refusals change nothing.
    static void selfOperation(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_ACTION, to everybody, the actor included.
    static void userOperation(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_SEE_CARD: the player's own cards.
    static void seeCard(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_SEE_CARD: another player has looked.
    static void broadcastSeeCard(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_GAME_OVER: the hand is over; 0.8 s later the bets go to the pot, the pot to the
    // winners, and the hands are shown.
    static void gameOver(const RoomContext& ctx, const Json& message);

    // The low-balance rule after an own bet or side-show request that left `money`.
    static void warnLowBalance(const RoomContext& ctx, long long money);
    // Folds the seat's cards with the fold sound.
    static void foldWithSound(const RoomContext& ctx, int seat);
};

}  // namespace rdv
