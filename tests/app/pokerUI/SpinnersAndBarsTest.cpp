/*
 * Checks the waiting displays, which belong to the WidgetKit and are shown and hidden over the
 * running scene, and the two bar widgets, which the tests create directly. The waiting tests move
 * the headless clock across the 10 s limit and look up the nodes by name in the scene. The bar
 * tests need no time: they set a value and read the size, visibility or timer settings that
 * follow.
 */
#include <gtest/gtest.h>

#include "app/common/Audio.h"
#include "app/common/Res.h"
#include "app/pokerUI/Progress.h"
#include "app/pokerUI/ProgressBar.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

constexpr double FRAME = testsupport::HeadlessApp::FRAME;

// The ui reference points into the fixture, so the fixture has to be declared before it and live
// as long.
struct Spinners {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene();
    WidgetKit& ui = *f.ui;
};

}  // namespace

// The first show would time out at 10 s and the second, made at 5 s, at 15 s. One frame past 10 s
// the spinner still stands and neither callback has run; at 15 s only the second one does, and
// both nodes leave the scene.
TEST(Loading, ASecondShowReplacesTheFirstAndItsTimeOut) {
    Spinners s;
    int first = 0, second = 0;
    s.ui.Loading->show(std::nullopt, std::nullopt, [&] { ++first; });
    s.f.app.advance(5);
    s.ui.Loading->show(std::nullopt, std::nullopt, [&] { ++second; });
    s.f.app.advance(5 + FRAME);
    EXPECT_TRUE(s.ui.Loading->isVisible()) << "10 s after the first show";
    EXPECT_EQ(first, 0);
    s.f.app.advance(5);
    EXPECT_FALSE(s.ui.Loading->isVisible()) << "15 s after the first show";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(s.scene->findByName("LoadingSpinner"), nullptr);
    EXPECT_EQ(s.scene->findByName("LoadingLayer"), nullptr);
}

TEST(Loading, HideWithNothingShownDoesNothingAndAHiddenSpinnerNeverTimesOut) {
    Spinners s;
    s.ui.Loading->hide();
    EXPECT_FALSE(s.ui.Loading->isVisible());
    int timeouts = 0;
    s.ui.Loading->show(std::nullopt, std::nullopt, [&] { ++timeouts; });
    EXPECT_TRUE(s.ui.Loading->isVisible());
    s.ui.Loading->cancel();
    EXPECT_FALSE(s.ui.Loading->isVisible());
    // 11 s is past the 10 s limit, so a timer left running by cancel would show up here.
    s.f.app.advance(11);
    EXPECT_EQ(timeouts, 0);
}

TEST(Loading, StandsAtTheGivenPlaceAboveThePopupsAndTurns) {
    Spinners s;
    s.ui.Loading->show(700.f);
    auto spinner = s.scene->findByName("LoadingSpinner");
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(700, 360)) << "the left-out y is the centre's";
    EXPECT_EQ(spinner->getLocalZOrder(), Loading::Z_ORDER);
    EXPECT_EQ(s.scene->findByName("LoadingLayer")->getLocalZOrder(), 0);
    // Half of the 1.5 s turn, hence 180 degrees.
    s.f.app.advance(0.75 + FRAME);
    EXPECT_NEAR(spinner->getRotation(), 180, 1) << "a turn every 1.5 s";
}

// The first tap reaches both the button and the loading layer above it. The second, at (900, 600),
// misses the button, which is 100 x 60 around (200, 200), so the taps stay at 1 while the layer
// clicks again. Neither tap takes the spinner away.
TEST(Loading, TouchesPassThroughToWhatLiesBeneath) {
    Spinners s;
    int taps = 0;
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.sound = 1;
    o.callback = [&](UIButton&) { ++taps; };
    auto under = UIButton::create(o);
    under->setScale9Enabled(true);
    under->setContentSize({100, 60});
    under->setPosition(200, 200);
    s.scene->addChild(under);
    s.ui.Loading->show();
    s.f.app.runFrames(1);
    s.f.tap(*under);
    EXPECT_EQ(taps, 1);
    s.f.app.tapAt({900, 600});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(s.f.played(AudioTable::Effects.CLICK_BUTTON), 2) << "the layer's own click, on each press";
    EXPECT_TRUE(s.ui.Loading->isVisible());
}

TEST(Loading, GoesWithItsScene) {
    Spinners s;
    s.ui.Loading->show();
    // Gives up the test's own hold on the scene, which would otherwise keep the old scene alive
    // through the change.
    s.scene.reset();
    s.f.changeScene("LoginScene");
    EXPECT_FALSE(s.ui.Loading->isVisible());
}

TEST(LoadingPanel, CallsItsCallbackAtTenSecondsUnlessHiddenBefore) {
    Spinners s;
    int calls = 0;
    s.ui.LoadingPanel->show(true, [&] { ++calls; });
    auto layer = s.scene->findByName("LoadingPanel");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getChildren().back()->getPosition(), engine::Vec2(640 + 365, 360 + 134));
    s.f.app.advance(3);
    s.ui.LoadingPanel->hide();
    EXPECT_FALSE(s.ui.LoadingPanel->isVisible());
    // 13 s after the show, past its limit, so hiding at 3 s must have cancelled the call.
    s.f.app.advance(10);
    EXPECT_EQ(calls, 0);

    s.ui.LoadingPanel->show(true, [&] {
        ++calls;
        EXPECT_TRUE(s.ui.LoadingPanel->isVisible()) << "the callback runs before the panel hides";
    });
    // One frame short of the limit nothing has been called; two frames later the call has come
    // exactly once.
    s.f.app.advance(10 - FRAME);
    EXPECT_EQ(calls, 0);
    s.f.app.advance(2 * FRAME);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.ui.LoadingPanel->isVisible());
}

// A percentage set before show is not kept: the label starts empty, not at 40%. Setting one after
// hide does not bring the display back.
TEST(LoginProgress, ShowsThePercentOnlyWhileShown) {
    Spinners s;
    s.ui.LoginProgress->setPercent(40);
    s.ui.LoginProgress->show();
    EXPECT_EQ(s.f.app.labelText("LoginProgressPercent"), "");
    s.ui.LoginProgress->setPercent(12.5);
    EXPECT_EQ(s.f.app.labelText("LoginProgressPercent"), "12.5%");
    auto label = s.scene->findByName("LoginProgressPercent");
    // Beside the login screen's guest button, on its left (the hot-update screen test checks it
    // lies clear of the title and the buttons).
    EXPECT_EQ(label->getPosition(), engine::Vec2(640 - 20, 360 + 40));
    s.ui.LoginProgress->hide();
    s.ui.LoginProgress->setPercent(90);
    EXPECT_FALSE(s.ui.LoginProgress->isVisible());
    s.f.app.advance(30);
    EXPECT_FALSE(s.ui.LoginProgress->isVisible());
}

// The text carries at most 14 significant digits without trailing zeros, as the printf format
// %.14g gives. A third of 100 thus has 2 digits before the point and 12 after it, and two thirds
// is rounded up in the last one.
TEST(LoginProgress, PercentTexts) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{0, "0%"}, Case{100, "100%"}, Case{12.5, "12.5%"}, Case{100.0 / 3, "33.333333333333%"},
                   Case{2.0 / 3 * 100, "66.666666666667%"}})
        EXPECT_EQ(LoginProgress::percentText(c.value), c.text) << c.value;
}

// The fill starts 3 in from the left and may grow to 210 - 2 x 3 = 204, which leaves the same
// margin on the right. It is 8 high and never narrower than 10.
TEST(ProgressBar, FillKeepsItsMarginsAndMinimumWidth) {
    UiKitFixture f;
    auto bar = ProgressBar::create("image/common/progress_bg_2.png", "image/common/progress_2.png", {210, 14, 10, 8});
    EXPECT_FLOAT_EQ(bar->fill()->getPositionX(), 3);
    EXPECT_FLOAT_EQ(bar->maxFillWidth(), 204);
    EXPECT_TRUE(bar->fill()->isVisible()) << "shown at its minimum width before the first value";
    struct Case {
        double value;
        float width;
        bool visible;
    };
    // 0.02 x 204 is about 4, so the width is raised to the minimum of 10; 0.5 gives 102, and 1.5
    // is held at 204. Zero and below keep the width of 10 but hide the fill, since a bar at its
    // minimum would look like some progress.
    for (Case c : {Case{0.02, 10, true}, Case{0.5, 102, true}, Case{1.5, 204, true}, Case{-1, 10, false},
                   Case{0, 10, false}}) {
        bar->setValue(c.value);
        EXPECT_FLOAT_EQ(bar->fill()->getContentSize().width, c.width) << c.value;
        EXPECT_FLOAT_EQ(bar->fill()->getContentSize().height, 8);
        EXPECT_EQ(bar->fill()->isVisible(), c.visible) << c.value;
    }
}

// The midpoint is the edge that stays put while the bar grows, and the rate tells which axis
// grows: left to right holds x at 0 and changes only the width. CIRCUL is a BAR timer as well,
// growing on both axes from the top centre. A new bar starts full, at 100.
TEST(Progress, GrowsFromTheChosenEdgeAndClampsThePercent) {
    UiKitFixture f;
    struct Case {
        int direction;
        engine::Vec2 midpoint, rate;
    };
    for (Case c : {Case{Progress::LEFT_TO_RIGHT, {0, 0.5f}, {1, 0}}, Case{Progress::RIGHT_TO_LEFT, {1, 0.5f}, {1, 0}},
                   Case{Progress::TOP_TO_BOTTOM, {0.5f, 1}, {0, 1}}, Case{Progress::BOTTOM_TO_TOP, {0.5f, 0}, {0, 1}},
                   Case{Progress::CIRCUL, {0.5f, 1}, {1, 1}}}) {
        auto p = Progress::create("image/common/progress_img2.png", c.direction);
        EXPECT_EQ(p->timer()->getType(), engine::ProgressTimer::Type::BAR);
        EXPECT_EQ(p->timer()->getMidpoint(), c.midpoint) << c.direction;
        EXPECT_EQ(p->timer()->getBarChangeRate(), c.rate) << c.direction;
        EXPECT_FLOAT_EQ(p->timer()->getPercentage(), 100);
    }
    auto p = Progress::create("image/common/progress_img2.png", Progress::LEFT_TO_RIGHT);
    p->setProgress(150);
    EXPECT_FLOAT_EQ(p->timer()->getPercentage(), 100);
    p->setProgress(-5);
    EXPECT_FLOAT_EQ(p->timer()->getPercentage(), 0);
    // opacity returns the widget for chaining and sets the value on the timer, which is the node
    // that draws the picture.
    EXPECT_EQ(&p->opacity(128), p.get());
    EXPECT_EQ(p->timer()->getOpacity(), 128);
}
