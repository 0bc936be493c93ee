// The start scene against the local peer: the gateway call, the login buttons, the guest and
// Facebook logins, the automatic login, the login server's failures and the notice and
// store-update decisions, each as the player meets them on the headless harness.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/popup/PopupKit.h"
#include "app/module/login/LoginUpdateView.h"
#include "app/module/store/PurchaseManager.h"
#include "app/module/login/LoginView.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/UpdateWindow.h"
#include "app/scenes/LoginScene.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "engine/ui/OpenUrl.h"
#include "support/LoginPeerFixture.h"
#include "support/RefusingPort.h"
#include "support/ScopedEnv.h"

using namespace rdv;
using testpeer::HttpPeer;
using testpeer::LoginPeer;
using testsupport::LoginPeerFixture;

namespace {

// Simulated seconds to advance after a popup opens before it is tapped or sent the back key;
// POPUP_GONE is the matching wait after it has been dismissed, before the popup stack is checked.
constexpr double POPUP_SHOWN = 0.35;
constexpr double POPUP_GONE = 0.25;
constexpr double ONE_DAY = 24 * 3600;

// Expected tips are looked up by section and key, so the tests check which message is shown and do
// not depend on its wording.
std::string text(const char* section, const char* key) { return PopupKit::text(section, key); }

// The popup on top of the stack as a T, or null.
template <class T>
std::shared_ptr<T> topPopup() {
    // Null has two meanings here: the stack is empty, or the top popup is of another type. A check
    // that no CommonPopup is on top therefore still passes while an UpdateWindow is there.
    const auto& popups = qz().PopupManager->getPopups();
    return popups.empty() ? nullptr : std::dynamic_pointer_cast<T>(popups.back().popup);
}

// The fields of a received form, without the signature.
std::map<std::string, std::string> unsigned_(const HttpPeer::ReceivedRequest& request) {
    // Works on a copy, so the request keeps its sig field and the caller can still compare that
    // field with a signature computed from the rest.
    auto fields = request.fields;
    fields.erase("sig");
    return fields;
}

// A first start that logs in as a guest, so that the next start is a returning guest's.
void becomeReturningGuest(LoginPeerFixture& f) {
    // Leaves the app shut down, so the caller has to boot again. The fixture and its peer live on
    // with what they recorded: later tests count one login and one gateway request from this first
    // start. A failed ASSERT here returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    ASSERT_TRUE(f.waitForLobby());
    f.shutdown();
}

}  // namespace

TEST(LoginFlow, TheFirstStartShowsTheLoginButtonsOnceTheGatewayHasAnswered) {
    // The app is not booted by the constructor, because the gateway's reply has to be in place
    // before the start asks for it.
    LoginPeerFixture f({.bootNow = false});
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}, {"info", f.login.gatewayInfo()}});
    // The delay opens a window in which the scene exists but the gateway has not answered, which
    // is when both buttons must still be hidden.
    slow.delay = std::chrono::milliseconds(200);
    f.login.setGatewayReply(slow);
    // Booting through the shell returns without waiting for the gateway, unlike f.boot(), after
    // which other tests find the start-up decisions already made.
    f.shell.boot();
    ASSERT_NE(f.loginScene(), nullptr);
    EXPECT_FALSE(f.view()._guestButton->isVisible());
    EXPECT_FALSE(f.view()._fbButton->isVisible());

    ASSERT_TRUE(f.waitForLoginButtons());
    EXPECT_TRUE(f.view()._fbButton->isVisible());
    auto asked = f.login.gatewayRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    // The whole map is compared, so an extra field fails the test just as a missing or changed one
    // does.
    EXPECT_EQ(asked[0].fields, (std::map<std::string, std::string>{
                                   {"gid", "2004"}, {"pid", "1"}, {"version", "1.0.2"}, {"param", "[]"}}));
    // From here on the checks follow the gateway's info into the app: the login address, the store
    // and feedback pages, and the upload address and token held by the PlayerManager.
    const auto& c = *qz().Const;
    EXPECT_EQ(c.HOST_URL, f.login.loginUrl());
    EXPECT_EQ(c.fansURL, f.http.baseUrl() + "/store");
    EXPECT_EQ(c.feedbackUrl, f.http.baseUrl() + "/feedback");
    EXPECT_EQ(qz().PlayerManager->getUploadUrl(), f.http.baseUrl() + "/upload");
    EXPECT_EQ(qz().PlayerManager->getToken(), "upload-token");
    EXPECT_FALSE(c.hotfix.has_value()) << "no hot-update address: straight on to the automatic login";
    // A first start has no login to repeat.
    EXPECT_TRUE(f.login.loginRequests().empty());
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    EXPECT_TRUE(f.tips().empty());
    // The scene makes the store-billing plug-in each time it is made, so its callbacks are fresh.
    EXPECT_TRUE(qz().PurchaseManager->hasPayPlugin(PurchaseManager::CHECKOUT));
}

TEST(LoginFlow, AGuestTapSendsTheSignedFormAndEntersTheLobby) {
    LoginPeerFixture f;
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    EXPECT_TRUE(f.spinnerShown());
    ASSERT_TRUE(f.waitForLobby());

    auto logins = f.login.loginRequests();
    ASSERT_EQ(logins.size(), 1u);
    // The signature is left out of this comparison and checked by itself below, since it is
    // derived from these other fields. The lid of 2 is the guest login, the same number that is
    // saved as the login type after success.
    EXPECT_EQ(unsigned_(logins[0]), (std::map<std::string, std::string>{{"imei", "device-0001"},
                                                                          {"timezone", "+0"},
                                                                          {"mac_address", ""},
                                                                          {"os", ""},
                                                                          {"version", "1.0.2"},
                                                                          {"network", ""},
                                                                          {"machine_type", "unknown"},
                                                                          {"gid", "2004"},
                                                                          {"typeLang", "0"},
                                                                          {"pid", "1"},
                                                                          {"lid", "2"}}));
    // The expected signature is recomputed from the fields the peer received plus the fixture's
    // suffix, so a field changed after signing would show up as a mismatch.
    EXPECT_EQ(logins[0].field("sig"), LoginPeer::signatureOf(unsigned_(logins[0]), LoginPeerFixture::SIGN_SUFFIX));

    auto& player = *qz().PlayerManager;
    EXPECT_EQ(player.getUid(), LoginPeer::FIRST_UID);
    EXPECT_EQ(player.getMoney(), LoginPeer::START_MONEY);
    EXPECT_EQ(player.getIsNew(), 1);
    EXPECT_EQ(player.getHallIP(), "127.0.0.1:" + std::to_string(f.game.port()));
    EXPECT_EQ(poker().HttpService->getDefaultURL(), f.http.apiUrl());
    // This saved value is what the next start reads to decide on an automatic login: 2 repeats the
    // guest login, while 1 (Facebook) only brings up the buttons.
    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LOGIN_TYPE), 2);
    EXPECT_EQ(qz().Const->LOGIN_TYPE, qz().Const->GUEST_LOGIN);
    EXPECT_FALSE(f.spinnerShown());
    EXPECT_EQ(f.shell.bridge().umengReports, std::vector<std::string>{"KUmengLoginOk"});
    // The lobby connects the game server at the address the login handed out.
    EXPECT_TRUE(f.waitUntil([&] { return f.game.connectionCount() >= 1; }));
}

TEST(LoginFlow, AReturningGuestIsLoggedInWithoutATap) {
    LoginPeerFixture f;
    becomeReturningGuest(f);
    f.boot();
    ASSERT_TRUE(f.waitForLobby());
    auto logins = f.login.loginRequests();
    // Both starts talk to the same peer, so index 0 is the tapped login of the first start and
    // index 1 the automatic one of the second.
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(unsigned_(logins[1]), unsigned_(logins[0])) << "the same form, so the same account";
    EXPECT_EQ(qz().PlayerManager->getUid(), LoginPeer::FIRST_UID);
    // The first login of this account reported 1; the peer knows the account by now, so the flag
    // drops to 0.
    EXPECT_EQ(qz().PlayerManager->getIsNew(), 0);
}

TEST(LoginFlow, AReturningFacebookPlayerSeesTheButtonsAndNothingIsSent) {
    LoginPeerFixture f;
    // Writing the saved login type directly stands in for an earlier Facebook login. The restart
    // that follows is needed for the login scene to act on it.
    qz().GameState->putInt(Const::KEY_LOGIN_TYPE, 1);
    f.shutdown();
    f.boot();
    ASSERT_TRUE(f.view()._fbButton->isVisible());
    EXPECT_EQ(qz().Const->LOGIN_TYPE, qz().Const->FACEBOOK_LOGIN);
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    EXPECT_TRUE(f.login.loginRequests().empty());
    EXPECT_FALSE(f.spinnerShown());
    EXPECT_EQ(f.loginBridge->facebookLogins, 0);
}

TEST(LoginFlow, DebugBuildsNeverLogInByThemselvesAndAboveFiveAskTheTestGateway) {
    // Level 5 and level 6 sit on the two sides of the boundary: up to 5 the live gateway is asked,
    // from 6 the test gateway. Each case begins as a returning guest, who would be logged in
    // automatically in a release build.
    struct Case {
        int debug;
        bool testGateway;
    };
    for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.debug);
        // Supplies an address where connections are refused, for the gateway that must not be
        // asked. Declared before the fixture, it is destroyed after it and so covers all of the
        // app's run.
        testsupport::RefusingPort nobody;
        LoginPeerFixture f({.debug = c.debug});
        becomeReturningGuest(f);
        // Only the gateway the level picks answers.
        (c.testGateway ? settings::LIVE_GATEWAY : settings::TEST_GATEWAY) = nobody.url("/");
        f.boot();
        EXPECT_EQ(qz().Const->HOST_URL, f.login.loginUrl()) << "the answer came from the peer";
        // One request for each of the two starts. Had the second start asked the wrong gateway, it
        // would have hit the refusing port and this count would have stayed at 1.
        EXPECT_EQ(f.login.gatewayRequests().size(), 2u);
        EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
        EXPECT_EQ(f.login.loginRequests().size(), 1u) << "only the tap of the first start";
        ASSERT_TRUE(f.view().debugBtn);
        EXPECT_TRUE(f.view().debugBtn->isVisible());
        EXPECT_EQ(f.loginBridge->payEnvs.back(), "DEBUG");
    }
    // A fixture with default options runs as a release build, the counterpart to the debug levels
    // in the loop.
    LoginPeerFixture release;
    EXPECT_FALSE(release.view().debugBtn) << "release builds have no tester's button";
    EXPECT_EQ(release.loginBridge->payEnvs.back(), "RELEASE");
}

TEST(LoginFlow, FacebookOnTheDesktopStartsASignInThatNeverAnswers) {
    LoginPeerFixture f;
    ASSERT_TRUE(f.shell.headless().tap("_fbButton"));
    f.shell.headless().runFrames(5);
    // The sign-in was started, but the bridge has no answer set, so no tip, spinner or login
    // request may follow. The login type has already switched to Facebook on the tap, before any
    // answer.
    EXPECT_EQ(f.loginBridge->facebookLogins, 1);
    EXPECT_EQ(qz().Const->LOGIN_TYPE, qz().Const->FACEBOOK_LOGIN);
    EXPECT_TRUE(f.tips().empty());
    EXPECT_FALSE(f.spinnerShown());
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    EXPECT_TRUE(f.loginScene());
}

TEST(LoginFlow, TheFacebookSignInsAnswerDecidesWhatFollows) {
    struct Case {
        const char* what;
        // No value means the sign-in came back without one, which differs from a sign-in that
        // never comes back at all.
        std::optional<std::string> answer;
        const char* tipSection;
        const char* tipKey;
    };
    const Case cases[] = {
        {"no value", std::nullopt, "COMMON", "REQUEST_DATA_FAIL"},
        {"empty", "", "COMMON", "REQUEST_DATA_FAIL"},
        {"failed", "failed", "COMMON", "REQUEST_DATA_FAIL"},
        {"cancelled", "canceled", "LOGIN", "CANCELLED_MSG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginPeerFixture f;
        // Using emplace sets the bridge's answer even when c.answer itself is empty. The sign-in
        // then answers with no value, instead of staying silent as in the test before.
        f.loginBridge->facebookAnswer.emplace(c.answer);
        ASSERT_TRUE(f.shell.headless().tap("_fbButton"));
        // Nothing waits between the tap and this check, so the answer has to be handled by the
        // time tap returns. Only "canceled" gets its own message; a missing, empty or failed
        // answer shares the general one.
        EXPECT_EQ(f.tips(), std::vector<std::string>{text(c.tipSection, c.tipKey)});
        EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    }

    LoginPeerFixture f;
    f.loginBridge->facebookAnswer.emplace("fb-token-1");
    ASSERT_TRUE(f.shell.headless().tap("_fbButton"));
    ASSERT_TRUE(f.waitForLobby());
    auto logins = f.login.loginRequests();
    ASSERT_EQ(logins.size(), 1u);
    // An answer that is not one of the failure values is taken as the token and sent on unchanged
    // as access_token, with lid 1 marking the Facebook login.
    EXPECT_EQ(logins[0].field("access_token"), "fb-token-1");
    EXPECT_EQ(logins[0].field("lid"), "1");
    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LOGIN_TYPE), 1);
    EXPECT_EQ(qz().Const->LOGIN_TYPE, qz().Const->FACEBOOK_LOGIN);
}

TEST(LoginFlow, WithoutNetworkOrPermissionsNothingIsSent) {
    {
        LoginPeerFixture f;
        // A network state of "0" is treated as offline: the tap stops at the tip, before the
        // sign-in is started.
        f.loginBridge->networkState = "0";
        ASSERT_TRUE(f.shell.headless().tap("_fbButton"));
        EXPECT_EQ(f.tips(), std::vector<std::string>{text("COMMON", "NONETWORD")});
        EXPECT_EQ(f.loginBridge->facebookLogins, 0);
    }
    for (const char* button : {"_guestButton", "_fbButton"}) {
        SCOPED_TRACE(button);
        LoginPeerFixture f;
        f.shell.bridge().permission = "1";
        // The count is taken before the tap and compared relatively, so permission requests made
        // during start-up do not matter. The refused tap must ask exactly once more.
        const int asked = f.shell.bridge().permissionRequests;
        ASSERT_TRUE(f.shell.headless().tap(button));
        EXPECT_EQ(f.tips(), std::vector<std::string>{text("LOGIN", "PERMISSIONERROR")});
        EXPECT_EQ(f.shell.bridge().permissionRequests, asked + 1);
        EXPECT_EQ(f.loginBridge->facebookLogins, 0);
        EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    }
}

TEST(LoginFlow, OnAndroidTheGuestLoginTakesTheGoogleAccountAndSignsTheRawReferrer) {
    LoginPeerFixture f({.platform = "android", .bootNow = false});
    // The version and the referrer are set on the bridges before the boot, so that they are
    // already there when the app starts.
    f.shell.bridge().gameVersion = "1.0.2";
    f.loginBridge->referrer = "utm source=ad&x";
    f.boot();
    // No answer yet: nothing is sent.
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    // The first tap starts the Google sign-in and stops there, because the form needs the account
    // as its access_token. Once the answer is set, a second tap sends the form.
    EXPECT_EQ(f.loginBridge->googleLogins, 1);
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);

    f.loginBridge->googleAnswer = "player@example.com";
    f.shell.headless().advance(0.2);
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    ASSERT_TRUE(f.waitForLobby()) << "the peer took the signature of the raw values";
    auto logins = f.login.loginRequests();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].field("access_token"), "player@example.com");
    // The form carries the encoded referrer while its signature covers the raw text "utm
    // source=ad&x". Signing the encoded value would make the peer refuse the login. The timezone
    // is encoded here too, whereas the desktop form above sends a plain "+0".
    EXPECT_EQ(logins[0].field("ads"), poker().encodeURI("utm source=ad&x"));
    EXPECT_EQ(logins[0].field("timezone"), poker().encodeURI("+0"));
    EXPECT_EQ(qz().GameState->getString(Const::GOOGLE_EMAIL), "player@example.com");
}

TEST(LoginFlow, AFormSignedWithAnotherSuffixIsRefusedAndTheServersMessageShown) {
    LoginPeerFixture f;
    // Only the app's suffix changes. The peer still checks with the fixture's suffix, so the two
    // signatures differ although the fields are correct.
    settings::LOGIN_SIGN_SUFFIX = "0000000";
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    ASSERT_TRUE(f.waitUntil([&] { return !f.tips().empty(); }));
    EXPECT_EQ(f.tips(), std::vector<std::string>{"signature does not match"});
    EXPECT_TRUE(f.loginScene());
}

TEST(LoginFlow, RefusedLoginsShowTheServersMessageAndLeaveThePlayerOnTheLoginScreen) {
    // The three codes share the message and the stay on the login screen but differ in side
    // effects: 7 also drops the saved Facebook token and logs out of Facebook, 9 also sends
    // LOGIN_FAIL_NAME, and 6 does neither.
    for (int ret : {6, 7, 9}) {
        SCOPED_TRACE(ret);
        LoginPeerFixture f;
        qz().GameState->putString(Const::FACKBOOK_TOKEN, "fb");
        int nameFailures = 0;
        // The counter's address doubles as the listener's tag. The listener holds a reference to
        // this local, so it has to be removed before the loop body ends, or a later event would
        // write to a dead variable.
        PushCenter::addListener(EventNameTable::LOGIN_FAIL_NAME, [&](const Json&) { ++nameFailures; }, &nameFailures);
        const std::string message = "refused " + std::to_string(ret);
        f.login.failLogins(ret, message);

        ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
        ASSERT_TRUE(f.waitUntil([&] { return !f.tips().empty(); }));
        EXPECT_EQ(f.tips(), std::vector<std::string>{message});
        // Two more frames give anything deferred by the failure a chance to happen, so that a late
        // scene change or a leftover spinner would be noticed.
        f.shell.headless().runFrames(2);
        EXPECT_TRUE(f.loginScene());
        EXPECT_FALSE(f.spinnerShown());
        EXPECT_EQ(qz().PlayerManager->getUid(), 0);
        EXPECT_EQ(qz().GameState->getString(Const::FACKBOOK_TOKEN), ret == 7 ? "" : "fb");
        EXPECT_EQ(f.shell.bridge().facebookLogouts, ret == 7 ? 1 : 0);
        EXPECT_EQ(nameFailures, ret == 9 ? 1 : 0);
        PushCenter::removeListenersByTag(&nameFailures);
    }
}

TEST(LoginFlow, ALoginThatTimesOutShowsTheTimeoutTipAndTheButtonsStayUsable) {
    LoginPeerFixture f;
    // A short timeout against a reply held back for 30 seconds makes the timeout the only thing
    // that can end this login.
    poker().httpClient().setDefaultTimeout(0.2);
    HttpPeer::Reply late = HttpPeer::Reply::json({{"ret", 0}});
    late.delay = std::chrono::seconds(30);
    f.login.setLoginReply(late);
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    // The request must have reached the peer before the clock moves; the spinner check then
    // describes a login that is truly under way.
    ASSERT_TRUE(f.waitForLogins(1));
    EXPECT_TRUE(f.spinnerShown());

    // 0.25 seconds is just past the 0.2 second timeout, so the tip and the hidden spinner are due
    // at this point.
    f.shell.headless().advance(0.25);
    EXPECT_EQ(f.tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});
    EXPECT_FALSE(f.spinnerShown());
    EXPECT_TRUE(f.loginScene());

    // The next tap logs in.
    f.login.setLoginReply(std::nullopt);
    // The longer timeout goes back in before the second tap, so the good login is not cut off
    // after 0.2 seconds as well.
    poker().httpClient().setDefaultTimeout(30);
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    EXPECT_TRUE(f.waitForLobby());
}

TEST(LoginFlow, AnHttpErrorKeepsTheSpinnerUntilItsWatchdogCancelsTheLogin) {
    LoginPeerFixture f;
    f.login.setLoginReply(HttpPeer::Reply::error(502));
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    ASSERT_TRUE(f.waitUntil([&] { return !f.tips().empty(); }));
    EXPECT_EQ(f.tips(), std::vector<std::string>{text("COMMON", "NONETWORD")});
    // An HTTP error shows its tip at once but does not take the spinner down, unlike the timeout
    // and the refused logins above. Only the watchdog ends it.
    EXPECT_TRUE(f.spinnerShown());
    // The two steps bracket the watchdog's ten seconds: after 9.8 the spinner is still up, after
    // 9.8 + 0.3 = 10.1 it is gone. The tip list is empty in between, so the tip found at the end
    // must be a second one.
    f.shell.headless().advance(9.8);
    EXPECT_TRUE(f.spinnerShown());
    EXPECT_TRUE(f.tips().empty()) << "the first tip has come and gone";
    f.shell.headless().advance(0.3);
    EXPECT_FALSE(f.spinnerShown());
    EXPECT_EQ(f.tips(), std::vector<std::string>{text("COMMON", "NONETWORD")}) << "told again by the watchdog";
    EXPECT_TRUE(f.loginScene());
}

TEST(LoginFlow, GatewayFailuresShowTheButtonsAndATapAsksTheGatewayAgain) {
    struct Case {
        const char* what;
        std::optional<HttpPeer::Reply> reply;  // none: nothing listens at the gateway's address
        bool tip;
        std::string report;  // the analytics report's start, "" for none
    };
    // Keeps the reply's default status and replaces only the body, so the failure lies in parsing
    // and not in the HTTP status.
    HttpPeer::Reply notJson;
    notJson.body = "<html>busy</html>";
    // The failures differ in how loud they are. An HTTP status brings a tip and a report with the
    // status as errCode, a refused connection only a report, and an answer that arrives but is
    // unusable neither. In the two cases with a login address, that address must not be adopted.
    const Case cases[] = {
        {"an HTTP status", HttpPeer::Reply::error(500), true, "first api timeout,errCode:500,timeZone:+0"},
        {"no connection", std::nullopt, false, "first api timeout,errCode:7,timeZone:+0"},
        {"a failing ret", HttpPeer::Reply::json({{"ret", 1}, {"info", {{"login", "http://x/"}}}}), false, ""},
        {"no ret", HttpPeer::Reply::json({{"info", {{"login", "http://x/"}}}}), false, ""},
        {"a body that is not JSON", notJson, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Outlives the fixture because it is declared first; it is used only by the case without a
        // reply.
        testsupport::RefusingPort nobody;
        LoginPeerFixture f({.bootNow = false});
        if (c.reply) {
            f.login.setGatewayReply(*c.reply);
        } else {
            settings::LIVE_GATEWAY = nobody.url("/");
        }
        f.boot();
        ASSERT_TRUE(f.view()._guestButton->isVisible());
        // The missing HOST_URL is what the later tap depends on: without a login address there is
        // nowhere to send a login, so the gateway is asked again.
        EXPECT_FALSE(qz().Const->HOST_URL.has_value());
        EXPECT_EQ(f.tips(), c.tip ? std::vector<std::string>{text("COMMON", "NONETWORD")} : std::vector<std::string>{});
        EXPECT_EQ(f.shell.bridge().umengErrors, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});

        // The gateway answers now; a tap asks it again instead of logging in.
        settings::LIVE_GATEWAY = f.login.gatewayBase();
        // Clearing the override brings back the peer's normal gateway answer, as it does for the
        // login reply in the timeout test.
        f.login.setGatewayReply(std::nullopt);
        ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
        ASSERT_TRUE(f.waitUntil([&] { return qz().Const->HOST_URL.has_value(); }));
        // The tap is spent on fetching the address and is not remembered as a login; the player
        // stays on the login scene and has to tap again.
        EXPECT_TRUE(f.login.loginRequests().empty());
        EXPECT_TRUE(f.loginScene());
    }
}

TEST(LoginFlow, AGatewayThatDoesNotAnswerInTenSecondsIsGivenUp) {
    LoginPeerFixture f({.bootNow = false});
    HttpPeer::Reply late = HttpPeer::Reply::json({{"ret", 0}, {"info", f.login.gatewayInfo()}});
    late.delay = std::chrono::seconds(30);
    f.login.setGatewayReply(late);
    f.shell.boot();
    // Waits until the request is with the peer, so the ten seconds are measured against a call
    // that is already pending.
    ASSERT_TRUE(f.waitForGateways(1));
    // 9.9 seconds must change nothing, and the further 0.2 takes the total to 10.1, past the
    // limit. The late reply would only come after 30.
    f.shell.headless().advance(9.9);
    EXPECT_FALSE(f.view()._guestButton->isVisible());
    f.shell.headless().advance(0.2);
    EXPECT_TRUE(f.view()._guestButton->isVisible());
    EXPECT_EQ(f.tips(), std::vector<std::string>{text("COMMON", "NONETWORD")});
    EXPECT_FALSE(qz().Const->HOST_URL.has_value());
}

TEST(LoginFlow, ANoticeIsShownOnceInAllWhenItsButtonIsPressed) {
    LoginPeerFixture f({.bootNow = false});
    // Also a newer store version: with a notice shown the store prompt waits for another start.
    f.login.setGatewayInfo({{"ad", "Double chips tonight"}, {"version", "9.9.9"}});
    f.boot();
    auto notice = topPopup<CommonPopup>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getName(), "noticePopup");
    f.shell.headless().advance(POPUP_SHOWN);
    EXPECT_EQ(f.shell.headless().labelText("message"), "Double chips tonight");
    EXPECT_EQ(notice->getOneBtn()->getLabel()->getString(), text("NOTICE", "BTNTXT"));
    ASSERT_TRUE(f.shell.headless().tap("oneBtn"));
    f.shell.headless().advance(POPUP_GONE);
    EXPECT_TRUE(qz().PopupManager->getPopups().empty()) << "no store prompt after the notice";
    // Pressing the button raises the notice's count straight to 2, the limit, so one showing uses
    // up both. The key is built from the notice's text, so the count belongs to this notice.
    EXPECT_EQ(qz().GameState->getInt(LoginScene::noticeTotalKey("Double chips tonight")), 2);

    // Two further starts, one on the same day and one a day later. Neither may show the notice,
    // and with it out of the way the 9.9.9 store version gets its prompt.
    for (double days : {0.0, 1.0}) {
        SCOPED_TRACE(days);
        f.shutdown();
        f.shell.headless().clock().setWallTime(f.shell.headless().clock().wallTime() + days * ONE_DAY);
        f.boot();
        EXPECT_FALSE(topPopup<CommonPopup>()) << "counted twice";
        EXPECT_TRUE(topPopup<UpdateWindow>()) << "the store prompt's turn";
    }
}

TEST(LoginFlow, ANoticeClosedWithoutItsButtonShowsOnAtMostTwoDays) {
    LoginPeerFixture f({.bootNow = false});
    f.login.setGatewayInfo({{"ad", "Maintenance at noon"}});
    auto& clock = f.shell.headless().clock();
    struct Start {
        // Counted from the previous start, not from the first: offsets 0, 0, 1, 1 put the starts
        // on days one, one, two and three.
        double daysLater;
        bool shown;
    };
    // Day one, again on day one, day two, day three.
    const Start starts[] = {{0, true}, {0, false}, {1, true}, {1, false}};
    bool first = true;
    for (const Start& s : starts) {
        // The fixture was built without booting, so there is nothing to shut down before the first
        // start.
        if (!first) f.shutdown();
        first = false;
        clock.setWallTime(clock.wallTime() + s.daysLater * ONE_DAY);
        f.boot();
        auto notice = topPopup<CommonPopup>();
        EXPECT_EQ(static_cast<bool>(notice), s.shown);
        if (!notice) continue;
        f.shell.headless().advance(POPUP_SHOWN);
        // The back key closes the notice without its button, so this showing counts once. That is
        // why it returns on day two, but neither twice in a day nor on day three.
        f.shell.headless().pressBack();
        f.shell.headless().advance(POPUP_GONE);
        EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    }
}

TEST(LoginFlow, ClosingTheNoticeGoesOnToTheAutomaticLogin) {
    LoginPeerFixture f;
    becomeReturningGuest(f);
    f.login.setGatewayInfo({{"ad", "Welcome back"}});
    f.boot();
    ASSERT_TRUE(topPopup<CommonPopup>());
    // A returning guest would otherwise have a login request pending by now, so the zero shows
    // that the notice holds it back.
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u) << "the login waits for the notice";
    f.shell.headless().advance(POPUP_SHOWN);
    ASSERT_TRUE(f.shell.headless().tap("close"));
    EXPECT_TRUE(f.waitForLobby());
}

TEST(LoginFlow, AnOptionalStorePromptLetsTheStartUpGoOnOnceClosed) {
    LoginPeerFixture f;
    becomeReturningGuest(f);
    // No "must" field is sent, which makes the prompt optional. The parts of the version are
    // compared as numbers: 10 is greater than 2, although as text "1.0.10" sorts before "1.0.2".
    f.login.setGatewayInfo({{"version", "1.0.10"}, {"tips", "Faster tables"}});
    int hotUpdates = 0;
    // Booting through the shell returns before the gateway's answer is handled, leaving time to
    // add the listener; f.boot() would already have run the start-up decisions.
    f.shell.boot();
    PushCenter::addListener(EventNameTable::EVT_HOT_UPDATE, [&](const Json&) { ++hotUpdates; }, &hotUpdates);
    ASSERT_TRUE(f.waitUntil([] { return topPopup<UpdateWindow>() != nullptr; })) << "1.0.10 is newer than 1.0.2";
    auto prompt = topPopup<UpdateWindow>();
    EXPECT_FALSE(prompt->isForce());
    EXPECT_EQ(prompt->content()->getString(), "Faster tables");
    ASSERT_TRUE(prompt->close);
    const Json& pack = qz().Const->updatePack;
    EXPECT_EQ(pack["force"], 0);
    EXPECT_EQ(pack["content"], "Faster tables");
    EXPECT_EQ(pack["url"], f.http.baseUrl() + "/store");
    EXPECT_EQ(pack["isShowUpdate"], true);
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u) << "the login waits for the prompt";

    f.shell.headless().advance(POPUP_SHOWN);
    ASSERT_TRUE(f.shell.headless().tap("close"));
    ASSERT_TRUE(f.waitForLobby());
    // The start-up went on exactly once; a repeated event would have run the steps after the
    // prompt a second time.
    EXPECT_EQ(hotUpdates, 1);
    PushCenter::removeListenersByTag(&hotUpdates);
}

TEST(LoginFlow, AForcedStorePromptCannotBeGotPast) {
    LoginPeerFixture f;
    // A returning guest makes the test stricter: if the prompt let the start-up through, an
    // automatic login would appear as a second login request.
    becomeReturningGuest(f);
    f.login.setGatewayInfo({{"version", "2.0.0"}, {"must", 1}});
    testsupport::ScopedEnv noDisplay;
    // Without the display variables, pressing the update button has no desktop session to open a
    // browser in; the address is read from the logger's line instead.
    noDisplay.unset("DISPLAY").unset("WAYLAND_DISPLAY");
    std::vector<std::string> opened;
    engine::setOpenUrlLogger([&](const std::string& line) { opened.push_back(line); });
    f.boot();
    auto prompt = topPopup<UpdateWindow>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isForce());
    // A forced prompt is built without a close button, so the player has no control for dismissing
    // it.
    EXPECT_FALSE(prompt->close);
    f.shell.headless().advance(POPUP_SHOWN);

    f.shell.headless().tapAt({40, 700});  // outside it
    ASSERT_TRUE(f.shell.headless().tap("updateBtn"));
    f.shell.headless().advance(POPUP_GONE);
    // Compares the pointer, so it must be the very same window, not a new one opened in place of a
    // closed one. The single logged line also shows that the tap outside opened nothing.
    EXPECT_EQ(topPopup<UpdateWindow>(), prompt);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(f.http.baseUrl() + "/store"), std::string::npos);
    EXPECT_TRUE(f.login.loginRequests().size() == 1u) << "no automatic login behind it";

    f.shell.headless().pressBack();
    EXPECT_TRUE(f.shell.headless().director().isEnded()) << "the back key ends the app";
    // The logger refers to the local list of lines, so it has to be taken out before that list
    // goes out of scope.
    engine::setOpenUrlLogger(nullptr);
}

TEST(LoginFlow, AnInstalledVersionAheadOfTheStoresIsNotAskedToUpdate) {
    // Compared as text, 1.0.10 would be behind the store's 1.0.9 and the forced prompt would block.
    LoginPeerFixture f({.platform = "android", .bootNow = false});
    f.shell.bridge().gameVersion = "1.0.10";
    // With "must" set, any prompt would be a forced one, so a wrong comparison would block the
    // start. As numbers, 10 is greater than 9 and no prompt is due.
    f.login.setGatewayInfo({{"version", "1.0.9"}, {"must", 1}});
    f.boot();
    EXPECT_EQ(qz().Const->version, "1.0.10");
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    EXPECT_EQ(qz().Const->updatePack["isShowUpdate"], false);
}

TEST(LoginFlow, AHotUpdateAddressRunsTheUpdateBeforeTheAutomaticLogin) {
    // Stands in for the real update view: it records what it was asked and keeps the end callback
    // without calling it, so the test decides when the update finishes. An empty asked list means
    // startUpdate was never called.
    struct RecordingUpdateView : LoginUpdateView {
        std::vector<std::string> asked;
        std::function<void()> done;
        void startUpdate(std::function<void()> end, const std::string& hotfix, const std::string& version) override {
            asked = {hotfix, version};
            done = std::move(end);
        }
    };
    struct MakerInstalled {
        // The maker is shared by the whole program and its lambda refers to locals of this test,
        // so it is reset on every way out, a failed ASSERT included. Declared before the fixture,
        // this guard runs after the fixture has gone.
        ~MakerInstalled() { LoginUpdateView::maker = nullptr; }
    } installed;
    std::shared_ptr<RecordingUpdateView> made;
    // Each login scene gets a new view and overwrites made, so after the second boot the checks
    // look at that start's view and not the hidden one of the first.
    LoginUpdateView::maker = [&] { return made = std::make_shared<RecordingUpdateView>(); };

    LoginPeerFixture f;
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isVisible()) << "hidden until a hot update runs";
    EXPECT_TRUE(made->asked.empty()) << "no hot-update address, no update";
    becomeReturningGuest(f);

    f.login.setGatewayInfo({{"hotfix", "http://hot.example/upd/"}});
    f.boot();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(made->asked, (std::vector<std::string>{"http://hot.example/upd/", "1.0.2"}));
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u) << "the login waits for the update";
    ASSERT_TRUE(made->done);
    // Calling the stored callback reports the update as finished, and that alone releases the
    // automatic login that was being held back.
    made->done();
    EXPECT_TRUE(f.waitForLobby());
}
