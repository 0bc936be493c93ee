#include "engine/ActionManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Actions.h"
#include "engine/ErrorHandler.h"
#include "engine/Node.h"

namespace engine {

// ---------------------------------------------------------------- entries

void ActionManager::Entries::push_back(Entry e) {
    if (size_ == 0) {
        one_ = std::move(e);
    } else {
        if (size_ == 1) {
            if (!many_) many_ = std::make_unique<std::vector<Entry>>();
            many_->reserve(4);
            many_->push_back(std::move(one_));
            one_ = {};
        }
        many_->push_back(std::move(e));
    }
    ++size_;
}

std::shared_ptr<Action> ActionManager::Entries::take(Entry* at) {
    std::shared_ptr<Action> taken = std::move(at->action);
    --size_;
    if (size_ == 0) {
        one_ = {};
        return taken;
    }
    many_->erase(many_->begin() + (at - many_->data()));
    if (size_ == 1) {
        // Back to the inline entry; the buffer stays for the next time the target runs two.
        one_ = std::move(many_->front());
        many_->clear();
    }
    return taken;
}

std::vector<std::shared_ptr<Action>> ActionManager::Entries::takeAll() {
    std::vector<std::shared_ptr<Action>> all;
    all.reserve(size_);
    for (Entry& e : *this) all.push_back(std::move(e.action));
    one_ = {};
    if (many_) many_->clear();
    size_ = 0;
    return all;
}

// ---------------------------------------------------------------- elements

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    uint32_t index = it->second;
    return (index & kPending) ? &pending_[index & ~kPending] : &elements_[index];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::retire(std::shared_ptr<Action> action) {
    action->stop();
    if (updating_) graveyard_.push_back(std::move(action));
}

void ActionManager::addAction(const std::shared_ptr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        // During a pass the stepped elements must not move, and a new one waits for the next frame.
        std::vector<Element>& into = updating_ ? pending_ : elements_;
        byTarget_[target] = static_cast<uint32_t>(into.size()) | (updating_ ? kPending : 0);
        into.push_back(Element{target, paused, false, {}});
        needsCompact_ = needsCompact_ || updating_;
        e = &into.back();
    }
    // Only the exact class is known never to finish; a subclass may say otherwise.
    const Action& added = *action;
    const bool neverDone = typeid(added) == typeid(RepeatForever);
    e->actions.push_back({action, action->mayReleaseTarget(), neverDone});
    action->startWithTarget(target);
}

void ActionManager::removeElement(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element* el = find(target);
    byTarget_.erase(it);
    // The element itself stays (marked) until the end of the next pass, so a pass under way never
    // sees its storage move.
    el->removed = true;
    needsCompact_ = true;
    for (auto& a : el->actions.takeAll()) retire(std::move(a));
}

void ActionManager::removeAllActionsFromTarget(Node* target) { removeElement(target); }

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto take = [&](Element& el) {
        auto it = std::find_if(el.actions.begin(), el.actions.end(), [&](const Entry& a) { return a.get() == action; });
        if (it == el.actions.end()) return false;
        needsCompact_ = true;  // the element may have become idle
        retire(el.actions.take(it));
        return true;
    };
    Node* target = action->getTarget();
    Element* e = target ? find(target) : nullptr;
    if (e && take(*e)) return;
    for (auto& [node, index] : byTarget_)
        if (take(*find(node))) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    auto it = std::find_if(e->actions.begin(), e->actions.end(), [&](const Entry& a) { return a.action->getTag() == tag; });
    if (it == e->actions.end()) return;
    needsCompact_ = true;
    retire(e->actions.take(it));
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<std::shared_ptr<Action>> stopped;
    for (size_t i = 0; i < e->actions.size();) {
        Entry* at = e->actions.begin() + i;
        if (at->action->getTag() == tag) stopped.push_back(e->actions.take(at));
        else ++i;
    }
    if (!stopped.empty()) needsCompact_ = true;
    for (auto& a : stopped) retire(std::move(a));
}

std::shared_ptr<Action> ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a.action->getTag() == tag) return a.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [node, index] : byTarget_) n += find(node)->actions.size();
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

// ---------------------------------------------------------------- the pass

void ActionManager::stepOne(Element& el, Action* action, bool neverDone, float dt) {
    try {
        action->step(dt);
    } catch (const std::exception& e) {
        reportException(e);
        // A failed action is dropped rather than stepped into the same failure every frame.
        removeAction(action);
        return;
    } catch (...) {
        reportError("unknown exception in an action", captureStackTrace());
        removeAction(action);
        return;
    }
    if (!neverDone && action->getTarget() == el.target && action->isDone()) removeAction(action);
}

// A live element always has a live target: a node's destructor takes its element away. Only
// actions that run app code can release it; for those it is pinned for the rest of the step.
// Removed actions stay alive in the graveyard until the pass ends.
void ActionManager::stepPinned(Element& el, Action* action, bool neverDone, float dt) {
    std::shared_ptr<Node> pin = el.target->weak_from_this().lock();
    stepOne(el, action, neverDone, dt);
}

void ActionManager::stepSeveral(Element& el, float dt) {
    Node* target = el.target;
    std::shared_ptr<Node> pin;
    size_t base = snapshot_.size();
    for (auto& a : el.actions) snapshot_.push_back({a.get(), a.mayRelease, a.neverDone});
    size_t end = snapshot_.size();
    for (size_t k = base; k < end; ++k) {
        const Stepped a = snapshot_[k];
        if (el.removed) break;
        if (a.action->getTarget() != target) continue;  // stopped by an earlier callback
        if (a.mayRelease && !pin) pin = target->weak_from_this().lock();
        stepOne(el, a.action, a.neverDone, dt);
    }
    snapshot_.resize(base);
}

void ActionManager::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& el = elements_[i];
        if (el.removed) continue;  // already gone from the index
        if (el.actions.empty()) {
            byTarget_.erase(el.target);
            continue;
        }
        if (kept != i) {
            elements_[kept] = std::move(el);
            byTarget_[elements_[kept].target] = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(kept), elements_.end());
    for (Element& el : pending_) {
        if (el.removed) continue;
        if (el.actions.empty()) {
            byTarget_.erase(el.target);
            continue;
        }
        byTarget_[el.target] = static_cast<uint32_t>(elements_.size());
        elements_.push_back(std::move(el));
    }
    pending_.clear();
    needsCompact_ = false;
}

void ActionManager::update(float dt) {
    static_assert(sizeof(Element) <= 64, "an element should take one cache line");
    updating_ = true;
    // Elements made during this pass go to pending_, so this storage stays put until the end.
    Element* const first = elements_.data();
    Element* const last = first + elements_.size();
    for (Element* el = first; el != last; ++el) {
        // A removed element has no actions left.
        if (el->paused) continue;
        if (Entry* only = el->actions.only()) {
            // The common case: one action, nothing to snapshot.
            Action* action = only->get();
            if (action->getTarget() != el->target) continue;
            if (only->mayRelease) stepPinned(*el, action, only->neverDone, dt);
            else stepOne(*el, action, only->neverDone, dt);
        } else if (!el->actions.empty()) {
            // stepSeveral reuses the snapshot buffer; a nested update never happens on one thread.
            stepSeveral(*el, dt);
        }
    }
    updating_ = false;
    if (needsCompact_) compact();
    graveyard_.clear();
}

}  // namespace engine
