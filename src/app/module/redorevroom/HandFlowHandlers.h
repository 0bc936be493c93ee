#pragma once
// The room's handlers of a hand: the countdown, the start, the turns, the actions, seeing the
// cards and the result. The server runs the hand; these set the model and the seats' states and
// tell the managers what to show. So far the seats' states follow the hand (everybody at the table
// plays from the start, a fold ends a seat's hand, everybody sits out after the result); the
// table's drawing of a hand joins them with its own code.
#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct HandFlowHandlers {
    // The result's steps wait this long, so that the last action is seen first.
    static constexpr float GAME_OVER_DELAY = 0.8f;

    // SVR_REDOREV_COUNTDOWN.
    static void gameStartCountDown(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_GAME_START: the hand is running, the dealer's seat is kept, everybody plays.
    static void gameStart(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_BROADCAST_BET: a player's turn begins.
    static void startBet(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_ACTION, the reply to the player's own fold or bet: a fold ends the own hand; a
    // refused bet of a low balance opens the not-enough-balance dialog.
    static void selfOperation(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_ACTION, to everybody, the actor included: a fold ends that seat's hand.
    static void userOperation(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_SEE_CARD and SVR_REDOREV_BROADCAST_SEE_CARD.
    static void seeCard(const RoomContext& ctx, const Json& reply);
    static void broadcastSeeCard(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_GAME_OVER: the hand is over; 0.8 s later everybody sits out.
    static void gameOver(const RoomContext& ctx, const Json& message);
};

}  // namespace rdv
