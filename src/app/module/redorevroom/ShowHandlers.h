#pragma once
// The room's handlers of the show and the side show: the reply to the player's own request, the
// request and its answer as the table sees them, and the two hands compared. A show is decided by
// the server at once; a side show waits for the player asked, whose consent dialog opens here, and
// its loser folds. Each handler acts on its own message; none waits for another. The only state of
// the exchange is the model's requester, set by each request and read by its answer.
#include <string>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct ShowHandlers {
    // The bystanders' fold after an agreed side show, and the loser's own fold after the duel.
    static constexpr float LOSER_FOLD_DELAY = 0.8f;
    // The winner's cards, shown to the loser, turn back this long after the result.
    static constexpr float WINNER_CARDS_BACK_DELAY = 1.6f;
    static constexpr float WINNER_TIP_SECONDS = 2;

    // SVR_REDOREV_VS_USER: ret 0 takes the action bar away, ret 3 opens the not-enough-balance
    // dialog, anything else changes nothing.
    static void reqVsUser(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_VS_USER: the requester's fee, then the show bubble, the consent dialog
    // for the player asked, or the spotlight and ring on the player asked for everybody else. A
    // message without amounts (the replay of a pending request) changes no money and no pot.
    static void broadcastReqVsUser(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_BROADCAST_VS_USER_REP: the answer; an agreed side show names its winner, and a
    // bystander sees the loser fold.
    static void broadcastRespVsUser(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_VS_USER_RESULT, to the two players: the duel panel, and the loser folds.
    static void sideShowResult(const RoomContext& ctx, const Json& message);

    // The text of the winner tip for a winner's name.
    static std::string winnerTip(const std::string& name);
};

}  // namespace rdv
