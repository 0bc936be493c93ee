/*
 * Checks when Scheduler timers fire, how they are cancelled and what happens when a callback
 * throws. Each test runs a scene in a HeadlessApp, schedules lambdas that count their calls under
 * an owner tag, and then moves the app's clock and frames by hand, so nothing depends on real
 * time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ErrorHandler.h"
#include "engine/Scheduler.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// Collects what reaches the global error handler during a test.
struct ErrorSink {
    // The two lists grow together: the message and the trace at one index belong to the same
    // error.
    std::vector<std::string> messages;
    std::vector<std::string> traces;
    ErrorSink() {
        // The handler keeps a pointer to this object, so the sink must stay where it was made
        // until its destructor has cleared the handler.
        setErrorHandler([this](const std::string& m, const std::string& t) {
            messages.push_back(m);
            traces.push_back(t);
        });
    }
    ~ErrorSink() { setErrorHandler({}); }
};

}  // namespace

TEST(Scheduler, TimerFiresAtFirstFrameAtOrAfterDue) {
    HeadlessApp app;
    app.runScene();
    int calls = 0;
    app.director().getScheduler().scheduleOnce([&](float) { ++calls; }, this, 0.5f);
    app.advance(0.49);
    EXPECT_EQ(calls, 0);
    // Brings the total to 0.51 s, just past the due time of 0.5 s.
    app.advance(0.02);
    EXPECT_EQ(calls, 1);
    app.advance(2);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, RepeatCountAndIntervalZeroEveryFrame) {
    HeadlessApp app;
    app.runScene();
    auto& s = app.director().getScheduler();
    int repeated = 0, everyFrame = 0;
    s.schedule([&](float) { ++repeated; }, this, 0.1f, 2);  // three calls in all
    TimerId frameTimer = s.schedule([&](float) { ++everyFrame; }, this, 0);
    app.runFrames(10);
    EXPECT_EQ(everyFrame, 10);
    // Ten intervals of 0.1 s fit into this second, so the total of three comes from the repeat
    // count and not from lack of time.
    app.advance(1);
    EXPECT_EQ(repeated, 3);
    s.unschedule(frameTimer);
    int before = everyFrame;
    app.runFrames(3);
    EXPECT_EQ(everyFrame, before);
}

TEST(Scheduler, TimerCancelledFromAnotherCallbackNeverFires) {
    HeadlessApp app;
    app.runScene();
    auto& s = app.director().getScheduler();
    bool victimFired = false;
    TimerId victim = 0;
    // Both fall due in the same frame; the first one cancels the second.
    s.scheduleOnce([&](float) { s.unschedule(victim); }, this, 0.1f);
    // The id is known only after the first timer has been scheduled. That works because its lambda
    // captures victim by reference and does not run before advance.
    victim = s.scheduleOnce([&](float) { victimFired = true; }, this, 0.1f);
    app.advance(0.5);
    EXPECT_FALSE(victimFired);

    // The same through the owner tag.
    int owner2 = 0;
    bool ownerTimerFired = false;
    s.scheduleOnce([&](float) { s.unscheduleAllForOwner(&owner2); }, this, 0.1f);
    s.schedule([&](float) { ownerTimerFired = true; }, &owner2, 0.1f);
    app.advance(1);
    EXPECT_FALSE(ownerTimerFired);
}

TEST(Scheduler, TimerAddedDuringCallbackWaitsForNextFrame) {
    HeadlessApp app;
    app.runScene();
    auto& s = app.director().getScheduler();
    int inner = 0;
    // The inner timer has interval 0 and repeat count 0, so it is due at once and fires a single
    // time. Only the rule that new timers wait keeps it out of the current frame.
    s.scheduleOnce([&](float) { s.schedule([&](float) { ++inner; }, this, 0, 0); }, this, 0.1f);
    app.advance(0.1);
    EXPECT_EQ(inner, 0);
    app.runFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST(Scheduler, ExceptionReachesHandlerAndTheLoopGoesOn) {
    // Declared before the app so that it is destroyed after it, and the handler stays in place
    // while the app shuts down.
    ErrorSink sink;
    HeadlessApp app;
    app.runScene();
    auto& s = app.director().getScheduler();
    int ticks = 0, later = 0;
    s.schedule(
        [&](float) {
            ++ticks;
            throw Error("tick failed");
        },
        this, 1.0f);
    s.scheduleOnce([](float) { throw std::runtime_error("once failed"); }, this, 1.0f);
    s.scheduleOnce([&](float) { ++later; }, this, 1.0f);
    app.advance(3.01);
    EXPECT_EQ(ticks, 3);  // the repeating timer kept its schedule
    EXPECT_EQ(later, 1);  // a timer behind the failing ones still fired
    // Three errors come from the repeating timer at 1, 2 and 3 s and one from the single timer at
    // 1 s. Index 1 is that std::runtime_error, so exceptions other than engine::Error must come
    // with a trace too.
    ASSERT_EQ(sink.messages.size(), 4u);
    EXPECT_EQ(sink.messages[0], "tick failed");
    EXPECT_FALSE(sink.traces[0].empty());
    EXPECT_FALSE(sink.traces[1].empty());
}

TEST(Scheduler, LateFrameFiresOnceNotOncePerMissedInterval) {
    HeadlessApp app;
    app.runScene();
    int ticks = 0;
    app.director().getScheduler().schedule([&](float) { ++ticks; }, this, 1.0f);
    // Moves the clock without running a frame, so ten intervals pass before the loop looks at the
    // timer. The second mainLoop would raise the count to 2 if missed calls were paid back one per
    // frame.
    app.clock().advance(10);
    app.director().mainLoop();
    app.director().mainLoop();
    EXPECT_EQ(ticks, 1);
    app.advance(1.0);
    EXPECT_EQ(ticks, 2);
}
