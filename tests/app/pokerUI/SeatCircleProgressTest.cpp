/*
 * Runs SeatCircleProgress on a headless app, whose clock moves only when a test moves it, and
 * checks how the elapsed share of a turn becomes a percentage, a stage, a colour and callbacks.
 * Most tests start a turn through RingFixture::startTurn, step time with advance or runFrames,
 * then read the ring's timer and the recorded callback times. Those times count from the last
 * startTurn, so a countdown started directly on the ring leaves the old zero point in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/pokerUI/SeatCircleProgress.h"
#include "support/HeadlessApp.h"

using rdv::SeatCircleProgress;
using Stage = SeatCircleProgress::Stage;
using testsupport::HeadlessApp;

namespace {

// A ring on a running scene, recording when each callback ran (seconds since the start).
struct RingFixture {
    // The app comes first because the scene is made from it while the members are initialised in
    // order; it is also destroyed last, after the ring and the scene.
    HeadlessApp app;
    std::shared_ptr<engine::Scene> scene = app.runScene();
    std::shared_ptr<SeatCircleProgress> ring = SeatCircleProgress::create(1.2f);
    double start = 0;
    std::vector<double> finished, shaken, clicked;

    RingFixture() {
        scene->addChild(ring);
        // The callbacks capture this, so a fixture has to stay where it was built: a copy would
        // still record into the original.
        ring->setFinishCallback([this] { finished.push_back(elapsed()); });
        ring->setShakeCallback([this] { shaken.push_back(elapsed()); });
        ring->setClickTableCallback([this] { clicked.push_back(elapsed()); });
    }
    double elapsed() { return app.clock().now() - start; }
    void startTurn(float seconds) {
        start = app.clock().now();
        ring->startCountDown(seconds);
    }
    engine::Color3B colour() const { return ring->getProgressTimer()->getColor(); }
    bool shown() const { return ring->getProgressTimer()->isVisible(); }
};

constexpr double FRAME = HeadlessApp::FRAME;

}  // namespace

TEST(SeatCircleProgress, ATenSecondTurnChangesColourCallsBackAndEndsGreenAndHidden) {
    RingFixture f;
    EXPECT_FALSE(f.shown());
    EXPECT_FLOAT_EQ(f.ring->getProgressTimer()->getScale(), 1.2f);
    f.startTurn(10);
    EXPECT_TRUE(f.shown());
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);

    // In a turn of 10 s, 3.3 s is 33 percent. The checks stand one frame before and one frame
    // after that point, which pins the change to yellow to within a frame.
    f.app.advance(3.3 - FRAME);
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_NEAR(f.ring->getProgressTimer()->getPercentage(), 33, 0.3);
    f.app.advance(2 * FRAME);
    EXPECT_EQ(f.ring->getStage(), Stage::YELLOW);
    // The tint to yellow takes 1.4 s from green.
    f.app.advance(0.7);
    // Halfway through the tint the red channel has to lie strictly between its two bounds, so a
    // colour that jumped straight to the end would fail.
    engine::Color3B half = f.colour();
    EXPECT_GT(half.r, 75);
    EXPECT_LT(half.r, 255);
    // 0.7 + 0.8 = 1.5 s is just past the 1.4 s tint, so the colour can be compared exactly.
    f.app.advance(0.8);
    EXPECT_EQ(f.colour(), SeatCircleProgress::YELLOW_COLOR);

    // Going by elapsed() rather than a fixed step keeps the frames added above from piling up. It
    // lands one frame after 6.5 s, at 65 percent of the turn.
    f.app.advance(6.5 - f.elapsed() + FRAME);
    EXPECT_EQ(f.ring->getStage(), Stage::RED);
    f.app.advance(2.1);
    EXPECT_EQ(f.colour(), SeatCircleProgress::RED_COLOR);
    EXPECT_TRUE(f.finished.empty());

    f.app.advance(10 - f.elapsed() + FRAME);
    ASSERT_EQ(f.finished.size(), 1u);
    // The end is noticed on a frame, so it can come up to a frame after 10 s.
    EXPECT_NEAR(f.finished[0], 10, 1.5 * FRAME);
    EXPECT_FALSE(f.shown());
    // A finished ring rests in GREEN; NONE is the stage of a ring that has not run yet, as the
    // last test shows.
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);
    EXPECT_FALSE(f.ring->isCounting());

    // The click-table callback runs on every frame of 5.0 s to before 5.5 s, the shake callback on
    // every frame from 7.5 s to the end.
    ASSERT_FALSE(f.clicked.empty());
    // The small allowance absorbs rounding in a time that is a sum of many frames. The counts
    // below may be off by 2 for the frames that fall on either edge of the window.
    EXPECT_GE(f.clicked.front(), 5.0 - 1e-6);
    EXPECT_LT(f.clicked.back(), 5.5);
    EXPECT_NEAR(static_cast<double>(f.clicked.size()), 0.5 / FRAME, 2);
    ASSERT_FALSE(f.shaken.empty());
    EXPECT_GE(f.shaken.front(), 7.5 - 1e-6);
    EXPECT_LT(f.shaken.back(), 10);
    EXPECT_NEAR(static_cast<double>(f.shaken.size()), 2.5 / FRAME, 2);

    // Idle afterwards: no more calls.
    f.app.advance(2);
    EXPECT_EQ(f.finished.size(), 1u);
}

// 1 s in front and 20 s away make 21 s, well over the 10 s turn. Coming back does not call the
// callback by itself; the first frame does, and only once.
TEST(SeatCircleProgress, TimeSpentInTheBackgroundCountsAndEndsTheTurnOnTheFirstFrameBack) {
    RingFixture f;
    f.startTurn(10);
    f.app.advance(1);
    f.app.director().applicationDidEnterBackground();
    f.app.clock().advance(20);  // no frames while away
    f.app.director().applicationWillEnterForeground();
    EXPECT_TRUE(f.finished.empty());
    f.app.runFrames(1);
    EXPECT_EQ(f.finished.size(), 1u);
    EXPECT_FALSE(f.shown());
}

// An idle ring calls the finish callback too, so code that stops a ring as a precaution has to
// expect the call. The count goes to 1 for the idle stop and to 2 for the stop at 7 s, which is 70
// percent and therefore red.
TEST(SeatCircleProgress, StoppingEndsAtOnceAndCallsTheFinishCallbackEvenWhenIdle) {
    RingFixture f;
    f.ring->stopCountDown();
    EXPECT_EQ(f.finished.size(), 1u);

    f.startTurn(10);
    f.app.advance(7);
    ASSERT_EQ(f.ring->getStage(), Stage::RED);
    f.ring->stopCountDown();
    EXPECT_EQ(f.finished.size(), 2u);
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_FLOAT_EQ(f.ring->getProgressTimer()->getPercentage(), 0);
    // The tint to red that was under way is over too.
    f.app.advance(1);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);
    EXPECT_EQ(f.finished.size(), 2u);

    // The callback stays set until it is replaced; none clears it.
    f.ring->setFinishCallback(nullptr);
    f.ring->stopCountDown();
    EXPECT_EQ(f.finished.size(), 2u);
}

// A zero length behaves differently by state: an idle ring stays hidden and calls nothing, while a
// running one goes back to green at once but finishes only on the next frame.
TEST(SeatCircleProgress, AZeroTurnShowsNothingAndEndsARunningTurnAtTheNextFrame) {
    RingFixture f;
    f.startTurn(0);
    f.app.advance(1);
    EXPECT_FALSE(f.shown());
    EXPECT_TRUE(f.finished.empty());

    f.startTurn(10);
    f.app.advance(4);
    // Called on the ring itself, so start still holds the beginning of the 10 s turn; only the
    // number of calls is checked here.
    f.ring->startCountDown(0);
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_TRUE(f.finished.empty());
    f.app.runFrames(1);
    EXPECT_EQ(f.finished.size(), 1u);
    EXPECT_FALSE(f.shown());
}

// 4 s of 10 is 40 percent, which is yellow with its tint still under way. After the restart 1 s of
// 5 is 20 percent, and the colour being exactly green shows that the old tint no longer runs. The
// single finish call belongs to the second turn; the replaced one never reports.
TEST(SeatCircleProgress, StartingAgainBeginsFromNowWithTheNewLength) {
    RingFixture f;
    f.startTurn(10);
    f.app.advance(4);
    ASSERT_EQ(f.ring->getStage(), Stage::YELLOW);
    f.startTurn(5);
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);
    f.app.advance(1);
    EXPECT_NEAR(f.ring->getProgressTimer()->getPercentage(), 20, 0.5);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);
    f.app.advance(4 + FRAME);
    EXPECT_EQ(f.finished.size(), 1u);
}

// Without a countdown, setProgress picks the stage from the percentage alone: 70 is red and 10 is
// green. Entering green also puts its own colour back over one given to setColor.
TEST(SeatCircleProgress, ProgressSetsTheStageAndColourSetsOnlyTheColour) {
    RingFixture f;
    EXPECT_EQ(f.ring->getStage(), Stage::NONE);
    f.ring->setProgress(70);
    EXPECT_EQ(f.ring->getStage(), Stage::RED);
    f.ring->setColor({1, 2, 3});
    EXPECT_EQ(f.colour(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(f.ring->getStage(), Stage::RED);
    f.ring->setProgress(10);
    EXPECT_EQ(f.ring->getStage(), Stage::GREEN);
    EXPECT_EQ(f.colour(), SeatCircleProgress::GREEN_COLOR);
    // The scale goes to the timer inside, as the one given to create does, and the ring node
    // itself stays at 1.
    f.ring->setScale(0.5f);
    EXPECT_FLOAT_EQ(f.ring->getProgressTimer()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(f.ring->getScaleX(), 1);
}
