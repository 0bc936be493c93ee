#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/ErrorHandler.h"
#include "engine/Node.h"

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second.get();
}

void ActionManager::retire(std::shared_ptr<Action> action) {
    action->stop();
    if (updating_) graveyard_.push_back(std::move(action));
}

void ActionManager::addAction(const std::shared_ptr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        auto el = std::make_shared<Element>();
        el->target = target->weak_from_this();
        el->raw = target;
        el->paused = paused;
        elements_.push_back(el);
        byTarget_[target] = el;
        e = el.get();
    }
    e->actions.push_back({action, action->mayReleaseTarget()});
    action->startWithTarget(target);
}

void ActionManager::removeElement(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    auto el = it->second;
    byTarget_.erase(it);
    el->removed = true;
    auto actions = std::move(el->actions);
    el->actions.clear();
    for (auto& a : actions) retire(std::move(a.action));
}

void ActionManager::removeAllActionsFromTarget(Node* target) { removeElement(target); }

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget();
    Element* e = target ? find(target) : nullptr;
    auto take = [&](Element& el) {
        auto it = std::find_if(el.actions.begin(), el.actions.end(), [&](const auto& a) { return a.get() == action; });
        if (it == el.actions.end()) return false;
        auto keep = std::move(it->action);
        el.actions.erase(it);
        retire(std::move(keep));
        return true;
    };
    if (e && take(*e)) return;
    for (auto& [node, el] : byTarget_)
        if (take(*el)) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    auto it = std::find_if(e->actions.begin(), e->actions.end(), [&](const auto& a) { return a.action->getTag() == tag; });
    if (it != e->actions.end()) {
        auto keep = std::move(it->action);
        e->actions.erase(it);
        retire(std::move(keep));
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<std::shared_ptr<Action>> stopped;
    e->actions.erase(std::remove_if(e->actions.begin(), e->actions.end(),
                                    [&](auto& a) {
                                        if (a.action->getTag() != tag) return false;
                                        stopped.push_back(a.action);
                                        return true;
                                    }),
                     e->actions.end());
    for (auto& a : stopped) retire(std::move(a));
}

std::shared_ptr<Action> ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a.action->getTag() == tag) return a.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [node, el] : byTarget_) n += el->actions.size();
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::stepOne(Element& el, Action* action, float dt) {
    try {
        action->step(dt);
    } catch (const std::exception& e) {
        reportException(e);
        // A failed action is dropped rather than stepped into the same failure every frame.
        removeAction(action);
        return false;
    } catch (...) {
        reportError("unknown exception in an action", captureStackTrace());
        removeAction(action);
        return false;
    }
    if (action->getTarget() == el.raw && action->isDone()) removeAction(action);
    return true;
}

void ActionManager::stepElement(Element& el, float dt) {
    Node* target = el.raw;
    if (el.actions.size() == 1) {
        // The common case: nothing to snapshot.
        Entry& only = el.actions.front();
        Action* action = only.get();
        if (action->getTarget() != target) return;
        std::shared_ptr<Node> pin;
        if (only.mayRelease) pin = el.target.lock();
        stepOne(el, action, dt);
        return;
    }
    // Only actions that run app code can release their target; for those the target is pinned
    // for the rest of its step. Removed actions stay alive in the graveyard until the pass ends.
    std::shared_ptr<Node> pin;
    size_t base = snapshot_.size();
    for (auto& a : el.actions) snapshot_.emplace_back(a.get(), a.mayRelease);
    size_t end = snapshot_.size();
    for (size_t k = base; k < end; ++k) {
        auto [action, mayRelease] = snapshot_[k];
        if (el.removed) break;
        if (action->getTarget() != target) continue;  // stopped by an earlier callback
        if (mayRelease && !pin) pin = el.target.lock();
        stepOne(el, action, dt);
    }
    snapshot_.resize(base);
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements added during this pass wait for the next frame.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* el = elements_[i].get();
        // A destroyed target has already taken its element away (the node's destructor removes
        // its actions), so a live element always has a live target.
        if (el->removed || el->paused || el->actions.empty()) continue;
        // stepElement reuses the snapshot buffer; a nested update never happens on one thread.
        stepElement(*el, dt);
    }
    updating_ = false;
    // Forget elements that are gone or idle.
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [&](const std::shared_ptr<Element>& el) {
                                       if (el->removed) return true;
                                       if (el->actions.empty()) {
                                           byTarget_.erase(el->raw);
                                           return true;
                                       }
                                       return false;
                                   }),
                    elements_.end());
    graveyard_.clear();
}

}  // namespace engine
