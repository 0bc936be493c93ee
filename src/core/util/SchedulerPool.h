#pragma once
// A timer owner that hands out ids. Its timers run on the engine's global scheduler under the pool
// as owner tag, so they belong to no scene and clearAll cancels them in one call. Ids count up from
// 1 and are never reused within a pool, also not after clearAll: a stale id kept by a caller can
// never cancel somebody else's newer timer.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/Scheduler.h"

namespace rdv {

class SchedulerPool {
public:
    // Extra arguments of a call are whatever the callback captures.
    using DelayCallback = std::function<void(SchedulerPool& pool)>;
    // Returning true keeps the loop going; false ends it.
    using LoopCallback = std::function<bool(SchedulerPool& pool, int id)>;

    SchedulerPool();
    // An owner that goes away takes its timers with it.
    ~SchedulerPool();
    SchedulerPool(const SchedulerPool&) = delete;
    SchedulerPool& operator=(const SchedulerPool&) = delete;

    // Once, after `delay` seconds: the id leaves the pool, then the callback runs.
    int delayCall(DelayCallback callback, float delay);
    // Every `interval` seconds (0: every frame) until the callback returns false or the id is
    // cleared. A pool given no callback ticks on until it is cleared.
    int loopCall(LoopCallback callback, float interval);
    // Cancels that timer; an id that is not pending (never handed out, finished) is ignored.
    void clear(int id);
    // Cancels every timer of the pool; the id counter keeps counting.
    void clearAll();

    bool has(int id) const { return pool_.count(id) != 0; }
    size_t size() const { return pool_.size(); }

private:
    void cancel(engine::TimerId timer);

    std::unordered_map<int, engine::TimerId> pool_;
    int id_ = 0;
    // Seen by the timers' callbacks: a callback may destroy the pool (its owner) while it runs.
    std::shared_ptr<bool> alive_;
};

}  // namespace rdv
