#include "core/util/SchedulerPool.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace rdv {

namespace {

engine::Scheduler* scheduler() {
    // Never makes a director: a pool may be cleared while the program or a test is shutting down.
    auto* director = engine::Director::peekInstance();
    return director ? &director->getScheduler() : nullptr;
}

}  // namespace

SchedulerPool::SchedulerPool() : alive_(std::make_shared<bool>(true)) {}

SchedulerPool::~SchedulerPool() {
    *alive_ = false;
    clearAll();
}

void SchedulerPool::cancel(engine::TimerId timer) {
    if (auto* s = scheduler()) s->unschedule(timer);
}

int SchedulerPool::delayCall(DelayCallback callback, float delay) {
    int id = ++id_;
    std::weak_ptr<bool> alive = alive_;
    auto timer = engine::Director::getInstance()->getScheduler().scheduleOnce(
        [this, id, alive, callback = std::move(callback)](float) {
            auto token = alive.lock();
            if (!token || !*token) return;
            pool_.erase(id);
            if (callback) callback(*this);
        },
        this, delay);
    pool_[id] = timer;
    return id;
}

int SchedulerPool::loopCall(LoopCallback callback, float interval) {
    int id = ++id_;
    std::weak_ptr<bool> alive = alive_;
    auto timer = engine::Director::getInstance()->getScheduler().schedule(
        [this, id, alive, callback = std::move(callback)](float) {
            auto token = alive.lock();
            if (!token || !*token || !callback) return;
            bool again = callback(*this, id);
            // The callback may have destroyed the pool, or cleared its own id: nothing left to do.
            if (again || !*token) return;
            clear(id);
        },
        this, interval);
    pool_[id] = timer;
    return id;
}

void SchedulerPool::clear(int id) {
    auto it = pool_.find(id);
    if (it == pool_.end()) return;
    auto timer = it->second;
    pool_.erase(it);
    cancel(timer);
}

void SchedulerPool::clearAll() {
    pool_.clear();
    if (auto* s = scheduler()) s->unscheduleAllForOwner(this);
}

}  // namespace rdv
