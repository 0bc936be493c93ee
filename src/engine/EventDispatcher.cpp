/*
 * Delivers touches and keys to listeners bound to nodes, ranked by where those nodes stand in the
 * running scene's drawing order. A touch is offered from the top down when it begins; the
 * listeners that claim it are stored under its id, and later moves and the end go to them without
 * a new search. Handlers may add or remove listeners and nodes while they run, so each dispatch
 * works on copies and checks a listener again just before calling it. The per-node chains and the
 * two lists must change together, which bind and unbind take care of.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <type_traits>

#include "engine/Director.h"
#include "engine/ErrorHandler.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Drawing order of every node under the root: children below 0, the node, then the rest.
void numberNodes(Node* n, std::unordered_map<const Node*, int>& order, int& counter) {
    // Sorting has to come first: the loop below stops at the first child that is not negative.
    // With children at -1, 0 and 2, the numbers are 0 for the first child, 1 for the node, then 2
    // and 3.
    n->sortAllChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) numberNodes(kids[i].get(), order, counter);
    order[n] = counter++;
    for (; i < kids.size(); ++i) numberNodes(kids[i].get(), order, counter);
}

// Confines an exception to the one handler that threw it, so the dispatch loop goes on to the next
// listener.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportException(e);
    } catch (...) {
        reportError("unknown exception in an input handler", captureStackTrace());
    }
}

}  // namespace

template <class L>
void EventDispatcher::List<L>::add(const std::shared_ptr<L>& l) {
    l->slot_ = static_cast<uint32_t>(entries_.size());
    entries_.push_back(l);
}

template <class L>
void EventDispatcher::List<L>::remove(NodeBoundListener& l) {
    // The hole keeps the others' slots; a dispatch under way holds its own copies of the listeners.
    entries_[l.slot_].reset();
    // The reset above may have destroyed the listener, so l is not read from here on.
    ++holes_;
    // Compacts once holes outnumber the live entries: of four listeners, two removals leave the
    // holes in place (4 <= 4), and the third packs the list down to one entry.
    if (holes_ * 2 <= entries_.size()) return;
    size_t kept = 0;
    for (auto& e : entries_) {
        if (!e) continue;
        // Slots must follow the entries as they shift down, since the next remove() finds its
        // entry by slot_ alone. The relative order is kept.
        e->slot_ = static_cast<uint32_t>(kept);
        entries_[kept++] = std::move(e);
    }
    entries_.resize(kept);
    holes_ = 0;
}

template <class L>
void EventDispatcher::bind(List<L>& list, const std::shared_ptr<L>& l, Node* node) {
    if (!l || !node) return;
    // Bound again: it moves to the new node and to the end of the order.
    if (l->listed_) unbind(*l);
    // The weak reference tells a later dispatch whether the node still exists before it follows
    // the raw pointer; the raw pointer also serves as the key into byNode_.
    l->nodeRef_ = node->weak_from_this();
    l->node_ = node;
    l->removed_ = false;
    l->listed_ = true;
    l->isTouch_ = std::is_same_v<L, TouchListener>;
    // Creates the node's entry with a null head if it has none, then pushes the listener on the
    // front. The chain's order does not matter for dispatch, which follows the list.
    NodeBoundListener*& first = byNode_[node];
    l->nextOnNode_ = first;
    first = l.get();
    list.add(l);
}

void EventDispatcher::unlist(NodeBoundListener& l) {
    l.removed_ = true;
    l.listed_ = false;
    l.nextOnNode_ = nullptr;
    // Last: it may drop the list's reference, the last one.
    if (l.isTouch_) touch_.remove(l);
    else key_.remove(l);
}

void EventDispatcher::unbind(NodeBoundListener& l) {
    if (!l.listed_) return;
    auto it = byNode_.find(l.node_);
    if (it != byNode_.end()) {
        // link points at the pointer that leads to the current listener, so the head of the chain
        // and a later link are removed in the same way.
        NodeBoundListener** link = &it->second;
        while (*link && *link != &l) link = &(*link)->nextOnNode_;
        if (*link) *link = l.nextOnNode_;
        if (!it->second) byNode_.erase(it);
    }
    unlist(l);
}

void EventDispatcher::addTouchListener(const std::shared_ptr<TouchListener>& l, Node* node) { bind(touch_, l, node); }
void EventDispatcher::addKeyListener(const std::shared_ptr<KeyListener>& l, Node* node) { bind(key_, l, node); }

void EventDispatcher::removeTouchListener(const std::shared_ptr<TouchListener>& l) {
    if (l) unbind(*l);
}

void EventDispatcher::removeKeyListener(const std::shared_ptr<KeyListener>& l) {
    if (l) unbind(*l);
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    NodeBoundListener* l = it->second;
    // The whole chain is detached at once, so unlist can be used directly without searching the
    // index for each listener.
    byNode_.erase(it);
    while (l) {
        // Read before unlist, which clears this link and may destroy the listener.
        NodeBoundListener* next = l->nextOnNode_;
        unlist(*l);
        l = next;
    }
}

// Numbers the scene afresh on each call, so changes of order or parent since the last input count.
// The result shares ownership of its listeners and is empty without a running scene.
template <class L>
std::vector<std::shared_ptr<L>> EventDispatcher::ordered(const List<L>& list) const {
    std::vector<std::shared_ptr<L>> out;
    Director* d = Director::peekInstance();
    auto scene = d ? d->getRunningScene() : nullptr;
    if (!scene || list.size() == 0) return out;
    std::unordered_map<const Node*, int> order;
    int counter = 0;
    numberNodes(scene.get(), order, counter);
    std::vector<std::pair<int, std::shared_ptr<L>>> ranked;
    for (auto& l : list.entries()) {
        if (!l || l->removed_ || !l->enabled || l->nodeRef_.expired()) continue;
        // A node outside the running scene's tree got no number, which drops its listeners here.
        auto it = order.find(l->node_);
        if (it == order.end() || !l->node_->isRunning()) continue;
        ranked.emplace_back(it->second, l);
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [rank, l] : ranked) out.push_back(l);
    return out;
}

void EventDispatcher::addTouchBeganObserver(const void* owner, std::function<void(Vec2)> fn) {
    removeTouchBeganObserver(owner);
    beganObservers_.emplace_back(owner, std::move(fn));
}

void EventDispatcher::removeTouchBeganObserver(const void* owner) {
    beganObservers_.erase(std::remove_if(beganObservers_.begin(), beganObservers_.end(),
                                         [&](const auto& o) { return o.first == owner; }),
                          beganObservers_.end());
}

void EventDispatcher::touchBegan(int id, Vec2 p) {
    // The id is still claimed by an earlier touch whose end never came: its listeners get a cancel
    // before the new touch starts.
    if (claims_.count(id)) finish(id, p, true);
    // A snapshot: an observer commonly removes itself.
    auto observers = beganObservers_;
    for (auto& observer : observers) guarded([&] { observer.second(p); });
    Claim claim;
    claim.touch.id = id;
    claim.touch.location = claim.touch.previous = claim.touch.start = p;
    for (auto& l : ordered(touch_)) {
        // The list was made before the first handler ran, and an earlier handler may since have
        // removed this listener or taken its node off the scene.
        if (l->removed_) continue;
        // The locked pointer also keeps the node alive while its handler runs.
        auto node = l->nodeRef_.lock();
        if (!node || !node->isRunning() || !node->isVisibleInTree()) continue;
        if (l->requireHit && !node->hitTest(p)) continue;
        bool claimed = false;
        if (l->onTouchBegan) {
            // Called through a copy, so a handler that reassigns onTouchBegan does not destroy the
            // function being executed. If it throws, claimed stays false.
            auto fn = l->onTouchBegan;
            guarded([&] { claimed = fn(claim.touch); });
        }
        if (claimed) {
            claim.listeners.push_back(l);
            // Listeners that claimed earlier without swallowing keep their claim, so several can
            // follow one touch.
            if (l->swallowTouches) break;
        }
    }
    // A touch nobody claimed leaves no entry, and its later moves and end return at once.
    if (!claim.listeners.empty()) claims_[id] = std::move(claim);
}

void EventDispatcher::touchMoved(int id, Vec2 p) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = p;
    // The touch and the listeners are copied because a handler may end this touch, which erases
    // the claim behind the iterator. A move from (10, 10) to (15, 12) shows the handlers a delta
    // of (5, 2).
    Touch touch = it->second.touch;
    auto listeners = it->second.listeners;
    for (auto& l : listeners) {
        if (l->removed_ || l->nodeRef_.expired() || !l->onTouchMoved) continue;
        auto fn = l->onTouchMoved;
        guarded([&] { fn(touch); });
    }
}

void EventDispatcher::touchEnded(int id, Vec2 p) { finish(id, p, false); }
void EventDispatcher::touchCancelled(int id, Vec2 p) { finish(id, p, true); }

void EventDispatcher::finish(int id, Vec2 p, bool cancelled) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    // The claim leaves the map before any handler runs, so isTouchActive(id) is already false for
    // them and a handler can begin a new touch with the same id.
    Claim claim = std::move(it->second);
    claims_.erase(it);
    claim.touch.previous = claim.touch.location;
    claim.touch.location = p;
    for (auto& l : claim.listeners) {
        // Visibility and the enabled flag are not asked again here, so a claimer hidden during the
        // touch still learns that it ended.
        if (l->removed_ || l->nodeRef_.expired()) continue;
        auto fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!fn) continue;
        guarded([&] { fn(claim.touch); });
    }
}

// One loop serves both key events; the member pointer selects which callback to use. Keys have no
// claim, so each listener still eligible is called.
void EventDispatcher::dispatchKey(KeyCode k, std::function<void(KeyCode)> KeyListener::*handler) {
    for (auto& l : ordered(key_)) {
        if (l->removed_ || l->nodeRef_.expired() || !((*l).*handler)) continue;
        auto fn = (*l).*handler;  // the call may remove the listener
        guarded([&] { fn(k); });
    }
}

void EventDispatcher::keyPressed(KeyCode k) { dispatchKey(k, &KeyListener::onKeyPressed); }
void EventDispatcher::keyReleased(KeyCode k) { dispatchKey(k, &KeyListener::onKeyReleased); }

}  // namespace engine
