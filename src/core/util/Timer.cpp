#include "core/util/Timer.h"

#include <memory>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace rdv {

namespace {

struct Entry {
    int runsLeft = 0;
    bool counted = false;
};

// Each timer's entry is its own owner tag on the scheduler: the tag of a live entry is unique, so
// killing one never reaches a timer of a scheduler that replaced the one it was started on.
struct Table {
    std::unordered_map<int, std::unique_ptr<Entry>> timers;
    int lastId = 0;
};

Table& table() {
    static Table t;
    return t;
}

void unscheduleEntry(const Entry* entry) {
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unscheduleAllForOwner(entry);
}

}  // namespace

int Timer::start(Callback callback, float interval, std::optional<int> runCount, Json data) {
    auto& t = table();
    int id = ++t.lastId;
    auto entry = std::make_unique<Entry>();
    entry->counted = runCount.has_value();
    entry->runsLeft = runCount.value_or(0);
    const Entry* tag = entry.get();
    t.timers[id] = std::move(entry);
    engine::Director::getInstance()->getScheduler().schedule(
        [id, callback = std::move(callback), data = std::move(data)](float elapsed) {
            if (!isRunning(id)) return;
            if (callback) callback(elapsed, data, id);
            // The callback may have killed this timer or all of them.
            auto it = table().timers.find(id);
            if (it == table().timers.end() || !it->second->counted) return;
            if (--it->second->runsLeft <= 0) kill(id);
        },
        tag, interval);
    return id;
}

void Timer::runOnce(Callback callback, Json data) { start(std::move(callback), 0, 1, std::move(data)); }

void Timer::kill(int id) {
    auto& timers = table().timers;
    auto it = timers.find(id);
    if (it == timers.end()) return;
    auto entry = std::move(it->second);
    timers.erase(it);
    unscheduleEntry(entry.get());
}

void Timer::killAll() {
    auto timers = std::move(table().timers);
    table().timers.clear();
    for (auto& [id, entry] : timers) unscheduleEntry(entry.get());
}

bool Timer::isRunning(int id) { return table().timers.count(id) != 0; }

}  // namespace rdv
