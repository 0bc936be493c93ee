#pragma once
// The global scheduler: timers with an interval, a repeat count and a first delay, and per-frame
// updates, all keyed by an owner tag so that an owner that goes away cancels all of its own at once.
// Timers fire at the first frame at or after their due time; an interval of 0 means every frame.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

using TimerId = uint64_t;
constexpr unsigned REPEAT_FOREVER = UINT_MAX;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    // Fires first after `delay` (or after `interval` when delay is 0), then every `interval`
    // seconds; `repeat` further times after the first call (0 = once), or forever.
    TimerId schedule(Callback callback, const void* owner, float interval,
                     unsigned repeat = REPEAT_FOREVER, float delay = 0);
    TimerId scheduleOnce(Callback callback, const void* owner, float delay);

    void unschedule(TimerId id);
    void unscheduleAllForOwner(const void* owner);
    void unscheduleAll();
    bool isScheduled(TimerId id) const;
    size_t timerCount() const { return timers_.size(); }
    size_t updateCount() const { return updates_.size(); }
    size_t pausedOwnerCount() const { return paused_.size(); }

    // Called every frame with the frame's delta, lower priority first, then in the order added.
    // One update per owner; scheduling again replaces it.
    void scheduleUpdate(const void* owner, Callback callback, int priority = 0);
    void unscheduleUpdate(const void* owner);
    bool hasUpdate(const void* owner) const;

    // A paused owner's timers and update are skipped (a node outside the running scene).
    void pauseOwner(const void* owner);
    void resumeOwner(const void* owner);
    bool isOwnerPaused(const void* owner) const { return paused_.count(owner) != 0; }

    // The frame's time now and its delta; run by the frame loop.
    void update(double now, float dt);
    double now() const { return now_; }

private:
    struct Timer {
        TimerId id;
        const void* owner;
        Callback callback;
        double interval;
        double due;
        unsigned repeat;
        unsigned fired = 0;
    };
    struct Update {
        const void* owner;
        Callback callback;
        int priority;
        uint64_t order;
        bool removed = false;
    };

    std::unordered_map<TimerId, std::shared_ptr<Timer>> timers_;
    std::unordered_multimap<const void*, TimerId> byOwner_;
    std::vector<std::shared_ptr<Update>> updates_;
    std::unordered_set<const void*> paused_;
    TimerId nextId_ = 1;
    uint64_t nextOrder_ = 0;
    double now_ = 0;
    double lastDt_ = 0;
};

}  // namespace engine
