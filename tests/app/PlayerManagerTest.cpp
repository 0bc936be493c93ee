/*
 * Checks the player record on its own and inside a booted headless app. The first tests build a
 * bare PlayerManager and look at defaults and setters. The rest start a BootedApp and use the
 * shared record from qz(), so that effects on Const, GameState, the bridge and the running scene
 * can be read back. A scene asked for with enterScene is running only after the next frame, which
 * is why runFrames(1) comes before a look at the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/bridge/CredentialStore.h"
#include "app/platform/PlatformStores.h"
#include "app/scenes/HallScene.h"
#include "app/scenes/LoginScene.h"
#include "core/Poker.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "support/BootedApp.h"

using namespace rdv;
using testsupport::BootedApp;

TEST(PlayerManager, ARecordNeverFilledAnswersItsDefaults) {
    PlayerManager record;
    EXPECT_EQ(record.getMoney(), 0);
    EXPECT_EQ(record.getVip(), 0);
    EXPECT_EQ(record.getGiftId(), 0);
    EXPECT_EQ(record.getRoomBankrupt(2000), 500);
    EXPECT_TRUE(record.getChatHistory().empty());
    EXPECT_EQ(record.getGid(), 1);
    EXPECT_EQ(record.getLid(), 2);
    EXPECT_EQ(record.getPokDengRoomConfig(), (std::vector<int>{50, 100, 150, 200}));
    EXPECT_FALSE(record.getIsSign());

    // The level arrives as text. One that is no number leaves the answer at 0, while "3" is read
    // as the integer 3.
    record.setVip("abc");
    EXPECT_EQ(record.getVip(), 0);
    record.setVip("3");
    EXPECT_EQ(record.getVip(), 3);
    record.setGiftId(17);
    EXPECT_EQ(record.getGiftId(), 17);
    // The amount is kept per game id: storing 2500 for 12000 must leave the 500 answered for 2000
    // as it was.
    record.setRoomBankrupt(12000, 2500);
    EXPECT_EQ(record.getRoomBankrupt(12000), 2500);
    EXPECT_EQ(record.getRoomBankrupt(2000), 500);
}

TEST(PlayerManager, ChatHistoryKeepsArrivalOrderUntilEmptied) {
    PlayerManager record;
    record.insertChatMsg("hi");
    record.insertChatMsg("gl");
    EXPECT_EQ(record.getChatHistory(), (std::vector<std::string>{"hi", "gl"}));
    record.removeAllMsg();
    EXPECT_TRUE(record.getChatHistory().empty());
}

namespace {

// Gives the record values that differ from what a log-out resets them to, such as gender 1 against
// 2 and money 5000 against 0. A field that the reset passes over then shows up in the checks.
void fillAsAfterALogin(PlayerManager& p) {
    p.setUid(1001);
    p.setName("Asha");
    p.setMoney(5000);
    p.setGold(250);
    p.setGender(1);
    p.setToken("tok%2Bsent");
    p.setServerToken("tok+raw");
    p.setBackupIp(std::vector<std::string>{"10.0.0.2:9000"});
    p.setGameList(Json::array({{{"gameid", 2000}}}));
    p.setIsNew(1);
    p.setNextExp(77);
    p.setVip(2);
    p.insertChatMsg("hello");
    p.setActivityInfo(Json::array({1}));
    p.setSign(1);
}

}  // namespace

TEST(PlayerManager, LogOutResetsTheRecordAndTheLoginFlagsAndReturnsToTheLoginScene) {
    BootedApp shell;
    // The app boots into the login scene, so the hall is entered first. Without this step the
    // final check for LoginScene would hold even if clearAccount changed no scene.
    poker().enterScene("app.scenes.HallScene");
    shell.headless().runFrames(1);
    auto& p = *qz().PlayerManager;
    fillAsAfterALogin(p);
    auto& c = *qz().Const;
    // The login type decides whether the log-out also deals with Facebook. The guest type must
    // skip that branch, as the untouched token and the zero logout count confirm below.
    c.LOGIN_TYPE = c.GUEST_LOGIN;
    c.IP = "10.0.0.1";
    c.PORT = "9000";
    // From here each flag gets the opposite of the value expected after the log-out, so an
    // unchanged flag fails its check.
    c.NEED_AUTO_LOGIN = true;
    c.IS_NEED_CONNECT_SERVER = false;
    c.isGetConfig = true;
    c.isSendPush = true;
    c.isGoldShow = 1;
    c.hasShowPop = {"activity"};
    qz().GameState->putString(Const::FACKBOOK_TOKEN, "fb-token-kept");

    p.clearAccount();

    EXPECT_EQ(p.getUid(), 0);
    EXPECT_EQ(p.getName(), "");
    EXPECT_EQ(p.getMoney(), 0);
    EXPECT_EQ(p.getGold(), 0);
    // Gender goes back to 2, not to 0 like the numeric fields around it.
    EXPECT_EQ(p.getGender(), 2);
    EXPECT_EQ(p.getToken(), "");
    EXPECT_EQ(p.getVip(), 0);
    EXPECT_TRUE(p.getChatHistory().empty());
    EXPECT_TRUE(p.getActivityInfo().is_null());
    EXPECT_FALSE(p.getIsSign());
    // Kept from the previous login.
    EXPECT_EQ(p.getServerToken(), "tok+raw");
    EXPECT_EQ(p.getBackupIp(), (std::vector<std::string>{"10.0.0.2:9000"}));
    EXPECT_EQ(p.getGameList().size(), 1u);
    EXPECT_EQ(p.getIsNew(), 1);
    EXPECT_EQ(p.getNextExp(), 77);

    // The address is emptied as an optional, so "no server known" differs from an address that is
    // an empty string.
    EXPECT_FALSE(c.IP.has_value());
    EXPECT_FALSE(c.PORT.has_value());
    EXPECT_FALSE(c.NEED_AUTO_LOGIN);
    EXPECT_TRUE(c.IS_NEED_CONNECT_SERVER);
    EXPECT_FALSE(c.isGetConfig);
    EXPECT_FALSE(c.isSendPush);
    EXPECT_EQ(c.isGoldShow, 0);
    EXPECT_TRUE(c.hasShowPop.empty());
    // A guest's log-out leaves the Facebook token alone and makes no Facebook call.
    EXPECT_EQ(shell.bridge().facebookLogouts, 0);
    EXPECT_EQ(qz().GameState->getString(Const::FACKBOOK_TOKEN), "fb-token-kept");

    shell.headless().runFrames(1);
    EXPECT_NE(dynamic_cast<LoginScene*>(shell.headless().scene().get()), nullptr);
}

TEST(PlayerManager, LogOutAfterAFacebookLoginErasesTheKeptTokenAndSignsOut) {
    BootedApp shell;
    qz().Const->LOGIN_TYPE = qz().Const->FACEBOOK_LOGIN;
    qz().GameState->putString(Const::FACKBOOK_TOKEN, "fb-token");
    qz().PlayerManager->clearAccount();
    EXPECT_EQ(shell.bridge().facebookLogouts, 1);
    // The credential store and the user defaults are both asked, because a token left in either
    // one would outlive the log-out. The key itself has to be gone; storing an empty text under it
    // would not pass.
    EXPECT_FALSE(PlatformStores::credentials().lookup(Const::FACKBOOK_TOKEN).has_value());
    EXPECT_FALSE(qz().userDefault().hasKey(Const::FACKBOOK_TOKEN));
}

TEST(PlayerManager, FollowingAPlayerEntersTheTableOnlyFromTheLobbyForTheTwoGames) {
    struct Case {
        const char* from;
        int gameId;
        bool enters;
    };
    // The first three cases vary the game id from the hall, and the last two start elsewhere with
    // an id that is allowed. Both conditions must hold: 2001 from the hall stays put, and so does
    // 2000 from the login scene.
    const Case cases[] = {
        {"app.scenes.HallScene", 2000, true},
        {"app.scenes.HallScene", 12000, true},
        {"app.scenes.HallScene", 2001, false},
        {"app.module.redorevroom.RedorevRoomScene", 2000, false},
        {"app.scenes.LoginScene", 2000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.gameId));
        // A new app for each case keeps iswatch, gameId and tid of one case from leaking into the
        // next.
        BootedApp shell;
        poker().enterScene(c.from);
        shell.headless().runFrames(1);
        // Keeping this handle also keeps the old scene alive, so the later comparison cannot match
        // a new scene that happens to reuse its address.
        auto before = shell.headless().scene();
        std::string name = app().name;

        qz().PlayerManager->followToRoom(c.gameId, 88);
        shell.headless().runFrames(1);

        // Game id and table id are written even when the player stays where he is; only iswatch
        // and the scene depend on the outcome.
        EXPECT_EQ(app().gameId, c.gameId);
        EXPECT_EQ(app().tid, 88);
        EXPECT_EQ(qz().Const->iswatch, c.enters);
        if (c.enters) {
            EXPECT_EQ(app().name, "RedorevRoomScene");
        } else {
            EXPECT_EQ(shell.headless().scene(), before);
            EXPECT_EQ(app().name, name);
        }
    }
}

TEST(PlayerManager, TheRatingGateAnswersTrueTwiceADay) {
    BootedApp shell;
    auto& clock = shell.headless().clock();
    clock.setWallTime(1767268800);  // 2026-01-01 12:00 UTC
    auto& p = *qz().PlayerManager;
    // Asking is what uses up the allowance: there is no separate call to note that the prompt was
    // shown. A caller that asks merely to look spends one of the two.
    EXPECT_TRUE(p.isShowRemark());
    EXPECT_TRUE(p.isShowRemark());
    EXPECT_FALSE(p.isShowRemark());
    EXPECT_FALSE(p.isShowRemark());
    // 86400 seconds later it is noon of the next day, and two more calls are granted although the
    // day before had used up its own.
    clock.setWallTime(1767268800 + 86400);
    EXPECT_TRUE(p.isShowRemark());
    EXPECT_TRUE(p.isShowRemark());
    EXPECT_FALSE(p.isShowRemark());
}

TEST(PlayerManager, WithoutAnIconTheAvatarIsTheDefaultPictureOfTheGender) {
    BootedApp shell;
    auto& p = *qz().PlayerManager;
    // An empty icon and the literal text "NULL" both count as no icon. Gender 1 gives the man's
    // picture, while 2 and the unset value 0 both give the woman's.
    for (auto [gender, icon, picture] :
         {std::tuple{1, "", "resource/common/default_man.png"}, std::tuple{2, "NULL", "resource/common/default_woman.png"},
          std::tuple{0, "", "resource/common/default_woman.png"}}) {
        p.setGender(gender);
        p.setIcon(icon);
        std::string got;
        // For a default picture the callback runs before loadHeadImage returns, since the result
        // is read with no frame in between.
        p.loadHeadImage([&](const std::shared_ptr<engine::Sprite>& s) { got = s->getImageName(); });
        EXPECT_EQ(got, picture) << gender;
    }
    // An icon goes to the picture cache: nothing is answered while the picture is not there.
    p.setIcon("head/1.png");
    bool answered = false;
    p.loadHeadImage([&](const std::shared_ptr<engine::Sprite>&) { answered = true; });
    EXPECT_FALSE(answered);
}

TEST(PlayerManager, DeviceFactsComeFromTheBridgeOnThePhonesOnly) {
    {
        // The block ends this app before the next one boots for another platform.
        BootedApp shell("android");
        shell.bridge().initThings = R"({"imei":"IM-1","osv":"13","net":"wifi","mac":"m","version":"1.0.5","appid":"9","model":"Px"})";
        qz().PlayerManager->initInfo();
        EXPECT_EQ(qz().Const->imei, "IM-1");
        EXPECT_EQ(qz().Const->version, "1.0.5");
        EXPECT_EQ(qz().Const->model, "Px");
        shell.bridge().initThings = "not json";
        // The first call had stored "13" here. Putting in a different value shows that text which
        // cannot be decoded leaves the field alone, neither clearing nor refilling it.
        qz().Const->osv = "kept";
        qz().PlayerManager->initInfo();
        EXPECT_EQ(qz().Const->osv, "kept");
    }
    {
        BootedApp shell("linux");
        // The bridge offers a valid answer here too, so an empty imei shows that the platform
        // decides and not the lack of data.
        shell.bridge().initThings = R"({"imei":"IM-1"})";
        qz().PlayerManager->initInfo();
        EXPECT_FALSE(qz().Const->imei.has_value());
    }
}
