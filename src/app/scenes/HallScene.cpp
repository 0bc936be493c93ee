/*
 * Builds the lobby and runs its entry sequence. The constructor sets up listeners, background,
 * controller, layers and managers in that order, because each later step uses what an earlier one
 * made. onEnterTransitionFinish then does the work that needs the scene on screen, and flags in
 * Const decide which steps run again on a later entry. Bus events reach the scene through one
 * table of handlers and launch notifications through another. Callbacks that may outlive the scene
 * look up the running lobby instead of holding a pointer, while those that do hold one are
 * cancelled or removed in onCleanup.
 */
#include "app/scenes/HallScene.h"

#include <algorithm>
#include <map>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/module/store/PurchaseManager.h"
#include "app/net/GameSocket.h"
#include "app/module/hall/HallController.h"
#include "app/pokerUI/PlayerAvatar.h"
#include "app/pokerUI/SkeletalView.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UserInfoPopup.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

// The base scene, app().name and running() all use this one text; running() finds no lobby if they
// differ.
constexpr const char* SCENE_NAME = "HallScene";

// The lobby's listeners on the event bus, by event.
using Listener = void (*)(HallScene& hall, const Json& event);
// A plain function pointer is enough because the handlers capture nothing; the scene is handed in
// at each call, so one constant table serves every lobby.
struct ListenerRow {
    std::string_view event;
    Listener handle;
};

// A setting that was never stored counts as 50, so music is on until a value of zero or less is
// saved.
bool musicOn() { return qz().GameState->getInt(Const::SET_MUSIC, 50) > 0; }

// Either flag alone lights the dot; it goes out only when both isnew is false and noticePoint is
// not 1.
void showMessageDot(HallScene& hall) {
    const auto& c = *qz().Const;
    auto& bottom = *hall.ctx().bottomManager;
    if (c.isnew || c.noticePoint == 1) {
        bottom.showNew(1);
    } else {
        bottom.hideNew(1);
    }
}

const ListenerRow LISTENERS[] = {
    {EventNameTable::EVT_USERINFO_UPDATE, [](HallScene& h, const Json&) { h.onUpdateUserInfo(); }},
    {EventNameTable::EVT_NEW, [](HallScene& h, const Json&) { showMessageDot(h); }},
    {EventNameTable::EVT_SYS_NOTICE, [](HallScene& h, const Json&) { h.getController().getNotice(); }},
    {EventNameTable::EVT_ENTER_FOREGROUND,
     [](HallScene&, const Json&) {
         // Coming back to the foreground must not start music for a player who has it off, so the
         // setting is read again here.
         if (!musicOn()) return;
         auto& sound = *qz().SoundManager;
         sound.setMusicVolume(qz().GameState->getInt(Const::SET_MUSIC, 50));
         sound.playMusic(AudioTable::LOBBY_MUSIC);
     }},
    {EventNameTable::EVT_PUSH, [](HallScene& h, const Json&) { h.onEvtPush(); }},
    {EventNameTable::EVT_FEEDBACK_NEW,
     [](HallScene& h, const Json&) { h.ctx().bottomManager->isShowFeedbackNew(qz().Const->faqPoint == 1); }},
    {EventNameTable::HIDE_FIRSTPAY_POPUP_AND_BUTTON, [](HallScene& h, const Json&) { h.ctx().headerManager->isShowFistPay(); }},
    {EventNameTable::SETTING_UPDATE_LANGUAGE, [](HallScene& h, const Json&) { h.ctx().headerManager->updateLanguage(); }},
    {EventNameTable::EVT_USERINFO, [](HallScene&, const Json&) { std::make_shared<UserInfoPopup>()->show(); }},
};

// The launch notification's targets. A row that returns false ended at once: the queue showed that
// popup already, and the names it queued stay for the next routing.
using Route = bool (*)(HallScene& hall, const Json& record);

// The names stay in hasShowPop until onEvtPush clears them, so a route that asks here must run
// before that clearing.
bool queued(const char* name) {
    const auto& shown = qz().Const->hasShowPop;
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

// False both for a field that gives no text and for an empty text, so a route can treat the two
// alike.
bool presentText(const Json& record, const char* key) {
    auto text = fieldIf<std::string>(record, key);
    return text && !text->empty();
}

// The map is built on the first call and shared afterwards; its keys are matched against the
// record's "to" text exactly, case included.
const std::map<std::string, Route>& launchRoutes() {
    static const std::map<std::string, Route> routes = {
        {"room",
         [](HallScene&, const Json& r) {
             if (presentText(r, "gameid")) {
                 // An id that reads as a number is sent as a number, otherwise the field goes out
                 // as it came. Reading r["gameid"] on a const record needs the key to exist, which
                 // presentText has just established.
                 auto id = fieldIf<double>(r, "gameid");
                 PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", id ? Json(*id) : r["gameid"]}});
             }
             // True even when no room id was given: the target counts as handled and onEvtPush
             // clears the queued names.
             return true;
         }},
        {"shop",
         [](HallScene& h, const Json&) {
             h.ctx().bottomManager->onMallClicked();
             return true;
         }},
        {"giftcode",
         [](HallScene& h, const Json&) {
             // Gift codes open through the activity page, so it is the name "activity" that tells
             // whether the queue has shown it.
             if (queued("activity")) return false;
             h.ctx().headerManager->onActivityClicked(-1);
             return true;
         }},
        {"pointshop",
         [](HallScene& h, const Json&) {
             h.ctx().headerManager->onPointClicked();
             return true;
         }},
        {"feedback",
         [](HallScene& h, const Json&) {
             h.ctx().bottomManager->onFeedbackBtnClicked();
             return true;
         }},
        {"activity",
         [](HallScene& h, const Json& r) {
             if (queued("activity")) return false;
             // Without an "aid" nothing opens, yet the route still returns true and the queued
             // names are cleared.
             if (presentText(r, "aid")) h.ctx().headerManager->onActivityClicked(fieldIf<int>(r, "aid"));
             return true;
         }},
        {"msg",
         [](HallScene& h, const Json&) {
             h.ctx().bottomManager->onMessageBtnClicked();
             return true;
         }},
        {"firstPay",
         [](HallScene& h, const Json&) {
             if (queued("firstPay")) return false;
             h.ctx().headerManager->openFirstPay();
             return true;
         }},
    };
    return routes;
}

// The launch record when the bridge gives a text that decodes to a record; null otherwise.
Json launchRecord() {
    // A missing text and an empty one both mean that there is no launch record.
    auto text = qz().Native->getNotifyId();
    if (!text || text->empty()) return nullptr;
    // An array, a number or a bare string is turned into null as well, so callers have a single
    // case to test.
    Json record = json::decode(*text);
    return record.is_object() ? record : Json();
}

}  // namespace

// The name is compared first and the cast then confirms the type, so null comes back when either
// disagrees, for example while another scene is running. Callers must test the result.
HallScene* HallScene::running() {
    if (!hasApp() || app().name != SCENE_NAME) return nullptr;
    return dynamic_cast<HallScene*>(qz().runningScene().get());
}

HallScene::HallScene() : BaseScene(SCENE_NAME) {
    app().name = SCENE_NAME;
    app().gameId = 0;
    qz().Const->level = 0;
    mallUtil_ = std::make_unique<MallUtil>();
    qz().KeypadManager->addToScene(this);
    // The handlers go through ctx_ and the controller, which are set further down, so none of
    // these events may be posted before the constructor has made them.
    addListeners();
    buildBackground();
    hallController_ = std::make_unique<HallController>(*this);
    // Points into the controller, so it is valid only as long as hallController_ lives.
    ctx_ = &hallController_->ctx();
    buildLayers();
    // The layers are passed as raw pointers: buildLayers must have run, and nodes_ keeps them
    // alive for the managers.
    hallController_->createNodes({nodes_.leftNode.get(), nodes_.topNode.get(), nodes_.bottomNode.get(),
                                  nodes_.gameListNode.get(), nodes_.headerNode.get()});
    // The lobby itself does nothing on either outcome, so both callbacks are empty.
    qz().PurchaseManager->setup(std::nullopt, [](bool) {}, [](bool, const std::string&) {});
    ctx_->gameListManager->initGameList();
    onUpdateUserInfo();
}

// Defined here because the header only declares HallController, and destroying the unique_ptr
// needs the complete type.
HallScene::~HallScene() = default;

void HallScene::addListeners() {
    for (const auto& row : LISTENERS) {
        // The pointer is copied into the closure, and the scene is the tag under which onCleanup
        // removes all the rows at once.
        const Listener handle = row.handle;
        PushCenter::addListener(row.event, [this, handle](const Json& event) { handle(*this, event); }, this);
    }
}

// Children added earlier are drawn first, so the picture lies under the character and both lie
// under the layers that buildLayers adds later.
void HallScene::buildBackground() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto bg = engine::Sprite::create(BG);
    bg->setName("hallBg");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);
    poker().checkScaleBg(bg);
    auto girl = SkeletalView::create();
    girl->setName("hallGirl");
    girl->playNamed("hall_girl", "hall_girl");
    girl->setPosition(win.width / 2, win.height / 2 - 30);
    addChild(girl);
}

// The order of the calls is the drawing order: swapping two lines changes which layer covers the
// other.
void HallScene::buildLayers() {
    auto layer = [this](const char* name) {
        auto node = engine::Node::create();
        node->setName(name);
        addChild(node);
        return node;
    };
    nodes_.leftNode = layer("leftNode");
    // resetPosition and enterSceneAnim change the opacity of this node only; without the cascade
    // its children would stay fully opaque during the fade.
    nodes_.leftNode->setCascadeOpacityEnabled(true);
    nodes_.topNode = layer("topNode");
    nodes_.bottomNode = layer("bottomNode");
    nodes_.gameListNode = layer("gameListNode");
    nodes_.headerNode = layer("headerNode");
}

void HallScene::enterLobby(int gameId) {
    lobbyLayer_ = std::make_shared<LobbyScene>(gameId);
    // Added after the five layers, so it covers them.
    addChild(lobbyLayer_);
}

void HallScene::onEnterTransitionFinish() {
    BaseScene::onEnterTransitionFinish();
    auto& c = *qz().Const;
    auto& player = *qz().PlayerManager;
    // A positive lastGameId marks a return from a table. It is used up here, so the next entry is
    // judged afresh, and isEnterLobby_ then holds back outRoomLogic, the intro and the speaker.
    if (c.lastGameId > 0) {
        // Back from a table: the chooser the constructor opened is the one shown, whatever game
        // the table was.
        isEnterLobby_ = true;
        c.lastGameId = 0;
    }
    player.updateLang();
    hallController_->getConfig();
    askSwitches();

    auto& native = *qz().Native;
    // The delegate captures nothing, so it can stay registered after this scene is destroyed.
    native.registerPayDelegate([](const std::string& productId, const std::string& receipt) {
        // The store may report long after this lobby has gone: the lobby running then checks it.
        if (auto* hall = running()) hall->mallUtil().requestIospay(productId, receipt);
    });
    // Runs once the delegate is in place, so a receipt that comes out of it has a receiver.
    native.verifyIosPay();

    // registerPush sets the flag, so the first entry registers and later ones play the sound
    // instead.
    if (!c.isNeedRequestSignData) {
        registerPush();
    } else {
        qz().SoundManager->playSound(AudioTable::REDOREV_SWITCH);
    }
    // The login scene's constructor raises this flag. Clearing it before connecting means a return
    // from a table does not connect a second time.
    if (c.IS_NEED_CONNECT_SERVER) {
        c.IS_NEED_CONNECT_SERVER = false;
        connectToServer();
    }
    playMusic();
    auto& bottom = *ctx_->bottomManager;
    if (c.isnew) bottom.showNew(1);
    bottom.isShowFeedbackNew(c.faqPoint == 1);
    if (!isEnterLobby_) outRoomLogic();
    if (!c.isSendPush) reportLaunch();
    // The login scene sets this to false, so the first entry after a login skips the request and
    // every later one makes it.
    if (c.IS_REFRESH_USERINFO) {
        player.requestUserInfo();
    } else {
        // The login reply has just filled the record.
        c.IS_REFRESH_USERINFO = true;
    }
    ctx_->headerManager->isShowTopIcons();
    if (!isEnterLobby_) {
        // Must come before enterSceneAnim, which stores the flag that both read. In the other
        // order a first entry would take the dimmed start look with no animation to undo it.
        resetPosition();
        enterSceneAnim();
        qz().SpeakerManager->showSpeaker();
    }
}

void HallScene::askSwitches() {
    // Once the configuration is held there is nothing to ask, and the header is laid out and
    // animated at once.
    if (qz().Const->isGetConfig) {
        auto& header = *ctx_->headerManager;
        header.isShowTopIcons();
        header.initPositon();
        header.playItemInAnim();
        return;
    }
    // The callback uses this scene directly, so the id is kept for onCleanup to cancel; the answer
    // clears it, as there is then nothing left to cancel.
    switchRequestId_ = qz().PlayerManager->getConfigByField(HallController::switchNames(), [this](const Json& info) {
        switchRequestId_.reset();
        hallController_->setSwitch(info);
    });
}

void HallScene::registerPush() {
    // Set before any token arrives, so an empty token does not lead to another try at the next
    // entry.
    qz().Const->isNeedRequestSignData = true;
    qz().Native->gcm([](const std::string& token) {
        if (token.empty()) return;
        if (auto* hall = running()) hall->requestGcmToken(token);
    });
    if (qz().PlayerManager->getIsNew() == 1) qz().Native->AFTrackEvent("af_complete_registration", "");
}

void HallScene::reportLaunch() {
    // Set before the record is read, so a start without a notification also counts as reported.
    qz().Const->isSendPush = true;
    Json record = launchRecord();
    if (record.is_null()) return;
    // Shares its id slot with requestGcmToken, where a later request replaces the earlier id;
    // onCleanup therefore also cancels by owner.
    tokenRequestId_ = PopupKit::request(
        this, {{"cmd", "Push-uploadData"},
               {"param", {{"id", field<Json>(record, "notifyid")}, {"date", field<Json>(record, "date")}}}},
        nullptr);
}

void HallScene::playMusic() {
    if (!musicOn()) return;
    auto& sound = *qz().SoundManager;
    // Any positive setting plays at full volume: the level is limited to 0..1.
    sound.setMusicVolume(qz().GameState->getInt(Const::SET_MUSIC, 50));
    sound.playMusic(AudioTable::LOBBY_MUSIC);
}

void HallScene::connectToServer() {
    const std::string& hall = qz().PlayerManager->getHallIP();
    if (hall.empty()) return;
    // "host:9000" gives IP "host" and PORT "9000", kept as text; "host" alone gives one part and
    // stops at the size check.
    auto parts = poker().Split(hall, ":");
    if (parts.size() != 2) return;
    auto& c = *qz().Const;
    // A fresh login starts from the primary address, before any backup address.
    c.ipindex = 1;
    c.IP = parts[0];
    c.PORT = parts[1];
    qz().socket.GameSocket->serverConnect();
}

void HallScene::requestGcmToken(const std::string& token) {
    const auto& c = *qz().Const;
    const auto& player = *qz().PlayerManager;
    // value_or evaluates its argument first, so the device id is asked for even when imei is set.
    const std::string imei = c.imei.value_or(qz().Native->getDeviceUuid());
    tokenRequestId_ = PopupKit::request(
        this,
        {{"cmd", "Push-updateToken"},
         {"param", {{"gid", player.getGid()}, {"pid", player.getPid()}, {"token", token}, {"imei", imei}}}},
        nullptr);
}

void HallScene::onUpdateUserInfo() {
    const auto& player = *qz().PlayerManager;
    auto& bottom = *ctx_->bottomManager;
    bottom.updateName(player.getName());
    bottom.updateGameCoin();
    bottom.updateIcon(PlayerAvatar::iconOf());
}

void HallScene::onEvtPush() {
    Json record = launchRecord();
    if (hasField(record, "to")) {
        auto route = launchRoutes().find(field<std::string>(record, "to"));
        // A route that returns false leaves hasShowPop as it is. An unknown target, or a record
        // without "to", opens nothing but still reaches the clearing below.
        if (route != launchRoutes().end() && !route->second(*this, record)) return;
    }
    qz().Const->hasShowPop.clear();
}

void HallScene::resetPosition() {
    const bool intro = qz().GameState->getBool(Const::KEY_FIRST_TO_HALL, false);
    ctx_->headerManager->resetPosition(intro);
    ctx_->gameListManager->resetPosition(intro);
    ctx_->bottomManager->resetPosition(intro ? BAR_SLIDE : 0);
    // With the intro the left layer starts at 102 of 255, which is 40 percent, and at 96 percent
    // of its size; otherwise it stands in its final look at once.
    nodes_.leftNode->setOpacity(intro ? 102 : 255);
    nodes_.leftNode->setScale(intro ? 0.96f : 1.f);
}

void HallScene::enterSceneAnim() {
    auto& store = *qz().GameState;
    // On the first entry the flag is absent: resetPosition has used the final places, and this
    // only stores the flag. On the next one the layers start displaced and the actions below bring
    // them in.
    if (!store.getBool(Const::KEY_FIRST_TO_HALL, false)) {
        store.putBool(Const::KEY_FIRST_TO_HALL, true);
        return;
    }
    // Both actions start together: the scaling ends after 0.25 seconds and the fade after 0.4.
    nodes_.leftNode->runAction(engine::Spawn::create({engine::FadeIn::create(0.4f), engine::ScaleTo::create(0.25f, 1)}));
    ctx_->gameListManager->playItemInAnim();
    ctx_->bottomManager->playItemInAnim();
    ctx_->headerManager->playItemInAnim();
}

// Requests and listeners hold a plain pointer to this scene, so all of them must be gone before it
// is destroyed. The managers are tested for null because this can run while the app is being taken
// down.
void HallScene::onCleanup() {
    if (hallController_) hallController_->dispose();
    if (const auto& http = poker().HttpService) {
        if (tokenRequestId_) http->CANCEL(*tokenRequestId_);
        if (switchRequestId_) http->CANCEL(*switchRequestId_);
        http->cancelAllForOwner(this);
    }
    tokenRequestId_.reset();
    switchRequestId_.reset();
    PushCenter::removeListenersByTag(this);
    scheduler_.clearAll();
    if (const auto& sound = qz().SoundManager) sound->stopMusic();
}

}  // namespace rdv
