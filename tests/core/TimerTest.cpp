#include <gtest/gtest.h>

#include <vector>

#include "core/util/Timer.h"
#include "support/HeadlessApp.h"

using namespace rdv;
using testsupport::HeadlessApp;

namespace {

struct TimerTest : ::testing::Test {
    HeadlessApp app;
    void SetUp() override { app.runScene(); }
    void TearDown() override { Timer::killAll(); }
};

}  // namespace

TEST_F(TimerTest, RunCountLimitsTheCalls) {
    struct Case {
        std::optional<int> runCount;
        int calls;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}, {std::nullopt, 10}};
    for (auto c : cases) {
        int calls = 0;
        int id = Timer::start([&](float, const Json&, int) { ++calls; }, 1, c.runCount);
        app.advance(10.01);
        EXPECT_EQ(calls, c.calls) << c.runCount.value_or(99);
        Timer::kill(id);
    }
}

TEST_F(TimerTest, CallbackGetsTheDataAndItsOwnId) {
    Json seenData;
    int seenId = 0;
    int id = Timer::start(
        [&](float, const Json& data, int timerId) {
            seenData = data;
            seenId = timerId;
        },
        0.5f, 1, {{"seat", 3}});
    app.advance(1);
    EXPECT_EQ(seenData["seat"], 3);
    EXPECT_EQ(seenId, id);
    EXPECT_FALSE(Timer::isRunning(id));
}

TEST_F(TimerTest, RunOnceCallsOnTheNextFrame) {
    int calls = 0;
    Timer::runOnce([&](float, const Json&, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    app.runFrames(1);
    EXPECT_EQ(calls, 1);
    app.runFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, KillAndKillAllStopTimersAlsoFromInsideACallback) {
    int a = 0, b = 0;
    int first = Timer::start([&](float, const Json&, int) { ++a; }, 1);
    Timer::start(
        [&](float, const Json&, int) {
            if (++b == 2) Timer::killAll();
        },
        1);
    app.advance(1.01);
    Timer::kill(first);
    app.advance(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}
