// The lobby as a player meets it against the local peer: a guest login lands in the lobby, which
// connects and logs in on the game server, takes the server's switches and configuration, runs
// the login popup queue and, on a tap on a level card, asks for a table and enters it. And a
// screenshot of the lobby with its level chooser (build/<preset>/screenshots/lobby.png).
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/net/GameSocket.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/CommonPopup.h"
#include "app/scenes/HallScene.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "support/LobbyBridge.h"
#include "support/LoginPeerFixture.h"
#include "support/NetworkWait.h"
#include "support/Screenshots.h"
#include "testpeer/http/LobbyCommands.h"

using namespace rdv;
using testpeer::HttpPeer;
using testpeer::LobbyCommands;
using P = SocketProtocol;

namespace {

std::vector<Json> gameRequests(const testpeer::GameServer& server, int cmd) {
    std::vector<Json> out;
    for (auto& r : server.received())
        if (r["cmd"] == cmd) out.push_back(r);
    return out;
}

std::string topPopupName() {
    const auto& popups = qz().PopupManager->getPopups();
    return popups.empty() ? "" : popups.back().popup->getName();
}

}  // namespace

TEST(LobbyRoad, AGuestLandsInTheLobbyAndReachesATableThroughALevelCard) {
    testsupport::LoginPeerFixture f({.bootNow = false});
    LobbyCommands::install(f.http);
    Json config = LobbyCommands::configLoadInfo();
    config["pop"] = Json::array({{{"name", "notice"}, {"param", {{"content", "Welcome to the tables!"}}}},
                                 {{"name", "firstPay"}}});
    f.http.setReply("Config-load", HttpPeer::Reply::json({{"ret", 0}, {"info", config}}));
    f.game.answerLoginAndHeartBeat();
    f.game.onRequest(P::CLI_GET_TABLEID, [](testpeer::GameServer& s, const Json& r) {
        s.send(P::SVR_GET_TABLE,
               {{"ret", 0}, {"tid", 31}, {"gameId", r["gameId"]}, {"level", r["level"]}, {"ip", "127.0.0.1"}, {"port", 1}});
    });
    f.boot();
    ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
    ASSERT_TRUE(f.waitForLobby());
    auto& headless = f.shell.headless();

    // The lobby logs in on the game server of the login reply.
    ASSERT_TRUE(f.waitUntil([&] { return qz().socket.GameSocket->isConnected() && !gameRequests(f.game, P::CLI_LOGIN).empty(); }));
    EXPECT_EQ(gameRequests(f.game, P::CLI_LOGIN).front()["uid"], qz().PlayerManager->getUid());
    // The switches and the configuration reach Const.
    ASSERT_TRUE(f.waitUntil([] { return qz().Const->isGetConfig && qz().Const->gameShareTimes == 2; }));
    const auto& c = *qz().Const;
    EXPECT_TRUE(c.isShowGradeWin);
    EXPECT_TRUE(c.isActivity);
    EXPECT_TRUE(c.isFirstPay);
    EXPECT_EQ(c.isGoldShow, 1);
    EXPECT_DOUBLE_EQ(c.SERVICE_FEE_PERCENT, 0.02);
    EXPECT_EQ(c.SHOP, 1);
    ASSERT_TRUE(f.waitUntil([] { return !qz().GameState->getString(Const::KEY_ROOM_LIST_INFO).empty(); }));

    // The queue: the notice, then the first-purchase offer, each after the other closes.
    ASSERT_TRUE(f.waitUntil([] { return topPopupName() == "CommonPopup"; }));
    EXPECT_EQ(headless.labelText("message"), "Welcome to the tables!");
    headless.advance(0.4);
    ASSERT_TRUE(headless.tap("oneBtn"));
    headless.advance(0.4);
    ASSERT_EQ(topPopupName(), "FirstPay");
    // The offer loads behind the spinner, which holds the back key while it shows.
    ASSERT_TRUE(f.waitUntil([] { return !qz().ui->Loading->isVisible(); }));
    headless.pressBack();
    headless.advance(0.4);
    EXPECT_EQ(topPopupName(), "");
    // A guest's first login makes a new account, whose queue ends without the launch routing.
    EXPECT_EQ(qz().PlayerManager->getIsCreate(), 1);
    EXPECT_EQ(c.hasShowPop, (std::vector<std::string>{"notice", "firstPay"}));

    // A tap on the middle card asks for a table of that level and the answer enters it.
    qz().PlayerManager->setMoney(50000);
    ASSERT_TRUE(headless.tap("hallItemBtn2"));
    ASSERT_TRUE(f.waitUntil([] { return app().name == "RedorevRoomScene"; }));
    auto request = gameRequests(f.game, P::CLI_GET_TABLEID);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0]["gameId"], 2000);
    EXPECT_EQ(request[0]["level"], 2002);
    EXPECT_EQ(app().tid, 31);
}

TEST(LobbyRoad, ScreenshotOfTheLobbyWithItsLevelChooser) {
    HttpPeer peer;
    LobbyCommands::install(peer);
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    auto lobby = std::make_shared<testsupport::LobbyScript>();
    testsupport::bootWithLobbyBridge(shell, lobby);
    poker().HttpService->setDefaultURL(peer.apiUrl());
    auto& player = *qz().PlayerManager;
    player.setUid(1001);
    player.setName("Guest 1001");
    player.setMoney(1234567);
    player.setGender(1);
    qz().GameState->putBool(Const::KEY_FIRST_TO_HALL, true);
    poker().enterScene("app.scenes.HallScene");
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [] {
        return poker().HttpService->getPendingCount() == 0 && qz().Const->isGetConfig;
    }));
    auto* hall = dynamic_cast<HallScene*>(shell.headless().scene().get());
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->lobbyLayer()->hallItemBtn().size(), 3u);
    shell.headless().advance(1.5);  // the intro has ended
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/lobby.png"));
    // The middle card's blue-red stands left of the centre, the gold tile's yellow at its right.
    testsupport::Rgb card = testsupport::pixelAt(renderer, 640 - 155, 360 - 80 + 150);
    testsupport::Rgb tile = testsupport::pixelAt(renderer, 640 + 461 - 100, 360 - 80 - 100);
    EXPECT_GT(card.r, card.b) << "the second card is red";
    EXPECT_GT(tile.r + tile.g, 2 * tile.b) << "the live gold tile";
    engine::Label::setTextMeasurer(nullptr);
}
