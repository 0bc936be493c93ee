/*
 * Checks the room scene as the player meets it: its layers and buttons, the change-table mask, the
 * questions asked before leaving, what is released on closing, and two rendered pictures. Most
 * tests tap, press back or push an event, advance engine time until popups have settled, then read
 * labels and shared state. A leave request is recognised by Const->lastGameId taking the room's
 * game id, so tests put it back to 0 before the next attempt. RedorevConst::isMeInGames is set by
 * hand to stand for a hand in play, without dealing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/pokerUI/NumberImage.h"
#include "app/popup/CommonPopup.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/Screenshots.h"
#include "app/manager/PopupManager.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/common/Const.h"

using namespace rdv;
using roomtest::RoomFixture;

namespace {

// Time given to a dialog to open or close before its text is read or its button tapped, with two
// frames to spare so that frame rounding cannot cut it short.
constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;

std::vector<std::string> childNames(const engine::Node& node) {
    std::vector<std::string> names;
    for (const auto& child : node.getChildren()) names.push_back(child->getName());
    return names;
}

// Asks the shared cache only, so the answer turns false once the sheet holding the frame has been
// released.
bool hasFrame(const char* name) {
    return engine::Director::getInstance()->getSpriteFrameCache().getSpriteFrameByName(name) != nullptr;
}

}  // namespace

TEST(RedorevRoomScene, TheFeltButtonsAndFiveLayersLieUnderTheChangeTableMask) {
    struct Case {
        int gameId;
        std::string market;
    };
    const Case cases[] = {{2000, std::string(ResTable::Common_room_market)},
                          {12000, RedorevRoomScene::GOLD_MARKET}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameId);
        RoomFixture f(c.gameId);
        RedorevRoomScene& room = *f.room;
        auto felt = std::dynamic_pointer_cast<engine::Sprite>(room.getChildren().at(1));
        ASSERT_TRUE(felt) << "the felt comes first after the back key's layer";
        EXPECT_EQ(felt->getImageName(), RedorevRes::room_bg) << "chip and gold tables lie on the same felt";

        std::vector<std::string> names = childNames(room);
        const std::vector<std::string> drawingOrder = {"menuBtn",  "infoBtn",  "marketBtn",  "chatBtn",
                                                       "faceBtn",  "seatNode", "roomNode",   "buttonNode",
                                                       "batchNode", "animNode", "chgTableMask"};
        // Only the last eleven names are compared, so the back key's layer and the felt in front
        // of them do not matter. The mask has to be the last, or a layer after it would be drawn
        // over it.
        std::vector<std::string> tail(names.end() - static_cast<long>(drawingOrder.size()), names.end());
        EXPECT_EQ(tail, drawingOrder);

        EXPECT_EQ(room.marketBtn->getNormalFile(), c.market);
        EXPECT_FALSE(room.faceBtn->isVisible());
        EXPECT_FALSE(room.chgTableMask->isVisible());
        EXPECT_EQ(room.chgTableMask->getLocalZOrder(), RedorevRoomScene::CHG_TABLE_MASK_Z);
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        // With the layer at the middle of the screen, seat positions are offsets from that point:
        // (0, -184) below is centred horizontally, 184 units off the middle.
        EXPECT_EQ(room.nodes.seatNode->getPosition(), (engine::Vec2{screen.width / 2, screen.height / 2}));
        // The seat views stand on the seat layer at the spots of their server seats.
        ASSERT_EQ(room.nodes.seatNode->getChildrenCount(), 5u);
        EXPECT_EQ(room.nodes.seatNode->getChildren()[2]->getPosition(), (engine::Vec2{0, -184}));
    }
}

TEST(RedorevRoomScene, TheMarketButtonOfAChipTableOpensTheShop) {
    RoomFixture f(2000);
    ASSERT_TRUE(f.shell.headless().tap("marketBtn"));
    f.shell.headless().advance(0.3);
    const auto& popups = qz().PopupManager->getPopups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back().popup->getName(), "MallPopup");
}

TEST(RedorevRoomScene, ATapOnTheChangeTableMaskTakesItAwayWhileTheRequestStaysPending) {
    RoomFixture f;
    f.room->requestChangeTable();
    EXPECT_TRUE(f.room->chgTableMask->isVisible());
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    EXPECT_EQ(f.shell.headless().labelText("chgTableTip"), poker().LangUtil->getText("REDOREV", "WAIT_FOR_CHGTABLE"));

    // The tap hides the mask and the loading sign but withdraws nothing, so the room must still
    // cope with a reply that arrives when neither is showing.
    ASSERT_TRUE(f.shell.headless().tap("chgTableMask"));
    EXPECT_FALSE(f.room->chgTableMask->isVisible());
    EXPECT_FALSE(qz().ui->Loading->isVisible());

    // The reply still comes, and a refusal is told as usual.
    f.handle(roomtest::packet(SocketProtocol::SVR_REDOREV_CHG_TABLE, {{"ret", 5}}));
    ASSERT_TRUE(qz().TopTipManager->current());
    EXPECT_EQ(qz().TopTipManager->current()->text, poker().LangUtil->getText("REDOREV", "CHANGE_TABLE_FAIL"));
}

TEST(RedorevRoomScene, ClosingTheRoomCancelsItsOwnTimersLeavesTheSharedPoolAloneAndReleasesItsSheets) {
    RoomFixture f;
    // The frames must be there at the start; otherwise the checks after closing would pass for
    // sheets that were never loaded.
    EXPECT_TRUE(hasFrame("roomchip_chip.png"));
    EXPECT_TRUE(hasFrame("type_5.png"));
    EXPECT_TRUE(hasFrame("redorev_deyes_1.png"));
    EXPECT_TRUE(hasFrame("hilo_heart_1.png"));
    bool roomFired = false;
    bool otherFired = false;
    f.ctx().timers->delayCall([&](SchedulerPool&) { roomFired = true; }, 1);
    // Taken before the test adds its own call, so the later count of one more means that the
    // result packet put nothing on the shared pool.
    const std::size_t shared = qz().SchedulerPool->size();
    qz().SchedulerPool->delayCall([&](SchedulerPool&) { otherFired = true; }, 1);
    // A hand's delayed steps go on the room's timers, never on the shared pool.
    f.handle(roomtest::packet(SocketProtocol::SVR_REDOREV_GAME_OVER, {{"betAll", 0}, {"users", Json::array()}}));
    EXPECT_EQ(qz().SchedulerPool->size(), shared + 1);

    poker().enterScene("app.scenes.HallScene");
    // Three seconds is well past both one-second delays, so a call that has not fired by now was
    // cancelled and is not merely pending.
    f.shell.headless().advance(3);
    EXPECT_FALSE(roomFired) << "the room's timers go with the room, the dispatch loop among them";
    EXPECT_TRUE(otherFired) << "another component's call on the shared pool is its own";
    EXPECT_FALSE(hasFrame("roomchip_chip.png"));
    EXPECT_FALSE(hasFrame("type_5.png"));
    EXPECT_FALSE(hasFrame("redorev_deyes_1.png"));
    EXPECT_FALSE(hasFrame("hilo_heart_1.png"));
}

TEST(RedorevRoomScene, AServerGoingDownSendsThePlayerToTheLobbyAlsoOnceTheRoomHasClosed) {
    RoomFixture f(12000);
    // The stop message shows its tip at once but moves the player only after a delay, which leaves
    // time for the leave reply below to close the room first.
    f.handle(roomtest::packet(SocketProtocol::SVR_STOP, {{"ret", 0}}));
    ASSERT_TRUE(qz().TopTipManager->current());
    EXPECT_EQ(qz().TopTipManager->current()->text, poker().LangUtil->getText("COMMON", "SERVER_STOP"));
    // The leave reply comes first and takes the player to the gold-room list.
    f.handle(roomtest::packet(SocketProtocol::SVR_REDOREV_EXIT_ROOM, {{"ret", 0}, {"money", 0}, {"gold", 0}}));
    f.shell.headless().runFrames(1);
    EXPECT_EQ(app().name, "GoldLobbyScene");
    // The move to the lobby has to outlive the room. Put on the room's own timers it would be
    // cancelled with them, and the player would stay at the gold-room list.
    f.shell.headless().advance(2);
    EXPECT_EQ(app().name, "HallScene");
}

TEST(RedorevRoomScene, LeavingAsksFirstOnlyWhileThePlayerPlaysAHand) {
    RoomFixture f(12000);
    PushCenter::pushEvent(qz().eventNames.EXIT_ROOM);
    EXPECT_EQ(qz().Const->lastGameId, 12000) << "out of a hand the leave goes at once";
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());

    qz().Const->lastGameId = 0;
    RedorevConst::isMeInGames = true;
    PushCenter::pushEvent(qz().eventNames.EXIT_ROOM);
    f.shell.headless().advance(SHOWN);
    // Still 0 while the question is open: the leave waits for the answer, and twoBtn2 is the
    // button that confirms it.
    EXPECT_EQ(qz().Const->lastGameId, 0);
    EXPECT_EQ(f.shell.headless().labelText("message"), poker().LangUtil->getText("REDOREV", "EXITTIPS"));
    ASSERT_TRUE(f.shell.headless().tap("twoBtn2"));
    f.shell.headless().advance(SHOWN);
    EXPECT_EQ(qz().Const->lastGameId, 12000);
}

TEST(RedorevRoomScene, TheBackKeyAsksWithItsOwnTextWhileThePlayerPlaysAHand) {
    RoomFixture f(12000);
    auto& app = f.shell.headless();
    qz().Const->lastGameId = 0;
    RedorevConst::isMeInGames = true;
    app.pressBack();
    app.advance(SHOWN);
    // The key's question has its own text, EXIT_ROOM_TIP, while the EXIT_ROOM event asks with
    // EXITTIPS.
    EXPECT_EQ(app.labelText("message"), poker().LangUtil->getText("REDOREV", "EXIT_ROOM_TIP"));
    app.pressBack();
    app.advance(SHOWN);
    EXPECT_TRUE(qz().PopupManager->getPopups().empty()) << "the next press closes the question";
    EXPECT_EQ(qz().Const->lastGameId, 0) << "and the player stays";

    // The second press only closed the question, so this third one has to open it anew before it
    // can be confirmed.
    app.pressBack();
    app.advance(SHOWN);
    ASSERT_TRUE(app.tap("twoBtn2"));
    app.advance(SHOWN);
    EXPECT_EQ(qz().Const->lastGameId, 12000);

    qz().Const->lastGameId = 0;
    RedorevConst::isMeInGames = false;
    app.pressBack();
    // No time is advanced after the press, so the leave must go out within the key's own handling.
    EXPECT_EQ(qz().Const->lastGameId, 12000) << "out of a hand the key leaves at once";
}

TEST(RedorevRoomScene, WinAndLossAmountsSkipCharactersTheirGlyphsLack) {
    RoomFixture f;
    struct Case {
        const NumberImage::GlyphMap* map;
        const char* text;
        std::size_t glyphs;
    };
    // Each drawn character is one child. "+1,200" has six characters but gives 5, as the first map
    // lacks the comma, while "+1.5k" is drawn whole. The second map has a minus but no plus, so
    // "-300" gives 4 and "+300" only 3.
    const Case cases[] = {
        {&RedorevConst::chipNumberPath1(), "+1,200", 5},
        {&RedorevConst::chipNumberPath1(), "+1.5k", 5},
        {&RedorevConst::chipNumberPath2(), "-300", 4},
        {&RedorevConst::chipNumberPath2(), "+300", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto number = NumberImage::create(*c.map);
        number->setNumber(c.text);
        EXPECT_EQ(number->getChildrenCount(), c.glyphs);
    }
}

TEST(RedorevRoomScene, ScreenshotsOfAnEmptyChipTableAndGoldTable) {
    for (int gameId : {2000, 12000}) {
        SCOPED_TRACE(gameId);
        testsupport::BootedApp shell("linux", false);
        // The real renderer is put in before boot, so that the app starts up with it.
        engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
        shell.boot();
        // The game id must be set before the scene is entered, since the room is built for the
        // game it finds there.
        app().gameId = gameId;
        poker().enterScene(roomtest::ROOM_SCENE);
        shell.headless().runFrames(1);
        auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
        ASSERT_NE(room, nullptr);
        if (gameId == 12000) room->showChgTableMask();
        // Draws the scene as it now stands, mask included, so that the screenshot and the pixels
        // read below show the same picture.
        shell.headless().director().drawScene();
        const std::string name = gameId == 2000 ? "/room_chip_table.png" : "/room_gold_table_changing.png";
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + name));

        // The felt's green fills the middle; the bottom bar is dark.
        testsupport::Rgb felt = testsupport::pixelAt(renderer, 300, 360);
        testsupport::Rgb bar = testsupport::pixelAt(renderer, 640, 20);
        if (gameId == 2000) {
            EXPECT_GT(felt.g, felt.r);
            EXPECT_GT(felt.g, bar.g);
        } else {
            // The mask darkens the felt rather than hiding it, so this run checks for a green
            // below 107 of 255 instead of comparing colours.
            EXPECT_LT(felt.g, 0x6b) << "the change-table mask dims the felt";
        }
        // The measurer is a static setting of Label and would outlast this run's shell; clearing
        // it keeps it from reaching the next run or a later test.
        engine::Label::setTextMeasurer(nullptr);
    }
}
