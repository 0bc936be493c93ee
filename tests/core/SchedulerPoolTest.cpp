/*
 * Checks a pool of delayed and repeating calls against simulated time: nothing happens until a
 * case advances the headless app, which then runs the frames and the callbacks due in them.
 * Callbacks note what they saw in locals captured by reference, and the case compares these with
 * the expected counts and order. Several cases also ask the engine's scheduler for its timer
 * count, since a timer may be gone from the pool and yet be left running there. Callbacks that
 * throw report to the engine's error handler, which the fixture redirects into a list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/util/SchedulerPool.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"
#include "engine/Scheduler.h"
#include "support/HeadlessApp.h"

using namespace rdv;
using testsupport::HeadlessApp;

namespace {

struct SchedulerPoolTest : ::testing::Test {
    HeadlessApp app;
    std::vector<std::string> errors;
    void SetUp() override {
        app.runScene();
        engine::setErrorHandler([this](const std::string& m, const std::string&) { errors.push_back(m); });
    }
    // The handler captures the fixture, so it has to be taken out before the error list is
    // destroyed.
    void TearDown() override { engine::setErrorHandler(nullptr); }
};

}  // namespace

TEST_F(SchedulerPoolTest, DelayCallRunsOnceAfterItsDelayHavingLeftThePool) {
    SchedulerPool pool;
    int calls = 0;
    bool inPoolWhenCalled = true;
    // The lambda refers to id while id is still being initialised. That works because the call
    // comes in a later frame, when delayCall has returned and id holds its value.
    int id = pool.delayCall(
        [&](SchedulerPool& p) {
            ++calls;
            inPoolWhenCalled = p.has(id);
        },
        1.0f);
    app.advance(0.9);
    EXPECT_EQ(calls, 0);
    // 0.9 + 0.2 = 1.1 passes the delay of 1.0 with a margin on both sides, so the rounding of
    // frame steps cannot tip the result.
    app.advance(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(inPoolWhenCalled);
    app.advance(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(SchedulerPoolTest, LoopCallRepeatsUntilItsCallbackReturnsFalse) {
    SchedulerPool pool;
    int calls = 0;
    int seenId = 0;
    int id = pool.loopCall(
        [&](SchedulerPool&, int loopId) {
            seenId = loopId;
            return ++calls < 5;  // true four times, then false
        },
        0.5f);
    // The five ticks need about 2.5 seconds; the time left over shows that returning false really
    // ended the loop.
    app.advance(10);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(seenId, id);
    EXPECT_FALSE(pool.has(id));
    EXPECT_EQ(engine::Director::getInstance()->getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerPoolTest, LoopThatClearsItsOwnIdEndsWithoutASecondCancellation) {
    SchedulerPool pool;
    int calls = 0;
    // Its delay of 100 lies far beyond the one second advanced below, so it can vanish only by a
    // wrong cancellation.
    int other = pool.delayCall([](SchedulerPool&) {}, 100);
    pool.loopCall(
        [&](SchedulerPool& p, int id) {
            ++calls;
            // The loop cancels itself and then returns false, which asks for its end again. The
            // second request must find nothing to cancel.
            p.clear(id);
            return false;
        },
        0.1f);
    app.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pool.has(other));  // only its own timer went
}

TEST_F(SchedulerPoolTest, IntervalZeroTicksEveryFrame) {
    SchedulerPool pool;
    int calls = 0;
    // The bound of 1000 is out of reach in ten frames, so the 10 counted below are the frames
    // themselves.
    pool.loopCall([&](SchedulerPool&, int) { return ++calls < 1000; }, 0);
    app.runFrames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerPoolTest, IdsAreNeverReusedAlsoAfterClearAll) {
    SchedulerPool pool;
    int a = pool.delayCall(nullptr, 1);
    int b = pool.loopCall(nullptr, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Numbering goes on after a clear: 1 and 2 are cancelled, the next id is 3, and once that call
    // has fallen due the next is 4. An old id kept by a caller therefore cannot hit a newer timer.
    pool.clearAll();
    EXPECT_EQ(pool.delayCall(nullptr, 1), 3);
    app.advance(2);
    EXPECT_EQ(pool.delayCall(nullptr, 1), 4);
}

TEST_F(SchedulerPoolTest, ClearOfAFinishedOrUnknownIdChangesNothing) {
    SchedulerPool pool;
    int done = 0, later = 0;
    int first = pool.delayCall([&](SchedulerPool&) { ++done; }, 0.1f);
    app.advance(0.5);
    int second = pool.delayCall([&](SchedulerPool&) { ++later; }, 0.5f);
    // The first call is done and the second still pending, so a clear that touched more than its
    // own id would leave later at 0.
    pool.clear(first);
    pool.clear(999);
    app.advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(pool.has(second));
}

TEST_F(SchedulerPoolTest, ClearAllFromInsideACallbackCancelsTheRestOfThePool) {
    SchedulerPool pool;
    SchedulerPool otherPool;
    std::vector<std::string> calls;
    pool.delayCall(
        [&](SchedulerPool& p) {
            calls.push_back("first");
            p.clearAll();
            // The pool stays usable after clearAll. This call falls due at about 1.5, behind the
            // other pool's 1.2, which gives the order expected below.
            p.delayCall([&](SchedulerPool&) { calls.push_back("made after clearAll"); }, 0.5f);
        },
        1);
    // Has the same delay as the call that clears the pool, so it is cancelled in the very frame in
    // which it would have run.
    pool.delayCall([&](SchedulerPool&) { calls.push_back("due in the same frame"); }, 1);
    pool.loopCall([&](SchedulerPool&, int) { calls.push_back("loop"); return true; }, 2);
    otherPool.delayCall([&](SchedulerPool&) { calls.push_back("other pool"); }, 1.2f);
    app.advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other pool", "made after clearAll"}));
}

TEST_F(SchedulerPoolTest, PoolDestroyedByItsOwnCallbackStopsCleanly) {
    auto pool = std::make_unique<SchedulerPool>();
    int calls = 0;
    pool->loopCall(
        [&](SchedulerPool&, int) {
            ++calls;
            // Destroys the pool while its callback is still running. The reference passed in is
            // dead from here on, so the callback may do no more than return.
            pool.reset();  // the owner goes away from inside its timer
            return false;
        },
        0.5f);
    // Would fall due at 2, long after the first tick at 0.5 has destroyed the pool; if it still
    // ran, calls would be 2.
    pool->delayCall([&](SchedulerPool&) { ++calls; }, 2);
    app.advance(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerPoolTest, ErrorInACallbackGoesToTheHandlerAndALoopKeepsTicking) {
    SchedulerPool pool;
    int loops = 0;
    int delayed = pool.delayCall([](SchedulerPool&) { throw std::runtime_error("delay failed"); }, 0.5f);
    int loop = pool.loopCall(
        [&](SchedulerPool&, int) -> bool {
            // The first tick throws and so returns no value, which must not count as false. Tick 2
            // returns 2 < 3, true; tick 3 returns false and ends the loop.
            if (++loops == 1) throw std::runtime_error("loop failed");
            return loops < 3;
        },
        0.5f);
    app.advance(5);
    // Both calls first fall due at 0.5, and their errors arrive in the order in which the calls
    // were made.
    EXPECT_EQ(errors, (std::vector<std::string>{"delay failed", "loop failed"}));
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(pool.has(delayed));
    EXPECT_FALSE(pool.has(loop));
}
