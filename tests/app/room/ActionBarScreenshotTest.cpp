// Screenshots of the table on the player's seen turn (the bar up, the pot, the dealer button, the
// boot) and of the side-show duel panel, drawn by the real renderer for people to look at.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "support/Screenshots.h"

using namespace rdv;

namespace {

struct RealTable {
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer;
    RedorevRoomScene* room = nullptr;

    RealTable() : renderer(testsupport::useRealRenderer(shell.headless())) {
        shell.boot();
        qz().PlayerManager->setUid(roomtest::ME);
        app().gameId = 2000;
        RoomInfo::getInstance().reset();
        poker().enterScene(roomtest::ROOM_SCENE);
        shell.headless().runFrames(1);
        room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    }
    ~RealTable() { engine::Label::setTextMeasurer(nullptr); }
    const RoomContext& ctx() { return room->getController().ctx(); }
    bool save(const char* name) {
        shell.headless().director().drawScene();
        return renderer.saveScreenshot(testsupport::screenshotFolder() + name);
    }
};

}  // namespace

TEST(ActionBarScreenshot, ASeenTurnWithThePotAndTheDealerButton) {
    RealTable t;
    ASSERT_NE(t.room, nullptr);
    RoomManager& centre = *t.ctx().roomManager;
    centre.enterRoomInfo({{"smallbet", 100}, {"dSeatId", 2}, {"totalBet", 1500}});
    RoomInfo::TableInfo info;
    info.chaalLimit = 12800;
    RoomInfo::getInstance().setTableInfo(info);
    RoomInfo::getInstance().calcMyCurRoundBetInfo(true, 100);
    RoomInfo::getInstance().setShowPermission(1);
    centre.showOperBtn({{"vsNum", 1}, {"isSeen", true}});
    centre.tipsMiddle("Side show with the next player");
    t.shell.headless().advance(0.7);
    EXPECT_TRUE(t.save("/room_action_bar_seen.png"));

    // The chaal button is yellow, the fold button red.
    const auto chaal = testsupport::pixelAt(t.renderer, 640 + 250 - 60, 56);
    EXPECT_GT(chaal.r, chaal.b);
    EXPECT_GT(chaal.g, chaal.b);
    const auto fold = testsupport::pixelAt(t.renderer, 640 - 482 - 60, 56);
    EXPECT_GT(fold.r, fold.g);
}

TEST(ActionBarScreenshot, TheDuelPanelWithItsCardsUp) {
    RealTable t;
    ASSERT_NE(t.room, nullptr);
    auto user = [](long long uid, const char* nick, Json cards) {
        return Json{{"uid", uid}, {"cards", std::move(cards)}, {"userinfo", {{"nickName", nick}, {"gender", 1}}}};
    };
    t.ctx().animManager->playVsAnim(user(roomtest::ME, "Asha", {0x1C, 0x2C, 0x3C}),
                                    user(777, "Ravi", {0x15, 0x26, 0x37}), roomtest::ME);
    t.shell.headless().advance(1.9);
    EXPECT_TRUE(t.save("/room_duel_panel.png"));
    // The own half is blue, the opponent's red.
    const auto own = testsupport::pixelAt(t.renderer, 640 - 264 + 150, 480);
    const auto oppo = testsupport::pixelAt(t.renderer, 640 + 264 - 150, 240);
    EXPECT_GT(own.b, own.r);
    EXPECT_GT(oppo.r, oppo.b);
}

TEST(ActionBarScreenshot, TheTipCaptionReadsOnTheWhiteHeart) {
    RealTable t;
    ASSERT_NE(t.room, nullptr);
    const auto& heart = t.ctx().roomManager->heart;
    const auto& caption = heart->getLabel();
    ASSERT_TRUE(caption);
    const engine::Rect box = caption->getWorldBoundingBox();
    // The heart drawn without its caption, then with it, over the caption's box.
    auto grab = [&] {
        t.shell.headless().director().drawScene();
        std::vector<testsupport::Rgb> pixels;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1)
            for (float x = box.getMinX(); x < box.getMaxX(); x += 1) pixels.push_back(testsupport::pixelAt(t.renderer, x, y));
        return pixels;
    };
    caption->setVisible(false);
    const auto bare = grab();
    caption->setVisible(true);
    const auto captioned = grab();
    auto light = [](testsupport::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto dark = [](testsupport::Rgb c) { return c.r * 299 + c.g * 587 + c.b * 114 < 90 * 1000; };
    int white = 0, markedOnWhite = 0;
    for (size_t i = 0; i < bare.size(); ++i) {
        if (!light(bare[i])) continue;
        ++white;
        markedOnWhite += dark(captioned[i]);
    }
    // The letters cross the white sign, and there they stand out in a dark edge.
    EXPECT_GT(white, 30);
    EXPECT_GT(markedOnWhite, white / 10) << white << " white pixels under the caption";
}
