/*
 * Runs per-frame updates and then due timers, once for each call of update(). Timers live in a map
 * by id, with a second index by owner, and the two must change together. Updates sit in a list
 * kept sorted by priority. Callbacks may schedule or cancel freely, since update() walks copies
 * and checks again before it calls.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ErrorHandler.h"

namespace engine {

TimerId Scheduler::schedule(Callback callback, const void* owner, float interval, unsigned repeat, float delay) {
    auto t = std::make_shared<Timer>();
    t->id = nextId_++;
    t->owner = owner;
    t->callback = std::move(callback);
    t->interval = std::max(0.f, interval);
    // With the clock at 10 and an interval of 2, the first call is due at 12; a delay of 0.5 makes
    // it 10.5.
    t->due = now_ + (delay > 0 ? delay : t->interval);
    t->repeat = repeat;
    timers_[t->id] = t;
    byOwner_.emplace(owner, t->id);
    return t->id;
}

TimerId Scheduler::scheduleOnce(Callback callback, const void* owner, float delay) {
    return schedule(std::move(callback), owner, 0, 0, delay);
}

void Scheduler::unschedule(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // The owner index may hold several timers for one owner, so only the pair with this id goes.
    auto range = byOwner_.equal_range(it->second->owner);
    for (auto o = range.first; o != range.second; ++o) {
        if (o->second == id) {
            byOwner_.erase(o);
            break;
        }
    }
    timers_.erase(it);
}

void Scheduler::unscheduleAllForOwner(const void* owner) {
    auto range = byOwner_.equal_range(owner);
    for (auto o = range.first; o != range.second; ++o) timers_.erase(o->second);
    byOwner_.erase(owner);
    unscheduleUpdate(owner);
    // Dropping the pause mark too means a new object at the same address does not start out
    // paused.
    paused_.erase(owner);
}

void Scheduler::unscheduleAll() {
    timers_.clear();
    byOwner_.clear();
    // The mark reaches the copy that a running update() is walking, which clearing the list would
    // not.
    for (auto& u : updates_) u->removed = true;
    updates_.clear();
    paused_.clear();
}

bool Scheduler::isScheduled(TimerId id) const { return timers_.count(id) != 0; }

void Scheduler::scheduleUpdate(const void* owner, Callback callback, int priority) {
    unscheduleUpdate(owner);
    auto u = std::make_shared<Update>(Update{owner, std::move(callback), priority, nextOrder_++});
    // The new entry has the highest order number, so it lands behind those of equal priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), u, [](const auto& a, const auto& b) {
        return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
    });
    updates_.insert(pos, u);
}

void Scheduler::unscheduleUpdate(const void* owner) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        if ((*it)->owner == owner) {
            (*it)->removed = true;
            updates_.erase(it);
            return;
        }
    }
}

bool Scheduler::hasUpdate(const void* owner) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const auto& u) { return u->owner == owner; });
}

void Scheduler::pauseOwner(const void* owner) { paused_.insert(owner); }
void Scheduler::resumeOwner(const void* owner) { paused_.erase(owner); }

void Scheduler::update(double now, float dt) {
    now_ = now;
    lastDt_ = dt;

    // Per-frame updates first, over a snapshot: an update may add or remove others.
    auto updates = updates_;
    for (auto& u : updates) {
        if (u->removed || paused_.count(u->owner)) continue;
        auto callback = u->callback;  // keep the function alive while it runs
        try {
            callback(dt);
        } catch (const std::exception& e) {
            reportException(e);
        } catch (...) {
            reportError("unknown exception in an update", captureStackTrace());
        }
    }

    // Timers that are due, earliest first. Timers made during this pass wait for the next frame;
    // a timer cancelled by an earlier callback of this pass never fires.
    std::vector<std::shared_ptr<Timer>> due;
    for (auto& [id, t] : timers_) {
        if (t->due <= now + 1e-6 && !paused_.count(t->owner)) due.push_back(t);
    }
    // The map has no order of its own; equal due times fall back to the id, the order of
    // scheduling.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due < b->due || (a->due == b->due && a->id < b->id);
    });
    for (auto& t : due) {
        auto it = timers_.find(t->id);
        if (it == timers_.end() || it->second != t) continue;
        // The first call gets the frame's delta, later ones at least the interval: for 0.5 at
        // 0.016 a frame, 0.016 and then 0.5.
        float elapsed = static_cast<float>(t->fired == 0 ? dt : std::max(t->interval, static_cast<double>(dt)));
        t->fired++;
        // A repeat of 2 makes three calls, as the third is the first count above 2.
        bool last = t->repeat != REPEAT_FOREVER && t->fired > t->repeat;
        if (last) {
            unschedule(t->id);
        } else {
            // Counting from the due time, not from now, keeps the rhythm: due at 2.0 and run at
            // 2.1 with interval 0.5, the next is 2.5. Run at 3.7, it becomes 4.2.
            t->due += t->interval;
            // A frame that came late fires a timer once, not once for every interval it missed.
            if (t->due <= now) t->due = now + t->interval;
            if (t->interval == 0) t->due = now;  // every frame, from the next one on
        }
        auto callback = t->callback;
        try {
            callback(elapsed);
        } catch (const std::exception& e) {
            reportException(e);
        } catch (...) {
            reportError("unknown exception in a timer", captureStackTrace());
        }
    }
}

}  // namespace engine
