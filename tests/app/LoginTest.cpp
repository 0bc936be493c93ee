/*
 * Drives the login from the building of LoginScene to the switch to the lobby, on an app booted
 * without a display. Canned replies are handed straight to the callbacks, and the results are read
 * back from the state shared through qz() and poker(), from the current scene and from what the
 * bridge recorded. A BootedApp is therefore created before that state is used. The gateway's reply
 * supplies the login address and an upload token; the login reply then fills the player's record
 * and replaces the token.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/login/LoginPanelManager.h"
#include "app/scenes/HallScene.h"
#include "app/scenes/LoginScene.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"

using namespace rdv;
using testsupport::BootedApp;

namespace {

// Builds a reply that counts as a success, with ret 0. A user passed in replaces the default one
// as a whole, so fields it leaves out are missing from the reply. The token holds a blank and a
// slash because URI encoding changes both, which makes encoded and raw forms easy to tell apart.
Json goodReply(Json user = {{"uid", 1001}, {"money", 500}, {"lid", 2}}) {
    return {{"ret", 0},
            {"info",
             {{"hallip", "127.0.0.1:9000"},
              {"backupHallIp", {"127.0.0.2:9000", "127.0.0.3:9000"}},
              {"game_list", Json::array({{{"gameid", 2000}}})},
              {"img_url", "http://img.example/"},
              {"upload_url", "http://up.example/"},
              {"registerReward", {{"addMoney", 300}}},
              {"api_url", "http://api.example/"},
              {"token", "a b/c"},
              {"user", user}}}};
}

}  // namespace

TEST(LoginPanelManager, AGoodReplyFillsTheRecordSetsTheBackendAndEntersTheLobby) {
    BootedApp shell;
    Json user = {{"uid", 1001}, {"exp", 445},    {"money", 500},  {"point", 12}, {"safebox", 7},  {"gold", 250},
                 {"gid", 2004}, {"pid", 1},      {"cid", "c1"},   {"lid", 1},    {"gender", 1},   {"name", "Asha"},
                 {"icon", "h/1.png"}, {"isCreate", 1}, {"vip", "3"}, {"gift", 17}, {"email", "a@b.c"}};
    // Set before the reply arrives, because the callback is what copies it to GameState. The
    // user's own email field differs on purpose, to show which of the two is stored.
    qz().PlayerManager->setGoogleEmail("player@example.com");
    LoginPanelManager().onLoginCallBack(goodReply(user), Json::object());

    auto& p = *qz().PlayerManager;
    EXPECT_EQ(p.getUid(), 1001);
    // 500 in the reply minus the 300 of registerReward.addMoney.
    EXPECT_EQ(p.getMoney(), 200);  // less the registration gift
    EXPECT_EQ(p.getPoints(), 12);
    EXPECT_EQ(p.getGold(), 250);
    EXPECT_EQ(p.getGid(), 2004);
    EXPECT_EQ(p.getName(), "Asha");
    // The reply carries vip as the string "3"; the record gives it back as a number.
    EXPECT_EQ(p.getVip(), 3);
    EXPECT_EQ(p.getGiftId(), 17);
    EXPECT_EQ(p.getIsNew(), 0);
    EXPECT_EQ(p.getHallIP(), "127.0.0.1:9000");
    EXPECT_EQ(p.getBackupIp(), (std::vector<std::string>{"127.0.0.2:9000", "127.0.0.3:9000"}));
    EXPECT_EQ(p.getImgUrl(), "http://img.example/");
    EXPECT_EQ(poker().HttpService->getDefaultURL(), "http://api.example/");
    EXPECT_EQ(qz().Const->LOGIN_TYPE, qz().Const->FACEBOOK_LOGIN);
    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LOGIN_TYPE), 1);
    EXPECT_EQ(qz().GameState->getString(Const::GOOGLE_EMAIL), "player@example.com");
    // A desktop build sends the token as it came.
    EXPECT_EQ(p.getToken(), "a b/c");
    EXPECT_EQ(poker().HttpService->cloneDefaultParams()["token"], "a b/c");
    EXPECT_EQ(p.getServerToken(), "a b/c");

    // The scene is read after a frame has run, so that the switch requested by the callback has
    // taken effect.
    shell.headless().runFrames(1);
    EXPECT_NE(dynamic_cast<HallScene*>(shell.headless().scene().get()), nullptr);
    EXPECT_TRUE(shell.bridge().umengErrors.empty());
}

TEST(LoginPanelManager, TheTokenIsSentUriEncodedExceptOnDesktopsAndIos) {
    // Encoding turns the blank into "+" and the slash into "%2F". The same value must reach both
    // the record and the default request parameters, while getServerToken keeps the token as it
    // came on these platforms.
    for (auto [platform, sent] : {std::pair{"android", "a+b%2Fc"}, std::pair{"ios", "a b/c"}, std::pair{"linux", "a b/c"}}) {
        SCOPED_TRACE(platform);
        BootedApp shell(platform);
        LoginPanelManager().onLoginCallBack(goodReply(), Json::object());
        EXPECT_EQ(qz().PlayerManager->getToken(), sent);
        EXPECT_EQ(poker().HttpService->cloneDefaultParams()["token"], sent);
        EXPECT_EQ(qz().PlayerManager->getServerToken(), "a b/c");
    }
}

TEST(LoginPanelManager, AReplyAfterTheLoginSceneFillsTheRecordButStaysInTheScene) {
    BootedApp shell;
    poker().enterScene("app.scenes.GoldLobbyScene");
    shell.headless().runFrames(1);
    // Taken after a frame, so that it is the gold lobby and not the login scene. The second frame
    // further down gives an unwanted switch time to happen before the comparison.
    auto before = shell.headless().scene();
    LoginPanelManager().onLoginCallBack(goodReply(), Json::object());
    shell.headless().runFrames(1);
    EXPECT_EQ(qz().PlayerManager->getUid(), 1001);
    EXPECT_EQ(shell.headless().scene(), before);
}

TEST(LoginPanelManager, UidZeroStillEntersTheLobbyAndReportsWithoutTheToken) {
    BootedApp shell;
    // This user has no uid at all, which the login treats as uid 0.
    LoginPanelManager().onLoginCallBack(goodReply({{"money", 0}}), Json::object());
    ASSERT_EQ(shell.bridge().umengErrors.size(), 1u);
    const std::string& report = shell.bridge().umengErrors[0];
    // rfind with position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(report.rfind("php login uid0:[", 0), 0u);
    EXPECT_EQ(report.back(), ']');
    // The report quotes the reply with the token left out; the api address shows that the rest is
    // still there.
    EXPECT_EQ(report.find("a b/c"), std::string::npos);
    EXPECT_NE(report.find("api.example"), std::string::npos);
    shell.headless().runFrames(1);
    EXPECT_NE(dynamic_cast<HallScene*>(shell.headless().scene().get()), nullptr);
}

TEST(LoginPanelManager, FailedRepliesShowTheServersMessage) {
    BootedApp shell("android");
    // Stored beforehand so that the empty value after ret 7 proves that the callback cleared it.
    qz().GameState->putString(Const::FACKBOOK_TOKEN, "fb");
    int nameFailures = 0;
    // The listener writes to a local variable, so it has to be removed before the test returns.
    // The address of that variable doubles as the tag for the removal.
    PushCenter::addListener(EventNameTable::LOGIN_FAIL_NAME, [&](const Json&) { ++nameFailures; }, &nameFailures);
    Json form = {{"gid", 2004}, {"access_token", "secret-token"}, {"sig", "abcdef"}, {"lid", 2}};

    // ret 7 drops the stored Facebook token and logs out of Facebook, without an error report.
    LoginPanelManager().onLoginCallBack({{"ret", 7}, {"info", {{"msg", "fb expired"}}}}, form);
    EXPECT_EQ(qz().GameState->getString(Const::FACKBOOK_TOKEN), "");
    EXPECT_EQ(shell.bridge().facebookLogouts, 1);
    EXPECT_TRUE(shell.bridge().umengErrors.empty());

    // ret 9 notifies the LOGIN_FAIL_NAME listeners and does send a report. That report includes
    // the request form, but without the values of access_token and sig.
    LoginPanelManager().onLoginCallBack({{"ret", 9}, {"info", {{"msg", "bad name"}}}}, form);
    EXPECT_EQ(nameFailures, 1);
    ASSERT_EQ(shell.bridge().umengErrors.size(), 1u);
    const std::string& report = shell.bridge().umengErrors[0];
    EXPECT_EQ(report.rfind("login failed data.ret =[9:", 0), 0u);
    EXPECT_EQ(report.find("secret-token"), std::string::npos);
    EXPECT_EQ(report.find("abcdef"), std::string::npos);
    EXPECT_NE(report.find("\"gid\":2004"), std::string::npos);

    LoginPanelManager().onLoginCallBack({{"ret", 6}}, form);  // no report for 6
    EXPECT_EQ(shell.bridge().umengErrors.size(), 1u);
    // No frame runs in this test, so the first message is still showing and the second waits
    // behind it. A queue of one also shows that the reply without a message added no tip.
    ASSERT_TRUE(qz().TopTipManager->current());
    EXPECT_EQ(qz().TopTipManager->current()->text, "fb expired");
    ASSERT_EQ(qz().TopTipManager->getQueue().size(), 1u);
    EXPECT_EQ(qz().TopTipManager->getQueue()[0].text, "bad name");
    EXPECT_EQ(qz().PlayerManager->getUid(), 0);
    PushCenter::removeListenersByTag(&nameFailures);
}

TEST(LoginScene, TheChannelComesFromThePlatformsGameIdAndTheVersion) {
    EXPECT_EQ(LoginScene::channelOf("1.0.2"), 102);
    // The parts weigh 100, 10 and 1 and are summed, not joined: 1 * 100 + 10 * 10 + 2 = 202. The
    // versions with two and four parts give 100.
    EXPECT_EQ(LoginScene::channelOf("1.10.2"), 202);
    EXPECT_EQ(LoginScene::channelOf("1.0"), 100);
    EXPECT_EQ(LoginScene::channelOf("1.0.2.3"), 100);
    for (auto [platform, version, gid, channel] :
         {std::tuple{"ios", "1.0.2", 2003, "2003102"}, std::tuple{"linux", "1.0", 2004, "2004100"},
          std::tuple{"linux", "1.0.2.3", 2004, "2004100"}}) {
        SCOPED_TRACE(platform);
        BootedApp shell(platform);
        // iOS takes the version from the device when the scene is built.
        shell.bridge().gameVersion = version;
        // The bridge and Const hold the same version, so the expected channel doesn't depend on
        // which of them the platform reads.
        qz().Const->version = version;
        // Building the scene is enough to set GID and SERVER_CHANNEL; it needn't be entered. The
        // channel string is the game id followed by the number from channelOf, as 2003 and 102
        // give "2003102".
        auto scene = std::make_shared<LoginScene>();
        EXPECT_EQ(qz().Const->GID, gid);
        EXPECT_EQ(qz().Const->SERVER_CHANNEL, channel);
    }
}

TEST(LoginScene, SetsTheLoginsFlagsAndCopiesTheDeviceFactsWhenPermitted) {
    // Created with false and booted by hand, because the bridge's version and time zone have to be
    // in place before the login scene copies them.
    BootedApp shell("android", false);
    shell.bridge().gameVersion = "1.2.3";
    shell.bridge().timeZone = "+5.5";
    shell.boot();
    EXPECT_EQ(qz().Const->version, "1.2.3");
    EXPECT_EQ(qz().Const->timeZone, "+5.5");
    EXPECT_EQ(qz().Const->SERVER_CHANNEL, "2004123");
    EXPECT_TRUE(qz().Const->isQuickStart);
    EXPECT_FALSE(qz().Const->hasEnterRoom);
    EXPECT_NE(shell.headless().find("KeypadLayer"), nullptr);
    EXPECT_EQ(shell.bridge().permissionRequests, 0);

    // The boot made no permission request; with this value, building one more scene makes exactly
    // one.
    shell.bridge().permission = "1";
    auto again = std::make_shared<LoginScene>();
    EXPECT_EQ(shell.bridge().permissionRequests, 1);
}

TEST(LoginScene, TheGatewaysUploadTokenIsEncodedLikeTheLoginToken) {
    for (auto [platform, stored] : {std::pair{"android", "u+t%2F1"}, std::pair{"linux", "u t/1"}}) {
        SCOPED_TRACE(platform);
        BootedApp shell(platform);
        auto* scene = dynamic_cast<LoginScene*>(shell.headless().scene().get());
        ASSERT_NE(scene, nullptr);
        scene->onRequestLTipsCallBack(
            {{"ret", 0},
             {"info", {{"upload", "http://up.example/"}, {"uploadToken", "u t/1"}, {"login", "http://login.example/"}, {"store", "s"}}}});
        // At this stage the record's token is the upload token, encoded by the same rule as the
        // login token.
        EXPECT_EQ(qz().PlayerManager->getToken(), stored);
        EXPECT_EQ(qz().PlayerManager->getUploadUrl(), "http://up.example/");
        EXPECT_EQ(qz().Const->HOST_URL, "http://login.example/");
        EXPECT_EQ(qz().Const->fansURL, "s");
        // A failed or shapeless reply leaves the login address unset.
        qz().Const->HOST_URL.reset();
        scene->onRequestLTipsCallBack({{"ret", 1}, {"info", {{"login", "x"}}}});
        scene->onRequestLTipsCallBack({{"info", {{"login", "x"}}}});
        scene->onRequestLTipsCallBack("[]");
        EXPECT_FALSE(qz().Const->HOST_URL.has_value());
    }
}
