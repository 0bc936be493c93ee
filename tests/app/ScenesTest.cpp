/*
 * Drives whole scenes in a headless app: entering and leaving the game table, the gold lobby, the
 * back key and the spinner's time limit. Each test boots its own app, triggers a change through a
 * scene name, a server reply, a key press or the passing of time, and then reads the outcome from
 * app(), qz() and the running scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/WidgetKit.h"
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

// Returns once the new scene is running. enterScene alone is not enough, because the switch needs
// a frame before the scene and app().name can be relied on.
void enter(BootedApp& shell, const char* module) {
    poker().enterScene(module);
    shell.headless().runFrames(1);
}

}  // namespace

TEST(RedorevRoomScene, EnteringNamesTheSceneMarksTheRoomAndEmptiesTheChat) {
    BootedApp shell;
    // A chat line and a set flag are left over on purpose, so that the clearing done on entry and
    // on leaving can be seen.
    qz().PlayerManager->insertChatMsg("old line");
    qz().PlayerManager->setIsRoomConnect(true);
    enter(shell, "app.module.redorevroom.RedorevRoomScene");
    // Three places answer the scene's name, and entering has to bring them into agreement.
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
    // The chips start at 900. A ret of 0 is needed for any effect, and a reply without ret counts
    // as a failure. Money of 0 or more replaces the chips, so 0 really empties them, while -1
    // leaves 900 but still lets the player go. Game 2000 leads back to the hall, 12000 and 10000
    // to the gold lobby.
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
        // Set before the room is entered, because the exit picks the next scene by this id.
        app().gameId = c.gameId;
        enter(shell, "app.module.redorevroom.RedorevRoomScene");
        qz().PlayerManager->setMoney(900);
        auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
        ASSERT_NE(room, nullptr);

        RoomEntryHandlers::exit(room->getController().ctx(), c.reply);
        // The chips are already updated when exit returns, whereas the scene changes only with the
        // frame run further down.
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
    // The capture begins before the app boots and before the scene is entered, so the connection
    // line written on entry is not missed.
    testsupport::LogCapture log;
    settings::DEBUG = 3;
    BootedApp shell;
    // Entry connects to the address held in Const, so both parts have to be there before the scene
    // is made.
    qz().Const->IP = "127.0.0.1";
    qz().Const->PORT = "9000";
    enter(shell, "app.scenes.GoldLobbyScene");
    EXPECT_EQ(app().name, "GoldLobbyScene");
    // The scene's node is named BaseScene although its type does not derive from BaseScene. The
    // name therefore says nothing about whether a cast to BaseScene works.
    EXPECT_EQ(dynamic_cast<BaseScene*>(shell.headless().scene().get()), nullptr);
    EXPECT_EQ(shell.headless().scene()->getName(), "BaseScene");
    EXPECT_TRUE(log.contains("connectToRoom 127.0.0.1:9000"));
}

TEST(KeypadManager, BackHidesTheSpinnerThenClosesThePopupThenLeavesTheGoldRoomList) {
    BootedApp shell;
    enter(shell, "app.scenes.GoldLobbyScene");
    auto popup = std::make_shared<Panel>(engine::Size{200, 100});
    popup->show();
    qz().ui->Loading->show();

    // One press deals with one thing only. The spinner goes first, and the popup beneath it must
    // still be open afterwards.
    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_TRUE(qz().PopupManager->isTopLevelPop());

    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    // The popup is marked as cleared at the press itself, but the manager lists it until the
    // dismiss animation has ended.
    EXPECT_TRUE(popup->isClear);
    shell.headless().advance(0.2);  // the dismiss animation
    EXPECT_FALSE(qz().PopupManager->isTopLevelPop());
    EXPECT_EQ(app().name, "GoldLobbyScene");

    // With neither spinner nor popup left, the press reaches the scene and leads to the hall.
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
    // The callback is the third argument; the two empty optionals leave the first two unset.
    qz().ui->Loading->show(std::nullopt, std::nullopt, [&] { timedOut = true; });
    ASSERT_TRUE(qz().ui->Loading->isVisible());
    // 9.9 seconds stay just under the limit and 0.2 more make 10.1, so the limit is bracketed
    // without depending on an exact frame.
    shell.headless().advance(9.9);
    EXPECT_FALSE(timedOut);
    shell.headless().advance(0.2);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
}
