#pragma once
// The room's handlers of the show and the side show: the reply to the player's own request, the
// request and its answer as the table sees them, and the two hands compared. So far only a request
// refused for a low balance shows something (the not-enough-balance dialog); the duel joins them
// with its own code.
#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

struct ShowHandlers {
    // SVR_REDOREV_VS_USER.
    static void reqVsUser(const RoomContext& ctx, const Json& reply);
    // SVR_REDOREV_BROADCAST_VS_USER.
    static void broadcastReqVsUser(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_BROADCAST_VS_USER_REP.
    static void broadcastRespVsUser(const RoomContext& ctx, const Json& message);
    // SVR_REDOREV_VS_USER_RESULT.
    static void sideShowResult(const RoomContext& ctx, const Json& message);
};

}  // namespace rdv
