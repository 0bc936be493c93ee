#pragma once
// Steps every running action once a frame. A target that is removed or destroyed while one of its
// actions runs stays alive for the rest of that step; actions removed during the pass are kept
// until it ends, so nothing being stepped is freed under its own feet.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    void addAction(const std::shared_ptr<Action>& action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    std::shared_ptr<Action> getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Entry {
        std::shared_ptr<Action> action;
        bool mayRelease;  // asked once: whether stepping it may release the target
        Action* get() const { return action.get(); }
    };
    struct Element {
        std::weak_ptr<Node> target;
        Node* raw = nullptr;
        std::vector<Entry> actions;
        bool paused = false;
        bool removed = false;
    };
    Element* find(const Node* target) const;
    void removeElement(Node* target);
    // Takes an action out of its element; during a pass it is kept alive until the pass ends.
    void retire(std::shared_ptr<Action> action);
    void stepElement(Element& el, float dt);
    bool stepOne(Element& el, Action* action, float dt);

    std::vector<std::shared_ptr<Element>> elements_;
    std::unordered_map<const Node*, std::shared_ptr<Element>> byTarget_;
    std::vector<std::shared_ptr<Action>> graveyard_;
    std::vector<std::pair<Action*, bool>> snapshot_;
    bool updating_ = false;
};

}  // namespace engine
