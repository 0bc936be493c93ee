/*
 * Runs the start-up from the first gateway request to the automatic login. Entering the scene asks
 * the gateway for addresses, and the answer leads to a notice, an update window or straight on to
 * hotUpdate, which ends in the login panel's autoLogin. The login buttons appear on success,
 * failure and timeout alike, so the player can always go on by hand. Values from the gateway are
 * kept in Const and the player manager, where later scenes find them, and the constructor also
 * sets the flags that the lobby's entry sequence reads.
 */
#include "app/scenes/LoginScene.h"

#include <cstdlib>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "app/module/login/LoginPanelManager.h"
#include "app/popup/PopupKit.h"
#include "app/module/login/LoginUpdateView.h"
#include "app/module/login/LoginView.h"
#include "app/module/store/PurchaseManager.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/UpdateWindow.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/VersionNumber.h"
#include "core/util/TimeUtil.h"
#include "core/utils/PushCenter.h"
#include "engine/Md5.h"

namespace rdv {

namespace {

// The desktop builds and iOS hand tokens on as they come; every other platform URI-encodes them.
bool keepsTokensRaw() { return settings::isDesktopPlatform() || settings::PLATFORM == "ios"; }

// Host not resolved, or no connection: the player sees the buttons again without a tip.
bool isSilentGatewayFailure(int code) { return code == 6 || code == 7; }

// Created on first use, then shared by every later call.
Logger& sceneLogger() {
    static Logger logger("LoginScene");
    return logger;
}

}  // namespace

LoginScene::LoginScene() : BaseScene("LoginScene") {
    app().name = "LoginScene";
    auto& c = *qz().Const;
    auto& native = *qz().Native;
    c.isQuickStart = true;
    c.hasEnterRoom = false;
    // The lobby reads this as "the record is fresh": its first entry skips the user request and
    // sets the flag back to true.
    c.IS_REFRESH_USERINFO = false;
    // Has to come before initPlaform, which works the server channel out of this version.
    if (settings::PLATFORM == "android") c.version = native.getGameVersion();
    PushCenter::addListener(EventNameTable::EVT_HOT_UPDATE, [this](const Json&) { hotUpdate(); }, this);
    // A payload that is not a number counts as 0, which serverSet takes as the live gateway.
    PushCenter::addListener(
        EventNameTable::EVT_SERVER_SET, [this](const Json& choice) { serverSet(choice.is_number() ? choice.get<int>() : 0); },
        this);
    // Makes the next lobby entry open the game-server connection, once.
    c.IS_NEED_CONNECT_SERVER = true;
    qz().KeypadManager->addToScene(this);
    // The player information is read at once only for the answer "0"; any other answer asks for
    // the permission instead.
    if (native.getPermission() == "0") {
        qz().PlayerManager->initInfo();
    } else {
        native.openPermission();
    }
    // A setting that was never stored means volume 0 here, whereas the lobby reads the same key
    // with 50 as its default.
    qz().SoundManager->setMusicVolume(qz().GameState->getInt(Const::SET_MUSIC, 0));

    // The controller must exist before its context is copied, and hotUpdate later takes the login
    // panel from that copy.
    loginController = std::make_unique<LoginController>(*this);
    ctx = loginController->ctx;
    // The scene outlives its view: the view is its child.
    _loginView = std::make_shared<LoginView>(LoginView::Callbacks{.guestLogin = [this] { onGuestBtnClick(); },
                                                                  .facebookLogin = [this] { onFbBtnClick(); },
                                                                  .requestAddress = [this] { requestLTips(); }});
    addChild(_loginView);
    // The maker may be unset and may return nothing; hotUpdate then skips the update step.
    if (LoginUpdateView::maker) updateView_ = LoginUpdateView::maker();
    if (updateView_) {
        addChild(updateView_);
        updateView_->setVisible(false);
    }
    qz().PurchaseManager->initPayPlugin(PurchaseManager::CHECKOUT);

    c.timeZone = native.getCurrentTimeZone();
    initPlaform();
    if (settings::DEBUG > 0) {
        // In a debug build a stored test id keeps imei as it is; without one the value is dropped,
        // and the lobby's push registration falls back to the device id.
        if (qz().GameState->getString(Const::KEY_TEST_IMEI, "").empty()) c.imei.reset();
        native.setIosPayEnv("DEBUG");
    } else {
        native.setIosPayEnv("RELEASE");
    }
}

// The body runs before the members are destroyed, so requests and listeners are gone while the
// view and the controller still exist. Running onCleanup a second time finds nothing more to
// remove.
LoginScene::~LoginScene() { onCleanup(); }

// "1.2.3" gives 100 + 20 + 3 = 123. Anything but three parts gives 100, and so does a part that
// does not start with a number or is too large for an int, since stoi throws for both.
int LoginScene::channelOf(const std::string& version) {
    auto parts = CoreHelpers::Split(version, ".");
    if (parts.size() != 3) return 100;
    try {
        return std::stoi(parts[0]) * 100 + std::stoi(parts[1]) * 10 + std::stoi(parts[2]);
    } catch (const std::exception&) {
        return 100;
    }
}

bool LoginScene::isNewerVersion(const std::string& store, const std::string& installed) {
    // The arguments are swapped on purpose: the store is newer when the installed version is less,
    // so equal versions ask for no update.
    return VersionNumber::isLess(installed, store);
}

void LoginScene::initPlaform() {
    auto& c = *qz().Const;
    // Android and the desktop builds share 2004.
    c.GID = settings::PLATFORM == "ios" ? 2003 : 2004;
    // The two numbers are joined as text, not added: 2004 with version "1.2.3" gives "2004123".
    c.SERVER_CHANNEL = std::to_string(c.GID) + std::to_string(channelOf(c.version));
}

void LoginScene::onEnterTransitionFinish() {
    BaseScene::onEnterTransitionFinish();
    qz().SoundManager->preload(AudioTable::preload);
    requestLTips();
}

// An empty setting gives an empty text, which callers must test before sending. The slash is added
// only when missing, so "host/a" and "host/a/" both give "host/a/first.php".
std::string LoginScene::gatewayUrl(bool testGateway) {
    std::string base = testGateway ? settings::TEST_GATEWAY : settings::LIVE_GATEWAY;
    if (base.empty()) return "";
    if (base.back() != '/') base += '/';
    return base + "first.php";
}

Json LoginScene::gatewayForm() {
    const auto& c = *qz().Const;
    // The empty array is spelled out because empty braces would become null in the JSON.
    return {{"gid", c.GID}, {"pid", settings::PLATFORM == "ios" ? 2 : 1}, {"version", c.version}, {"param", Json::array()}};
}

void LoginScene::requestLTips() {
    auto& http = *poker().HttpService;
    // The test gateway needs a debug level above 5; levels 1 to 5 still ask the live one.
    const std::string url = gatewayUrl(settings::DEBUG > 5);
    if (url.empty()) {
        // No gateway in the settings (a harness that runs the app without one): nothing to ask,
        // and nothing the player could mend.
        sceneLogger().warnf("no gateway address is set; the login screen waits without one");
        _loginView->showLoginButton();
        return;
    }
    // Handles the wait running out before an answer. It reads firstRequestId_ when it fires, so it
    // cancels the request sent just below, and a late answer cannot start the sequence behind the
    // player's back.
    _loginView->runBgNodeAction([this] {
        PopupKit::showTip("COMMON", "NONETWORD");
        _loginView->showLoginButton();
        poker().HttpService->CANCEL(firstRequestId_);
    });
    firstRequestId_ = http.POST_URL(
        url, gatewayForm(),
        [this](const std::string& body) {
            // Ends the wait first, or its timeout could still show a tip over a start-up that is
            // going well.
            _loginView->stopBgNodeAction();
            onRequestLTipsCallBack(json::decode(body));
        },
        [this](int code, const std::string&) {
            const auto& c = *qz().Const;
            // Reported for every failure code, including the two that show the player no tip.
            qz().Native->umengError("first api timeout,errCode:" + std::to_string(code) + ",timeZone:" + c.timeZone);
            _loginView->stopBgNodeAction();
            if (!isSilentGatewayFailure(code)) PopupKit::showTip("COMMON", "NONETWORD");
            _loginView->showLoginButton();
        },
        this);
}

// Each field stands alone: one missing from the answer leaves the earlier value in place, so a
// partial answer changes only what it names.
void LoginScene::applyGatewayInfo(const Json& info) {
    auto& c = *qz().Const;
    if (auto v = fieldIf<std::string>(info, "store")) c.fansURL = *v;
    if (auto v = fieldIf<std::string>(info, "hotfix")) c.hotfix = *v;
    if (auto v = fieldIf<std::string>(info, "noLoginApi")) c.noLoginApi = *v;
    if (auto v = fieldIf<std::string>(info, "feedback")) c.feedbackUrl = *v;
    if (auto v = fieldIf<std::string>(info, "login")) c.HOST_URL = *v;
    auto& player = *qz().PlayerManager;
    if (auto v = fieldIf<std::string>(info, "upload")) player.setUploadUrl(*v);
    if (auto v = fieldIf<std::string>(info, "uploadToken")) player.setToken(keepsTokensRaw() ? *v : poker().encodeURI(*v));
}

void LoginScene::onRequestLTipsCallBack(const Json& data) {
    // Comes before the checks, so a refused or unreadable answer still leaves the player with
    // buttons. Such an answer ends the sequence here, without an automatic login.
    _loginView->showLoginButton();
    if (!data.is_object() || !retOk(data)) return;
    const Json info = field<Json>(data, "info", Json::object());
    applyGatewayInfo(info);
    std::string notice = field<std::string>(info, "ad");
    // The notice goes before the update window: when it is shown, closing it leads to hotUpdate
    // and the store version is not compared in this pass.
    if (!notice.empty() && canShowNoticeWindow(notice)) {
        showNotice(notice);
        return;
    }
    showUpdateWindow(info);
}

void LoginScene::showNotice(const std::string& notice) {
    CommonPopup::Captions captions;
    captions.OK = PopupKit::text("NOTICE", "BTNTXT");
    // However the dialog closes, the start-up goes on.
    auto dialog = std::make_shared<CommonPopup>(
        notice, CommonPopup::SINGLEBTN, [this, notice] { addNoticeWindowCount(notice); }, nullptr,
        [this] { hotUpdate(); }, false, "", captions);
    dialog->setName("noticePopup");
    // Showing the dialog counts once, and its first callback counts once more. When both happen
    // the total is 2 and canShowNoticeWindow refuses this text from then on; with one count it may
    // return on another day.
    addNoticeWindowCount(notice);
    dialog->show();
}

// The key comes from the text itself, so a notice with changed wording starts again from zero.
std::string LoginScene::noticeTotalKey(const std::string& notice) { return engine::Md5::fromText(notice); }

std::string LoginScene::noticeDayKey(const std::string& date, const std::string& notice) {
    return engine::Md5::fromText(date + notice);
}

// Both limits must hold: fewer than two counts in all and none today. With totals of 1 from
// yesterday and 0 for today it shows; with 2 in all it does not, whatever the day.
bool LoginScene::canShowNoticeWindow(const std::string& notice) {
    auto& store = *qz().GameState;
    const std::string today = TimeUtil::localDate(poker().getTime());
    return store.getInt(noticeTotalKey(notice), 0) < 2 && store.getInt(noticeDayKey(today, notice), 0) < 1;
}

void LoginScene::addNoticeWindowCount(const std::string& notice) {
    auto& store = *qz().GameState;
    const std::string today = TimeUtil::localDate(poker().getTime());
    // The total and the day's count rise together; the day key holds the date, so a new day starts
    // at zero with no reset.
    for (const std::string& key : {noticeTotalKey(notice), noticeDayKey(today, notice)})
        store.putInt(key, store.getInt(key, 0) + 1);
}

void LoginScene::showUpdateWindow(const Json& info) {
    auto& c = *qz().Const;
    std::string storeVersion = field<std::string>(info, "version");
    // Without a store version, or with one that is not newer, the start-up goes straight on.
    // Otherwise it stops at the window, and EVT_HOT_UPDATE is the event that leads back into
    // hotUpdate.
    if (storeVersion.empty() || !isNewerVersion(storeVersion, c.version)) {
        hotUpdate();
        return;
    }
    Json pack = {{"force", field<int>(info, "must", 0)},
                 {"content", field<std::string>(info, "tips")},
                 {"url", hasField(info, "store") ? info["store"] : Json()}};
    // Const keeps its own copy with one more field; the window receives the pack without
    // "isShowUpdate".
    c.updatePack = pack;
    c.updatePack["isShowUpdate"] = true;
    std::make_shared<UpdateWindow>(pack)->show();
}

void LoginScene::hotUpdate() {
    const auto& c = *qz().Const;
    LoginPanelManager* panel = ctx.loginPanelManager;
    // Tests that the address was given, not that it has text. The closure captures the panel
    // rather than the scene, so the panel must outlive the update.
    if (c.hotfix && updateView_) {
        updateView_->setVisible(true);
        updateView_->startUpdate([panel] { panel->autoLogin(); }, *c.hotfix, c.version);
        return;
    }
    panel->autoLogin();
}

void LoginScene::serverSet(int choice) {
    const bool test = choice == 1;
    // The payment environment follows the choice at once, even when no gateway address is set and
    // nothing is sent.
    qz().Native->setIosPayEnv(test ? "DEBUG" : "RELEASE");
    const std::string url = gatewayUrl(test);
    if (url.empty()) return;
    poker().HttpService->POST_URL(
        url, gatewayForm(),
        [this](const std::string& body) {
            Json data = json::decode(body);
            // The tester's switch takes an answer that does not say it failed.
            if (!data.is_object() || (hasField(data, "ret") && !retOk(data))) return;
            // Only the addresses and the token are taken over; no notice, update check or login
            // follows from this answer.
            applyGatewayInfo(field<Json>(data, "info", Json::object()));
        },
        [](int code, const std::string&) {
            if (!isSilentGatewayFailure(code)) PopupKit::showTip("COMMON", "NONETWORD");
        },
        this);
}

void LoginScene::onGuestBtnClick() {
    if (loginController) loginController->onGuestBtnClick();
}

void LoginScene::onFbBtnClick() {
    if (loginController) loginController->onFbBtnClick();
}

void LoginScene::onCleanup() {
    // Every gateway request of the scene goes with it.
    if (poker().HttpService) poker().HttpService->cancelAllForOwner(this);
    // Removes both listeners the constructor added, since it registered them with this scene as
    // the tag.
    PushCenter::removeListenersByTag(this);
}

}  // namespace rdv
