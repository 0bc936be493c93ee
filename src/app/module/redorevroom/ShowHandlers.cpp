#include "app/module/redorevroom/ShowHandlers.h"

#include "app/module/redorevroom/RoomResultCodes.h"
#include "core/net/SocketProtocol.h"

namespace rdv {

void ShowHandlers::reqVsUser(const RoomContext& ctx, const Json& reply) {
    RoomResultCodes::showIfFailed(ctx, SocketProtocol::SVR_REDOREV_VS_USER, reply);
}

void ShowHandlers::broadcastReqVsUser(const RoomContext&, const Json&) {}

void ShowHandlers::broadcastRespVsUser(const RoomContext&, const Json&) {}

void ShowHandlers::sideShowResult(const RoomContext&, const Json&) {}

}  // namespace rdv
