/*
 * Moves a headless app's clock and reads where the top tip bar is, what its label says and how
 * many tips wait. A tip that arrives while another plays is queued, and the next one starts once
 * the bar is out of sight. One tip takes 0.3 s to slide in, 3 s at rest plus any scrolling time,
 * and 0.3 s to slide out, so a short text lasts 3.6 s; the waits in the tests are built from these
 * parts.
 */
#include <gtest/gtest.h>

#include "app/manager/TopTipManager.h"
#include "app/support/UiKitFixture.h"
#include "engine/Director.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// Motion advances by frames, so waits are lengthened or cut by a few of them to land clearly on
// one side of a change.
constexpr double FRAME = testsupport::HeadlessApp::FRAME;
// The bar's centre when it rests against the top edge, and when it is out of sight above it.
constexpr float SHOWN_Y = 720 - 28;
constexpr float AWAY_Y = 720 + 28;

// The fixture has to stay the first member: the scene is run from it and the manager reference is
// bound to it, in declaration order.
struct Tips {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene();
    TopTipManager& tm = *f.tips;

    // The label can still hold a text after the bar has left the scene, so the parent decides
    // whether anything counts as shown.
    std::string onScreen() const {
        auto c = tm.getContainer();
        return c && c->getParent() ? tm.label()->getString() : "";
    }
    float barY() const { return tm.getContainer()->getPositionY(); }
};

}  // namespace

TEST(TopTipManager, TwoTipsSlideInAndOutInTurn) {
    Tips t;
    t.tm.showTopTip("Saved");
    t.tm.showTopTip("Sent");
    EXPECT_EQ(t.tm.getContainer()->getParent(), t.scene.get());
    EXPECT_EQ(t.tm.getContainer()->getLocalZOrder(), TopTipManager::Z_ORDER);
    EXPECT_FLOAT_EQ(t.barY(), AWAY_Y);
    EXPECT_EQ(t.tm.waitingCount(), 1u);
    t.f.app.advance(0.3 + 2 * FRAME);
    EXPECT_FLOAT_EQ(t.barY(), SHOWN_Y) << "slid down until its top touches the edge";
    EXPECT_EQ(t.onScreen(), "Saved");

    // Brings the total to 3.3 s less one frame, the last moment at rest. The next wait ends at
    // 3.45 s, halfway through the slide out, and the one after it at 3.6 s plus two frames, when
    // the second tip has begun.
    t.f.app.advance(3.3 - (0.3 + 2 * FRAME) - FRAME);
    EXPECT_FLOAT_EQ(t.barY(), SHOWN_Y) << "stays 3 s";
    t.f.app.advance(0.15 + FRAME);
    EXPECT_GT(t.barY(), SHOWN_Y) << "sliding out";
    EXPECT_EQ(t.onScreen(), "Saved");
    t.f.app.advance(0.15 + 2 * FRAME);
    EXPECT_EQ(t.onScreen(), "Sent") << "the next tip starts as soon as the bar is out";
    EXPECT_LT(t.barY(), AWAY_Y + 0.01f);
    EXPECT_EQ(t.tm.waitingCount(), 0u);

    t.f.app.advance(3.6 + 4 * FRAME);
    EXPECT_FALSE(t.tm.getContainer()->getParent());
    EXPECT_FALSE(t.tm.isPlaying());
}

TEST(TopTipManager, ATextAlreadyWaitingIsNotQueuedAgain) {
    Tips t;
    t.tm.showTopTip("Busy");
    for (int i = 0; i < 5; ++i) t.tm.showTopTip("No network");
    EXPECT_EQ(t.tm.waitingCount(), 1u);
    t.tm.showTopTip(TopTip{"No network", nullptr, 0});
    EXPECT_EQ(t.tm.waitingCount(), 2u) << "a record is queued without the check";
    // Empties the queue but leaves "Busy" playing, so the text can be queued afresh and follows
    // when "Busy" has run its 3.6 s.
    t.tm.clearTips();
    t.tm.showTopTip("No network");
    t.f.app.advance(3.6 + 4 * FRAME);
    EXPECT_EQ(t.onScreen(), "No network");
    t.tm.showTopTip("No network");
    EXPECT_EQ(t.tm.waitingCount(), 1u) << "the tip on screen is not compared";
}

TEST(TopTipManager, ClearingTipsLetsTheCurrentOneFinishAndNothingFollows) {
    Tips t;
    t.tm.showTopTip("One");
    t.tm.showTopTip("Two");
    t.f.app.advance(1);
    t.tm.clearTips();
    EXPECT_EQ(t.onScreen(), "One");
    t.f.app.advance(3);
    EXPECT_FALSE(t.tm.isPlaying());
    EXPECT_EQ(t.onScreen(), "");
}

TEST(TopTipManager, ALongTextRestsScrollsAndRestsBeforeTheBarLeaves) {
    Tips t;
    // The text area is the bar (1280 - 382 wide) less 16 on each side.
    const float area = 1280 - 382 - 32;
    std::string text(80, 'w');
    t.tm.showTopTip(text);
    float w = t.tm.label()->getContentSize().width;
    ASSERT_GT(w, area);
    float scroll = (w - area) / TopTipManager::LABEL_ROLL_VELOCITY;
    // X is measured from the bar's centre and the label is placed by its own centre. For a text
    // 1000 wide and an area of 866, it starts at -449 + 16 + 500 = 67, scrolls 134 and ends at
    // -67, where its right edge is at 433, 16 short of the bar's end.
    float startX = -(1280 - 382) / 2.f + 16 + w / 2;
    EXPECT_FLOAT_EQ(t.tm.label()->getPositionX(), startX) << "left edge at the text area's left edge";

    t.f.app.advance(1.4);
    EXPECT_FLOAT_EQ(t.tm.label()->getPositionX(), startX) << "rests 1.5 s";
    t.f.app.advance(0.1 + scroll + 2 * FRAME);
    EXPECT_NEAR(t.tm.label()->getPositionX(), startX - (w - area), 0.01) << "right edge at the area's right edge";
    t.f.app.advance(3.3 + scroll - (1.5 + scroll + 2 * FRAME) - FRAME);
    EXPECT_FLOAT_EQ(t.barY(), SHOWN_Y) << "rests again until 0.3 + 3 + scroll time";
    t.f.app.advance(0.1 + FRAME);
    EXPECT_GT(t.barY(), SHOWN_Y);
    EXPECT_FLOAT_EQ(t.tm.stayTime(w, false), 3 + scroll);
}

TEST(TopTipManager, AShortTextIsCentredOnTheBar) {
    Tips t;
    t.tm.showTopTip("Hi");
    EXPECT_FLOAT_EQ(t.tm.label()->getPositionX(), 0);
    EXPECT_EQ(t.tm.label()->getTextColor(), engine::Color4B(255, 255, 255, 255));
}

TEST(TopTipManager, APictureTipNarrowsTheTextAndTheOrangeKindIsOrange) {
    Tips t;
    auto icon = engine::Node::create();
    icon->setContentSize({56, 56});
    std::weak_ptr<engine::Node> weakIcon = icon;
    t.tm.showTopTip(TopTip{"Gift received", icon, TopTipManager::ORANGE_MESSAGE});
    // With the test's own reference gone, the tip alone must keep the picture alive. The locked
    // copy is dropped later for the same reason, or the last check could not see the release.
    icon.reset();
    auto held = weakIcon.lock();
    ASSERT_TRUE(held) << "held while its tip shows";
    EXPECT_EQ(held->getParent(), t.tm.getContainer().get());
    EXPECT_FLOAT_EQ(held->getPositionX(), -(1280 - 382) / 2.f + 44);
    EXPECT_EQ(t.tm.label()->getTextColor(), engine::Color4B(255, 174, 112, 255));
    held.reset();
    t.f.app.advance(4);
    EXPECT_TRUE(weakIcon.expired()) << "released when its tip is over";
}

// The interrupted tip is not resumed. The manager still counts as playing during the pause of one
// second, which is why "Third" joins "Second" in the queue instead of starting at once.
TEST(TopTipManager, ASceneChangeDropsTheTipAndTheNextStartsASecondLater) {
    Tips t;
    t.tm.showTopTip("First");
    t.tm.showTopTip("Second");
    t.f.app.advance(1);
    auto next = t.f.changeScene("LoginScene");
    EXPECT_FALSE(t.tm.getContainer()->getParent());
    EXPECT_TRUE(t.tm.isPlaying());
    t.tm.showTopTip("Third");
    EXPECT_EQ(t.tm.waitingCount(), 2u) << "arrivals meanwhile wait";
    t.f.app.advance(0.9);
    EXPECT_FALSE(t.tm.getContainer()->getParent());
    t.f.app.advance(0.1 + FRAME);
    EXPECT_EQ(t.tm.getContainer()->getParent(), next.get());
    EXPECT_EQ(t.onScreen(), "Second");
    t.f.app.advance(3.6 + 4 * FRAME);
    EXPECT_EQ(t.onScreen(), "Third");
}

TEST(TopTipManager, WorksAtEveryScreenShape) {
    for (float w : {960.f, 1680.f}) {
        UiKitFixture f(w, 720);
        f.runScene();
        f.tips->showTopTip("Shape");
        // Past the slide in of 0.3 s, so the bar is at rest.
        f.app.advance(0.4);
        // At the design's centre: 640 on the 4:3 screen, which shows the whole 1280 wide design.
        EXPECT_FLOAT_EQ(f.tips->getContainer()->getPositionX(), f.app.director().getWinSize().width / 2);
        EXPECT_FLOAT_EQ(f.tips->stayTime(0, false), 3);
    }
}
