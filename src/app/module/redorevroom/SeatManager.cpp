/*
 * Builds the table's seats and links their taps to the room. ctx must be set before createNodes,
 * which passes the context to the three parts first; the reports then turn seat events into a
 * server request, a popup or an animation. Sitting down and standing up go through the seats, and
 * their result decides whether the hand resets its coin positions.
 */
#include "app/module/redorevroom/SeatManager.h"

#include "app/Qz.h"
#include "app/manager/SoundManager.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/popup/GiftMallPopup.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "core/net/SocketProtocol.h"

namespace rdv {

void SeatManager::createNodes() {
    ctx->exportTo(seats);
    ctx->exportTo(effects);
    ctx->exportTo(hand);
    SeatView::Reports reports;
    reports.sitDownTapped = [this](int seat) {
        ctx->outlet.send(SocketProtocol::CLI_REDOREV_REQUEST_SEAT, {{"uid", RoomSocket::ownUid()}, {"seatId", seat}});
    };
    reports.playerTapped = [this](long long uid) {
        if (onOpenPlayerCard) onOpenPlayerCard(uid);
    };
    reports.lateWarning = [this] { ctx->roomManager->bank_click_table_anim(); };
    reports.ownWin = [this] { ctx->animManager->showYouWin(); };
    reports.giftTapped = [this](long long uid) { openGiftShop(uid); };
    seats.createNodes(reports);
}

void SeatManager::openGiftShop(long long uid) {
    // Both lambdas run when the shop calls them, so they give the uids and the own seat as they
    // are then.
    auto shop = std::make_shared<GiftMallPopup>(
        std::nullopt, uid, [this] { return getAllUids(); }, [] { return RoomInfo::getInstance().getMSeatId() >= 0; });
    shop->show();
}

void SeatManager::reset() {
    seats.reset();
    hand.clearAll();
}

void SeatManager::selfSitDown(const Json& message) {
    if (seats.selfSitDown(message)) hand.resetCoinPos();
}

void SeatManager::standUp(long long uid) {
    if (seats.standUp(uid)) hand.resetCoinPos();
}

void SeatManager::dispose() { qz().SoundManager->stopAllSounds(); }

}  // namespace rdv
