/*
 * Sets up the table's screen and carries the player's taps to popups or requests. The constructor
 * makes the controller, draws the view with its layers, and only then lets the controller's
 * managers build into those layers. Login waits for the end of the entrance transition, and
 * cleanup disposes the controller before the sheets are released. Leaving by the menu, the bus
 * event or the back key runs through exitRoom, which decides whether to ask first. Work that may
 * come back after the scene has gone holds it weakly.
 */
#include "app/module/redorevroom/RedorevRoomScene.h"

#include "app/common/MoneyUtil.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/util/Util.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/popup/CardTypePopup.h"
#include "app/module/redorevroom/popup/FacePopup.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "app/module/redorevroom/popup/RoomMenuPopup.h"
#include "app/module/redorevroom/popup/RoomTableInfoPopup.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

using P = SocketProtocol;

engine::Size screen() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

RedorevRoomScene::RedorevRoomScene() : BaseScene("RedorevRoomScene") {
    // Set before anything else is built, because the controller drops every packet while the name
    // differs.
    app().name = "RedorevRoomScene";
    // The lobby reads it on the way back.
    qz().Const->hasEnterRoom = true;
    // Loaded before any drawing below and released in onCleanup with the same list, so the two
    // calls stay in balance.
    RoomSheets::load(SHEETS);
    PushCenter::addListener(qz().eventNames.EXIT_ROOM, [this](const Json&) { back(); }, this);
    // Each visit of a table starts with an empty chat; a change of table keeps it.
    qz().PlayerManager->removeAllMsg();
    // Once the leave reply has cleared the scene name the table is on its way out, and the key
    // leaves nothing more.
    qz().KeypadManager->addToScene(this, [this] {
        // The check runs at each key press, not when the key is attached.
        if (app().name == "RedorevRoomScene") exitRoom(BACK_KEY_LEAVE_QUESTION);
    });
    // The controller keeps only a reference to the scene at this stage, so it can be made before
    // the view. Its createNodes must come after initView, which fills the layers it reads.
    controller_ = std::make_unique<RedorevRoomController>(*this);
    initView();
    controller_->createNodes();
}

// Children are added from back to front: felt, bottom bar, corner buttons, the managers' layers,
// then the mask with its own high order. Positions are measured from the screen's edges: at 1280 x
// 720 the menu button stands at (61, 658), the info button at (61, 568), the market button at
// (1219, 658) and the chat button at (1219, 568).
void RedorevRoomScene::initView() {
    const engine::Size size = screen();
    const engine::Vec2 centre{size.width / 2, size.height / 2};

    auto background = engine::Sprite::create(RedorevRes::room_bg);
    background->setPosition(centre);
    poker().checkScaleBg(background);
    addChild(background);

    auto bottom = engine::Sprite::create(RedorevRes::bottom_bg);
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(centre.x, 0);
    poker().checkScaleBg(bottom);
    addChild(bottom);

    const bool gold = MoneyUtil::isGoldGame();
    menuBtn = cornerButton("menuBtn", std::string(ResTable::Common_room_back), {61, size.height - 62},
                           &RedorevRoomScene::openRoomMenu);
    infoBtn = cornerButton("infoBtn", std::string(ResTable::Common_room_info_btn), {61, size.height - 152},
                           &RedorevRoomScene::openTableInfo);
    marketBtn = cornerButton("marketBtn", gold ? GOLD_MARKET : std::string(ResTable::Common_room_market),
                             {size.width - 61, size.height - 62}, &RedorevRoomScene::openMarket);
    chatBtn = cornerButton("chatBtn", std::string(ResTable::Common_chat_msg), {size.width - 61, size.height - 152},
                           &RedorevRoomScene::openChat);
    // Placed from the bar's height, so it follows the picture: a bar 100 high puts the button at y
    // = 150.
    faceBtn = cornerButton("faceBtn", std::string(ResTable::Common_chat_face),
                           {61, bottom->getContentSize().height + 50}, &RedorevRoomScene::openFace);
    faceBtn->setVisible(false);

    createNodes();

    UIButtonOptions mask;
    mask.normal = std::string(ResTable::RoomMask);
    mask.noAnim = true;
    mask.sound = 1;
    mask.callback = [this](UIButton&) { hideChgTableMask(); };
    chgTableMask = UIButton::create(std::move(mask));
    chgTableMask->setName("chgTableMask");
    chgTableMask->setSwallowTouches(false);
    chgTableMask->setPosition(centre);
    chgTableMask->setVisible(false);
    auto wait = engine::Label::create(PopupKit::text("REDOREV", "WAIT_FOR_CHGTABLE"), "", 26);
    wait->setName("chgTableTip");
    wait->setTextColor({255, 255, 255, 255});
    // The text is a child of the mask, so it is placed in the mask's own coordinates and appears
    // and disappears with it.
    const engine::Size maskSize = chgTableMask->getContentSize();
    wait->setPosition(maskSize.width / 2, maskSize.height / 2);
    chgTableMask->addChild(wait);
    addChild(chgTableMask, CHG_TABLE_MASK_Z);
}

// `onTap` is a member function pointer, so one helper serves every corner button. The callback may
// hold a plain `this` because the button is a child of the scene.
UIButtonPtr RedorevRoomScene::cornerButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                                           void (RedorevRoomScene::*onTap)()) {
    auto button = UIButton::createPicture(picture, [this, onTap] { (this->*onTap)(); });
    button->setName(name);
    button->setSwallowTouches(false);
    button->setPosition(at);
    addChild(button);
    return button;
}

void RedorevRoomScene::createNodes() {
    const engine::Size size = screen();
    // Each layer's origin is moved to the screen centre, so what the managers put at (0, 0)
    // appears at (640, 360) on a 1280 x 720 screen. The order of the calls below is the stacking
    // order.
    auto layer = [&](const char* name) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setPosition(size.width / 2, size.height / 2);
        addChild(node);
        return node;
    };
    nodes.seatNode = layer("seatNode");
    nodes.roomNode = layer("roomNode");
    nodes.buttonNode = layer("buttonNode");
    nodes.batchNode = layer("batchNode");
    nodes.animNode = layer("animNode");
}

// The spinner belongs to the application's shared loading view and not to the mask, so the two are
// shown separately and hideChgTableMask has to take both away. On a screen 720 high the spinner
// stands at y = 360 + 85 = 445.
void RedorevRoomScene::showChgTableMask() {
    const engine::Size size = screen();
    chgTableMask->setVisible(true);
    qz().ui->Loading->show(size.width / 2, size.height / 2 + 85);
}

void RedorevRoomScene::hideChgTableMask() {
    qz().ui->Loading->hide();
    chgTableMask->setVisible(false);
}

void RedorevRoomScene::openRoomMenu() {
    // The rows' operations, in the menu's row order.
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto row = [self](void (RedorevRoomScene::*operation)()) -> RoomMenuPopup::ClickEvent {
        return [self, operation] {
            if (auto scene = self.lock()) (static_cast<RedorevRoomScene&>(*scene).*operation)();
        };
    };
    // The menu matches callbacks to rows by position: leave, change table, rules. Reordering this
    // list would put an operation behind the wrong row.
    std::make_shared<RoomMenuPopup>(std::vector<RoomMenuPopup::ClickEvent>{
                                        row(&RedorevRoomScene::back), row(&RedorevRoomScene::requestChangeTable),
                                        row(&RedorevRoomScene::openRulePop)})
        ->show();
}

void RedorevRoomScene::openTableInfo() { std::make_shared<RoomTableInfoPopup>()->show(); }

void RedorevRoomScene::openRulePop() { std::make_shared<CardTypePopup>(RedorevRes::cardTypeBg)->show(); }

void RedorevRoomScene::openMarket() {
    // Asked at each tap from the current game id, the same test that chose the button's picture in
    // initView.
    if (MoneyUtil::isGoldGame()) {
        qz().PlayerManager->requestWebPay();
    } else {
        std::make_shared<MallPopup>()->show();
    }
}

// Each tap builds a fresh popup, on its first tab, with the phrases of the player's language.
void RedorevRoomScene::openChat() { std::make_shared<RoomChatPopup>(poker().LangUtil->getData("REDOREVCHAT"))->show(); }

void RedorevRoomScene::openFace() { std::make_shared<FacePopup>()->show(); }

void RedorevRoomScene::onEnterTransitionFinish() {
    qz().SoundManager->stopMusic();
    // The base's step runs before the login, so the entrance is complete when the request goes
    // out.
    BaseScene::onEnterTransitionFinish();
    loginRoom();
}

void RedorevRoomScene::loginRoom() {
    // Reading the user info takes the follow mark with it: only for a login that goes out.
    if (!RoomSocket::connected()) return;
    RoomSocket::send(P::CLI_REDOREV_LOGIN_ROOM, {{"uid", RoomSocket::ownUid()},
                                                 {"gameId", app().gameId},
                                                 {"tid", app().tid},
                                                 {"userinfo", qz().Util->getUserInfo()}});
}

void RedorevRoomScene::requestChangeTable() {
    showChgTableMask();
    // The delay runs on the room's timer pool, so closing the room within the half second cancels
    // the request. The callback captures nothing and reads the player's id when it fires.
    controller_->ctx().timers->delayCall(
        [](SchedulerPool&) { RoomSocket::send(P::CLI_REDOREV_CHG_TABLE, {{"uid", RoomSocket::ownUid()}}); },
        CHANGE_TABLE_DELAY);
}

// Outside a hand the player leaves at once, with no question. During a hand nothing happens until
// the dialog is confirmed, and the hand may end while it is open; the confirmation then still
// leaves.
void RedorevRoomScene::exitRoom(const char* questionKey) {
    if (!RedorevConst::isMeInGames) {
        logoutRoom();
        return;
    }
    // Held weakly for the same reason as the menu's rows: the table may close while the dialog is
    // still open.
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto leave = [self] {
        if (auto scene = self.lock()) static_cast<RedorevRoomScene&>(*scene).logoutRoom();
    };
    std::make_shared<CommonPopup>(PopupKit::text("REDOREV", questionKey), CommonPopup::TWOBTN, leave)->show();
}

// The keypad manager performs the leaving, so a confirmed dialog and a direct exit take the same
// path.
void RedorevRoomScene::logoutRoom() { qz().KeypadManager->leaveTable(); }

void RedorevRoomScene::onCleanup() {
    // Only disposed here, not destroyed: the object stays until the scene itself goes, and its
    // destructor then sees that the work is done. It comes before the sheets are released, so the
    // managers retire while their pictures are still loaded.
    if (controller_) controller_->dispose();
    // The player manager may already be gone when the application shuts down, hence the null
    // check.
    if (auto* player = qz().PlayerManager.get()) player->setIsRoomConnect(false);
    RoomSheets::release(SHEETS);
    // Removes the scene's own listener for the exit event; the controller's listeners carry a
    // different tag and went with its dispose.
    PushCenter::removeListenersByTag(this);
}

}  // namespace rdv
