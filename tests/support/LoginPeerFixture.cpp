/*
 * Points the global gateway, signing and debug settings at the local peer, installs a factory for
 * scripted bridges and drives the app shell frame by frame. The settings have to be in place
 * before the shell boots. The waits all go through waitUntil, which returns false when its time
 * bound runs out.
 */
#include "support/LoginPeerFixture.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/module/login/LoginView.h"
#include "app/scenes/LoginScene.h"
#include "core/GlobalSettings.h"
#include "support/NetworkWait.h"

namespace testsupport {

LoginPeerFixture::SavedSettings::SavedSettings()
    : live(rdv::settings::LIVE_GATEWAY),
      test(rdv::settings::TEST_GATEWAY),
      suffix(rdv::settings::LOGIN_SIGN_SUFFIX),
      debug(rdv::settings::DEBUG) {}

// Runs after the shell and the peers are gone, because saved_ is the first member declared and
// members are destroyed in reverse order.
LoginPeerFixture::SavedSettings::~SavedSettings() {
    rdv::settings::LIVE_GATEWAY = live;
    rdv::settings::TEST_GATEWAY = test;
    rdv::settings::LOGIN_SIGN_SUFFIX = suffix;
    rdv::settings::DEBUG = debug;
}

LoginPeerFixture::LoginPeerFixture(Options options) : shell(options.platform, false) {
    rdv::settings::LIVE_GATEWAY = login.gatewayBase();
    rdv::settings::TEST_GATEWAY = login.gatewayBase();
    rdv::settings::LOGIN_SIGN_SUFFIX = SIGN_SUFFIX;
    rdv::settings::DEBUG = options.debug;
    game.answerLoginAndHeartBeat();
    // The shell's own script answers the rest; the shell outlives every bridge made here.
    std::shared_ptr<BridgeScript> script(std::shared_ptr<BridgeScript>(), &shell.bridge());
    // A local copy, so that the factory shares ownership of the script and does not capture this.
    auto loginScript = loginBridge;
    // Every bridge made here shares the same two scripts, so answers and counters carry over from
    // one bridge to the next.
    rdv::Qz::nativeBridgeFactory = [script, loginScript] { return std::make_unique<LoginBridge>(script, loginScript); };
    if (options.bootNow) boot();
}

LoginPeerFixture::~LoginPeerFixture() { shell.shutdown(); }

void LoginPeerFixture::boot() {
    shell.boot();
    waitForLoginButtons();
}

bool LoginPeerFixture::waitUntil(const std::function<bool()>& done) { return runFramesUntil(shell.headless(), done); }

bool LoginPeerFixture::waitForLoginButtons() {
    // The lobby also ends the wait, for a start that passes the buttons by. The loginScene() test
    // must precede view(), which dereferences it unchecked.
    return waitUntil([this] { return inLobby() || (loginScene() && view()._guestButton->isVisible()); });
}

bool LoginPeerFixture::waitForLogins(size_t count) {
    // The whole list counts: after two requests, pass 3 to wait for the next.
    return waitUntil([&] { return login.loginRequests().size() >= count; });
}

bool LoginPeerFixture::waitForGateways(size_t count) {
    return waitUntil([&] { return login.gatewayRequests().size() >= count; });
}

bool LoginPeerFixture::waitForLobby() {
    return waitUntil([this] { return inLobby(); });
}

bool LoginPeerFixture::inLobby() const { return rdv::hasApp() && rdv::app().name == "HallScene"; }

rdv::LoginScene* LoginPeerFixture::loginScene() {
    // The cast gives null while any other scene is running.
    return dynamic_cast<rdv::LoginScene*>(shell.headless().scene().get());
}

rdv::LoginView& LoginPeerFixture::view() { return loginScene()->getLoginView(); }

std::vector<std::string> LoginPeerFixture::tips() const {
    std::vector<std::string> texts;
    const auto& tipManager = *rdv::qz().TopTipManager;
    if (tipManager.current()) texts.push_back(tipManager.current()->text);
    for (const auto& tip : tipManager.getQueue()) texts.push_back(tip.text);
    return texts;
}

bool LoginPeerFixture::spinnerShown() const { return rdv::qz().ui->LoadingPanel->isVisible(); }

}  // namespace testsupport
