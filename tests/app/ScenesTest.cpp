#include <gtest/gtest.h>

#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/module/hall/GameListManager.h"
#include "app/module/hall/HallController.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/RoomEntryHandlers.h"
#include "app/pokerUI/Panel.h"
#include "app/scenes/GoldLobbyScene.h"
#include "app/scenes/HallScene.h"
#include "core/AppHooks.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "engine/EventDispatcher.h"
#include "support/BootedApp.h"
#include "support/LogCapture.h"

using namespace rdv;
using testsupport::BootedApp;

namespace {

void enter(BootedApp& shell, const char* module) {
    poker().enterScene(module);
    shell.headless().runFrames(1);
}

}  // namespace

TEST(HallScene, FirstEntryAfterTheLoginConnectsToTheHallAddress) {
    testsupport::LogCapture log;
    settings::DEBUG = 3;
    BootedApp shell;
    qz().PlayerManager->setHallIP("10.0.0.1:9000");
    qz().Const->ipindex = 3;
    enter(shell, "app.scenes.HallScene");

    EXPECT_EQ(app().name, "HallScene");
    EXPECT_EQ(app().gameId, 0);
    EXPECT_FALSE(qz().Const->IS_NEED_CONNECT_SERVER);
    EXPECT_EQ(qz().Const->IP, "10.0.0.1");
    EXPECT_EQ(qz().Const->PORT, "9000");
    EXPECT_EQ(qz().Const->ipindex, 1);
    EXPECT_TRUE(log.contains("connectToRoom 10.0.0.1:9000"));

    // Later entries of the same login do not connect again.
    qz().Const->IP.reset();
    enter(shell, "app.scenes.HallScene");
    EXPECT_FALSE(qz().Const->IP.has_value());
}

TEST(HallScene, AnAddressThatIsNotHostAndPortConnectsNowhere) {
    for (const char* hall : {"", "10.0.0.1", "10.0.0.1:9000:7"}) {
        SCOPED_TRACE(hall);
        BootedApp shell;
        qz().PlayerManager->setHallIP(hall);
        enter(shell, "app.scenes.HallScene");
        EXPECT_FALSE(qz().Const->IS_NEED_CONNECT_SERVER);
        EXPECT_FALSE(qz().Const->IP.has_value());
    }
}

TEST(RedorevRoomScene, EnteringNamesTheSceneMarksTheRoomAndEmptiesTheChat) {
    BootedApp shell;
    qz().PlayerManager->insertChatMsg("old line");
    qz().PlayerManager->setIsRoomConnect(true);
    enter(shell, "app.module.redorevroom.RedorevRoomScene");
    EXPECT_EQ(app().name, "RedorevRoomScene");
    EXPECT_EQ(AppHooks::sceneName(), "RedorevRoomScene");
    EXPECT_EQ(BaseScene::getSceneName(), "RedorevRoomScene");
    EXPECT_TRUE(qz().Const->hasEnterRoom);
    EXPECT_TRUE(qz().PlayerManager->getChatHistory().empty());
    EXPECT_NE(shell.headless().find("KeypadLayer"), nullptr);
    // Leaving the room clears the reconnect flag.
    enter(shell, "app.scenes.HallScene");
    EXPECT_FALSE(qz().PlayerManager->getIsRoomConnect());
}

TEST(RoomEntryHandlers, TheExitReplyTakesTheChipsAndLeavesByTheGamesKind) {
    struct Case {
        int gameId;
        Json reply;
        long long chips;
        const char* nextScene;  // null: nothing happens
    };
    const Case cases[] = {
        {2000, {{"ret", 0}, {"money", 300}, {"gold", 0}}, 300, "HallScene"},
        {12000, {{"ret", 0}, {"money", 0}, {"gold", 5}}, 0, "GoldLobbyScene"},
        {10000, {{"ret", 0}, {"money", -1}}, 900, "GoldLobbyScene"},
        {2000, {{"ret", 1}, {"money", 300}}, 900, nullptr},
        {2000, {{"money", 300}}, 900, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(json::encode(c.reply) + " in game " + std::to_string(c.gameId));
        BootedApp shell;
        app().gameId = c.gameId;
        enter(shell, "app.module.redorevroom.RedorevRoomScene");
        qz().PlayerManager->setMoney(900);
        auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
        ASSERT_NE(room, nullptr);

        RoomEntryHandlers::exit(room->getController().ctx(), c.reply);
        EXPECT_EQ(qz().PlayerManager->getMoney(), c.chips);
        if (!c.nextScene) {
            EXPECT_EQ(app().name, "RedorevRoomScene");
            continue;
        }
        shell.headless().runFrames(1);
        EXPECT_EQ(app().name, c.nextScene);
    }
}

TEST(GoldLobbyScene, IsAPlainSceneThatReopensTheConnectionOnEntry) {
    testsupport::LogCapture log;
    settings::DEBUG = 3;
    BootedApp shell;
    qz().Const->IP = "10.0.0.1";
    qz().Const->PORT = "9000";
    enter(shell, "app.scenes.GoldLobbyScene");
    EXPECT_EQ(app().name, "GoldLobbyScene");
    EXPECT_EQ(dynamic_cast<BaseScene*>(shell.headless().scene().get()), nullptr);
    EXPECT_EQ(shell.headless().scene()->getName(), "BaseScene");
    EXPECT_TRUE(log.contains("connectToRoom 10.0.0.1:9000"));
}

TEST(KeypadManager, BackHidesTheSpinnerThenClosesThePopupThenLeavesTheGoldRoomList) {
    BootedApp shell;
    enter(shell, "app.scenes.GoldLobbyScene");
    auto popup = std::make_shared<Panel>(engine::Size{200, 100});
    popup->show();
    qz().ui->Loading->show();

    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_TRUE(qz().PopupManager->isTopLevelPop());

    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    EXPECT_TRUE(popup->isClear);
    shell.headless().advance(0.2);  // the dismiss animation
    EXPECT_FALSE(qz().PopupManager->isTopLevelPop());
    EXPECT_EQ(app().name, "GoldLobbyScene");

    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    shell.headless().runFrames(1);
    EXPECT_EQ(app().name, "HallScene");
    // The release of the key and the menu key do nothing.
    shell.headless().pressBack();
    shell.headless().pressMenu();
    EXPECT_EQ(app().name, "HallScene");
}

TEST(Loading, TimesOutAfterTenSecondsAndCallsBack) {
    BootedApp shell;
    bool timedOut = false;
    qz().ui->Loading->show(std::nullopt, std::nullopt, [&] { timedOut = true; });
    ASSERT_TRUE(qz().ui->Loading->isVisible());
    shell.headless().advance(9.9);
    EXPECT_FALSE(timedOut);
    shell.headless().advance(0.2);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
}

namespace {

struct QuickStart : ::testing::Test {
    BootedApp shell;
    testsupport::LogCapture log;

    QuickStart() {
        settings::DEBUG = 3;
        qz().Const->IP = "10.0.0.1";
        qz().Const->PORT = "9000";
        enter(shell, "app.scenes.HallScene");
        log.lines.clear();
    }

    // Rows as arrays indexed through the map, as the backend sends them.
    void storeRoomList(Json rows2000, Json rows12000) {
        Json info = {{"list", {{"2000", rows2000}, {"12000", rows12000}}},
                     {"map", {{"level", 1}, {"least_take", 2}, {"quick_range", 3}, {"open", 4}}}};
        qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(info));
    }
    GameListManager& games() {
        return *dynamic_cast<HallScene&>(*shell.headless().scene()).getController().ctx().gameListManager;
    }
};

}  // namespace

TEST_F(QuickStart, TheChipGameTakesItsFirstLevelWhenTheChipsReachItsMinimum) {
    storeRoomList(Json::array({{2001, 1000, {0, -1}, 1}, {2002, 5000, {0, -1}, 1}}), Json::array());
    qz().PlayerManager->setMoney(999);
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, {{"roomId", 2000}});
    ASSERT_TRUE(qz().TopTipManager->current());
    EXPECT_EQ(qz().TopTipManager->current()->text, poker().LangUtil->getText("REDOREV", "LESS_MONEY"));
    EXPECT_EQ(app().gameId, 2000);
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_2000"), 1);

    // Exactly the minimum is enough; the connection is down, so it is reopened instead.
    qz().PlayerManager->setMoney(1000);
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, {{"roomId", "2000"}});
    EXPECT_EQ(qz().TopTipManager->getQueue().size(), 0u) << "no second tip";
    EXPECT_TRUE(log.contains("connectToRoom 10.0.0.1:9000"));
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_2000"), 2);
}

TEST_F(QuickStart, EventsWithoutAKnownGameDoNothing) {
    storeRoomList(Json::array({{2001, 0, {0, -1}, 1}}), Json::array());
    for (Json event : {Json::object(), Json{{"roomId", 10000}}, Json{{"roomId", "x"}}})
        PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, event);
    EXPECT_FALSE(log.contains("connectToRoom"));
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_10000"), 0);
}

TEST_F(QuickStart, WithoutAStoredRoomListOnlyTheGameIsChosen) {
    qz().PlayerManager->setMoney(1000000);
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, {{"roomId", 12000}});
    EXPECT_EQ(app().gameId, 12000);
    EXPECT_FALSE(log.contains("connectToRoom"));
}

TEST_F(QuickStart, TheGoldGamePicksTheLastOpenLevelWhoseBandHoldsTheGold) {
    Json rows = Json::array({{12001, 0, {0, 100}, 1}, {12002, 100, {100, 500}, 1}, {12003, 500, {500, -1}, 1}});
    storeRoomList(Json::array(), rows);
    app().gameId = 12000;
    games().eventToEnterRoom({{"roomId", 12000}});  // takes the map
    for (auto [gold, row] : {std::pair{300, 2}, std::pair{500, 2}, std::pair{501, 3}, std::pair{0, 1}, std::pair{100, 1}}) {
        qz().PlayerManager->setGold(gold);
        EXPECT_EQ(games().getQuickStartId(rows), row) << gold;
    }
    // A closed level is passed over for the next lower one.
    Json closed = Json::array({{12001, 0, {0, 100}, 1}, {12002, 100, {100, -1}, 1}, {12003, 500, {500, -1}, 0}});
    qz().PlayerManager->setGold(900);
    EXPECT_EQ(games().getQuickStartId(closed), 2);
    EXPECT_EQ(games().getQuickStartId(Json::array()), 1);
}

TEST_F(QuickStart, LeavingTheLobbyDropsTheListener) {
    storeRoomList(Json::array({{2001, 0, {0, -1}, 1}}), Json::array());
    enter(shell, "app.scenes.LoginScene");
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, {{"roomId", 2000}});
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_2000"), 0);
    EXPECT_EQ(PushCenter::listenerCount(EventNameTable::EVT_ENTER_ROOM), 0u);
}
