#include "app/module/redorevroom/views/SeatView.h"

#include "app/Qz.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"

namespace rdv {

SeatView::SeatView(const RoomContext& context, int index) : ctx(&context), index_(index), nowPos_(index) {
    setName("seatView" + std::to_string(index));
    setPosition(RoomViewPosition::SeatPosition[static_cast<std::size_t>(index)]);
}

bool SeatView::isOwnSeat() const { return uid_ >= 0 && uid_ == qz().PlayerManager->getUid(); }

void SeatView::setUState(int state) {
    uState_ = state;
    if (isOwnSeat()) RedorevConst::isMeInGames = state == RedorevConst::USER_PLAY;
}

void SeatView::updateMoney(long long money) {
    if (money >= 0) money_ = money;
}

void SeatView::standUp() {
    // The state goes first, while the view still holds the player, so that leaving the seat also
    // ends the player's part in the hand.
    setUState(RedorevConst::USER_STAND);
    uid_ = -1;
    serverSeatId_ = RedorevConst::NoPlayerSeatId;
    money_ = 0;
}

}  // namespace rdv
