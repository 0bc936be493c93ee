/*
 * Builds the room's context and feeds the server's messages to the handlers, one per timer pass. A
 * packet goes from the bus listener into the queue, is taken out by onEnterFrame_, passes the
 * scene-name check in processPacket_ and reaches the function its command id selects. The
 * managers, the timer pool and the context all live in the controller, and handlers see them only
 * through the context. The constructor comes first, createNodes follows once the scene has made
 * its layers, and dispose ends both listening and timers.
 */
#include "app/module/redorevroom/RedorevRoomController.h"

#include "app/MyApp.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/Qz.h"
#include "app/module/gold/GoldBankruptPopup.h"
#include "app/module/redorevroom/HandFlowHandlers.h"
#include "app/module/redorevroom/RoomEntryHandlers.h"
#include "app/module/redorevroom/SeatEffectHandlers.h"
#include "app/module/redorevroom/ShowHandlers.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/SocketBase.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {
using P = SocketProtocol;
}  // namespace

// Built once, on the first call, and shared by every controller, which works because the rows are
// plain functions and the room they act on arrives as the context. A new message needs a row here
// to be handled.
const PacketHandlerTable<const RoomContext>& RedorevRoomController::dispatchTable() {
    static const PacketHandlerTable<const RoomContext> table = {
        {P::SVR_REDOREV_LOGIN_ROOM, RoomEntryHandlers::enterRoom},
        {P::SVR_REDOREV_EXIT_ROOM, RoomEntryHandlers::exit},
        {P::SVR_REDOREV_BROADCAST_LEAVE, RoomEntryHandlers::userQuit},
        {P::SVR_REDOREV_BROADCAST_DOWN, RoomEntryHandlers::broadcastSitDown},
        {P::SVR_REDOREV_STAND_UP, RoomEntryHandlers::userStandup},
        {P::SVR_REDOREV_COUNTDOWN, HandFlowHandlers::gameStartCountDown},
        {P::SVR_REDOREV_GAME_START, HandFlowHandlers::gameStart},
        {P::SVR_REDOREV_SEE_CARD, HandFlowHandlers::seeCard},
        {P::SVR_REDOREV_BROADCAST_SEE_CARD, HandFlowHandlers::broadcastSeeCard},
        {P::SVR_REDOREV_BROADCAST_BET, HandFlowHandlers::startBet},
        {P::SVR_REDOREV_BROADCAST_ACTION, HandFlowHandlers::userOperation},
        {P::SVR_REWAED_DEALER, SeatEffectHandlers::dealerFee},
        {P::SVR_REDOREV_ACTION, HandFlowHandlers::selfOperation},
        {P::SVR_STOP, RoomEntryHandlers::serverStop},
        {P::SVR_REDOREV_REQUEST_SEAT, RoomEntryHandlers::selfSitDown},
        {P::SVR_SEND_PRO, SeatEffectHandlers::sendProResponse},
        {P::SVR_DICE_PROP, SeatEffectHandlers::showProp},
        {P::SVR_SEND_FACE, SeatEffectHandlers::showFace},
        {P::SVR_SEND_CHAT, SeatEffectHandlers::showChatMsg},
        {P::SVR_REDOREV_CHG_TABLE, RoomEntryHandlers::userChangeTable},
        {P::SVR_ADD_FRIEND, SeatEffectHandlers::broadcastAddFriend},
        {P::SVR_REDOREV_REQ_STAND, RoomEntryHandlers::selfStandUp},
        {P::SVR_COMMON_BROADCAST, SeatEffectHandlers::commonBroadcast},
        {P::SVR_REDOREV_VS_USER, ShowHandlers::reqVsUser},
        {P::SVR_REDOREV_BROADCAST_VS_USER, ShowHandlers::broadcastReqVsUser},
        {P::SVR_REDOREV_BROADCAST_VS_USER_REP, ShowHandlers::broadcastRespVsUser},
        {P::SVR_REDOREV_VS_USER_RESULT, ShowHandlers::sideShowResult},
        {P::SVR_REDOREV_GAME_OVER, HandFlowHandlers::gameOver},
        {P::SVR_REFRESH_MONEY_UID, SeatEffectHandlers::refreshMoneyUid},
    };
    return table;
}

RedorevRoomController::RedorevRoomController(RedorevRoomScene& scene) : scene_(scene) {
    const auto& names = qz().eventNames;
    // Every listener of the controller is registered with `this` as its tag; dispose removes them
    // by that tag, so one added without it would outlive the room.
    PushCenter::addListener(names.EVT_REDOREV_ADD_FRIEND, [this](const Json& param) { addFriend(param); }, this);
    PushCenter::addListener(names.EVT_USERINFO_UPDATE, [this](const Json&) { userinfoUpdate(); }, this);

    // The context is filled before it is exported to the managers and before packets are listened
    // for, so no handler can run with a half-filled one. The layers are not part of this step:
    // createNodes sets them.
    ctx_.seatManager = &seatManager_;
    ctx_.roomManager = &roomManager_;
    ctx_.animManager = &animManager_;
    ctx_.controller = this;
    ctx_.timers = &timers_;
    ctx_.outlet.send = [](int cmd, const Json& fields) { return RoomSocket::send(cmd, fields); };
    ctx_.outlet.showTip = [](const std::string& text) { PopupKit::showTip(text); };
    ctx_.outlet.showNoMoneyDialog = [this] { checkShowMoneyNotEnoughPopup(); };
    ctx_.scene.hideChgTableMask = [&scene] { scene.hideChgTableMask(); };
    // The own seat and the change of table exclude each other: seated shows the stand-up control
    // and hides the change-table one, standing does the reverse.
    ctx_.scene.ownSeatChanged = [&scene](bool seated) {
        if (seated) {
            scene.showStandUpBtn();
            scene.hideChgTableBtn();
        } else {
            scene.showChgTableBtn();
            scene.hideStandUpBtn();
        }
    };
    ctx_.exportTo(seatManager_);
    ctx_.exportTo(roomManager_);
    ctx_.exportTo(animManager_);

    PushCenter::addListener(SocketBase::EVT_PACKET_RECEIVED, [this](const Json& message) { onPacketReceived_(message); },
                            this);
    PushCenter::addListener(SocketBase::EVT_CONNECTED, [this](const Json&) { onConnected_(); }, this);
    // Runs until the room closes and its timers are cancelled.
    timers_.loopCall([this](SchedulerPool&, int) { return onEnterFrame_(); }, FRAME_INTERVAL);
}

// The scene normally disposes the controller during its cleanup; the flag keeps the managers from
// being disposed a second time here.
RedorevRoomController::~RedorevRoomController() {
    if (!disposed_) dispose();
}

void RedorevRoomController::createNodes() {
    const auto& nodes = scene_.nodes;
    // The values go in by position, so their order must match the fields of the layers struct.
    // They are plain pointers; the scene's `nodes` keep the layers alive. The scene's buttonNode
    // is not passed on.
    ctx_.layers = {&scene_, nodes.seatNode.get(), nodes.roomNode.get(), nodes.batchNode.get(), nodes.animNode.get()};
    seatManager_.createNodes();
    roomManager_.createNodes();
    animManager_.createNodes();
}

void RedorevRoomController::dispose() {
    disposed_ = true;
    PushCenter::removeListenersByTag(this);
    // Cleared before the managers are disposed, so no delayed step or dispatch pass can reach a
    // manager that has already gone.
    timers_.clearAll();
    // When the application object is already torn down, the managers' own disposal is skipped;
    // listeners and timers have been removed by then in either case.
    if (!qz().isBuilt()) return;
    seatManager_.dispose();
    animManager_.dispose();
    roomManager_.dispose();
}

bool RedorevRoomController::onEnterFrame_() {
    // At most one message a pass: ten waiting messages need at least ten passes, about 10/60 =
    // 0.17 s.
    if (auto message = packetCache_.onEnterFrame()) processPacket_(*message);
    return true;
}

void RedorevRoomController::processPacket_(const Json& message) {
    // The message has already left the queue at this point, so one refused here is lost and not
    // tried again.
    if (app().name != "RedorevRoomScene") return;
    dispatchTable().handle(ctx_, message);
}

void RedorevRoomController::addFriend(const Json& param) {
    auto from = fieldIf<long long>(param, "fromuid");
    auto to = fieldIf<long long>(param, "touid");
    if (from && to) seatManager_.addFriend(*from, *to);
}

void RedorevRoomController::userinfoUpdate() { seatManager_.updateMyVip(); }

void RedorevRoomController::checkShowMoneyNotEnoughPopup() {
    std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::RoomType)->show();
}

void RedorevRoomController::showBankrupt() {
    const int gameId = app().gameId;
    if (!MoneyUtil::isGoldGame(gameId)) return;
    const auto& player = *qz().PlayerManager;
    // Strictly below the line: with a line of 1000, 1000 gold opens nothing and 999 opens the
    // popup.
    if (player.getGold() < player.getRoomBankrupt(gameId)) std::make_shared<GoldBankruptPopup>()->show();
}

}  // namespace rdv
