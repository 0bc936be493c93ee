#include "app/module/redorevroom/HandFlowHandlers.h"

#include "app/Qz.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

constexpr int FOLD = 1;

}  // namespace

void HandFlowHandlers::gameStartCountDown(const RoomContext&, const Json&) {}

void HandFlowHandlers::gameStart(const RoomContext& ctx, const Json& message) {
    RedorevConst::isFinalGame = false;
    RoomInfo::getInstance().setDSeatId(field<int>(message, "dSeatId", -1));
    ctx.seatManager->gameStart(message);
}

void HandFlowHandlers::startBet(const RoomContext&, const Json&) {}

void HandFlowHandlers::selfOperation(const RoomContext& ctx, const Json& reply) {
    if (RoomResultCodes::showIfFailed(ctx, SocketProtocol::SVR_REDOREV_ACTION, reply)) return;
    if (field<int>(reply, "ptype") == FOLD)
        ctx.seatManager->changeUserStateBySeatId(RoomInfo::getInstance().getMSeatId(), RedorevConst::USER_FOLD);
}

void HandFlowHandlers::userOperation(const RoomContext& ctx, const Json& message) {
    const int seat = ctx.seatManager->querySeatIdByUid(field<long long>(message, "uid", -1));
    if (field<int>(message, "ptype") == FOLD) ctx.seatManager->changeUserStateBySeatId(seat, RedorevConst::USER_FOLD);
}

void HandFlowHandlers::seeCard(const RoomContext&, const Json&) {}

void HandFlowHandlers::broadcastSeeCard(const RoomContext&, const Json&) {}

void HandFlowHandlers::gameOver(const RoomContext& ctx, const Json& message) {
    RedorevConst::isFinalGame = true;
    const RoomContext* room = &ctx;
    qz().SchedulerPool->delayCall([room, message](SchedulerPool&) { room->seatManager->gameOver(message); },
                                  GAME_OVER_DELAY);
}

}  // namespace rdv
