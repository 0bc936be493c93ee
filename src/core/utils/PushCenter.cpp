#include "core/utils/PushCenter.h"

#include <algorithm>

#include "engine/ErrorHandler.h"

namespace rdv {

PushCenter::State& PushCenter::state() {
    static State s;
    return s;
}

void PushCenter::checkTag(Tag tag) {
    if (!tag) throw engine::Error("Tag must not be nil");
}

std::shared_ptr<PushCenter::TagLife> PushCenter::lifeOf(Tag tag) {
    auto& life = state().lives[tag];
    if (!life) life = std::make_shared<TagLife>();
    return life;
}

void PushCenter::releaseUnusedLives() {
    auto& s = state();
    if (s.dispatchDepth > 0) {
        s.pruneLives = true;
        return;
    }
    s.pruneLives = false;
    for (auto it = s.lives.begin(); it != s.lives.end();) {
        bool used = false;
        for (auto& [name, list] : s.listeners)
            for (auto& e : list)
                if (e.tag == it->first) used = true;
        it = used ? std::next(it) : s.lives.erase(it);
    }
}

void PushCenter::addListener(std::string_view name, Function fn, Tag tag) {
    addListener(name, makeHandler(std::move(fn)), tag);
}

void PushCenter::addListener(std::string_view name, Handler handler, Tag tag) {
    checkTag(tag);
    auto& s = state();
    auto it = s.listeners.find(name);
    if (it == s.listeners.end()) it = s.listeners.emplace(std::string(name), std::vector<Entry>{}).first;
    for (auto& e : it->second)
        if (e.tag == tag) return;
    it->second.push_back({std::move(handler), tag, lifeOf(tag)});
}

void PushCenter::removeListener(const Handler& handler) {
    auto& s = state();
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.handler == handler; });
        if (found == list.end()) continue;
        list.erase(found);
        if (list.empty()) s.listeners.erase(it);
        releaseUnusedLives();
        return;
    }
}

void PushCenter::removeListenerByNameAndTag(std::string_view name, Tag tag) {
    checkTag(tag);
    auto& s = state();
    auto it = s.listeners.find(name);
    if (it == s.listeners.end()) return;
    auto& list = it->second;
    // Newest first; with one listener per tag and name the direction only matters to the rule.
    for (auto e = list.rbegin(); e != list.rend(); ++e) {
        if (e->tag != tag) continue;
        list.erase(std::next(e).base());
        if (list.empty()) s.listeners.erase(it);
        releaseUnusedLives();
        return;
    }
}

void PushCenter::removeListenersByTag(Tag tag) {
    checkTag(tag);
    auto& s = state();
    for (auto it = s.listeners.begin(); it != s.listeners.end();) {
        auto& list = it->second;
        auto e = std::find_if(list.rbegin(), list.rend(), [&](const Entry& x) { return x.tag == tag; });
        if (e != list.rend()) list.erase(std::next(e).base());
        it = list.empty() ? s.listeners.erase(it) : std::next(it);
    }
    auto life = s.lives.find(tag);
    if (life != s.lives.end()) {
        life->second->alive = false;
        s.lives.erase(life);
    }
}

void PushCenter::removeAllListeners() {
    auto& s = state();
    for (auto& [tag, life] : s.lives) life->alive = false;
    s.lives.clear();
    s.listeners.clear();
}

void PushCenter::pushEvent(std::string_view name, const Json& argument) {
    auto& s = state();
    auto it = s.listeners.find(name);
    if (it == s.listeners.end()) return;
    // A snapshot: listeners may add and remove listeners, and push further events, while called.
    std::vector<Entry> snapshot = it->second;
    struct Depth {
        State& s;
        explicit Depth(State& st) : s(st) { ++s.dispatchDepth; }
        ~Depth() {
            if (--s.dispatchDepth == 0 && s.pruneLives) releaseUnusedLives();
        }
    } depth(s);
    for (auto& e : snapshot) {
        if (!e.life->alive) continue;
        (*e.handler)(argument);
    }
}

bool PushCenter::hasListener(std::string_view name, Tag tag) {
    auto& s = state();
    auto it = s.listeners.find(name);
    if (it == s.listeners.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Entry& e) { return e.tag == tag; });
}

size_t PushCenter::listenerCount(std::string_view name) {
    auto& s = state();
    auto it = s.listeners.find(name);
    return it == s.listeners.end() ? 0 : it->second.size();
}

size_t PushCenter::eventCount() { return state().listeners.size(); }

size_t PushCenter::totalListenerCount() {
    size_t n = 0;
    for (const auto& [name, entries] : state().listeners) n += entries.size();
    return n;
}

}  // namespace rdv
