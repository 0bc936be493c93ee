#pragma once
// Steps every running action once a frame. A target that is removed or destroyed while one of its
// actions runs stays alive for the rest of that step; actions removed during the pass are kept
// until it ends, so nothing being stepped is freed under its own feet.
#include <cstdint>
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
        bool mayRelease = false;  // asked once: whether stepping it may release the target
        bool neverDone = false;   // a plain repeat-forever, which is never done: not asked each step
        Action* get() const { return action.get(); }
    };
    // A target's actions in the order they were run. Most targets run one action at a time; that
    // one is kept inside the element, so stepping it chases no further heap block.
    class Entries {
    public:
        bool empty() const { return size_ == 0; }
        size_t size() const { return size_; }
        Entry* begin() { return size_ < 2 ? &one_ : many_->data(); }
        Entry* end() { return begin() + size_; }
        const Entry* begin() const { return size_ < 2 ? &one_ : many_->data(); }
        const Entry* end() const { return begin() + size_; }
        Entry& front() { return *begin(); }
        // The entry when there is only one, else null.
        Entry* only() { return size_ == 1 ? &one_ : nullptr; }
        void push_back(Entry e);
        // Takes the entry out; the others keep their order.
        std::shared_ptr<Action> take(Entry* at);
        std::vector<std::shared_ptr<Action>> takeAll();

    private:
        Entry one_;  // the only entry, while there is only one
        // All of them, once there are two or more (kept out of line: the element stays one line).
        std::unique_ptr<std::vector<Entry>> many_;
        uint32_t size_ = 0;
    };
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        Entries actions;
    };
    // Elements live by value in `elements_`, in the order their targets first ran an action, and
    // are found through `byTarget_`. Elements made during a pass go to `pending_` (so the pass's
    // own elements never move) and join at its end.
    static constexpr uint32_t kPending = 0x80000000u;
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void removeElement(Node* target);
    // Takes an action out of its element; during a pass it is kept alive until the pass ends.
    void retire(std::shared_ptr<Action> action);
    void stepOne(Element& el, Action* action, bool neverDone, float dt);
    void stepPinned(Element& el, Action* action, bool neverDone, float dt);
    void stepSeveral(Element& el, float dt);
    // Drops gone and idle elements and lets the pending ones in.
    void compact();

    std::vector<Element> elements_;
    std::vector<Element> pending_;
    std::unordered_map<const Node*, uint32_t> byTarget_;
    std::vector<std::shared_ptr<Action>> graveyard_;
    // The actions of a target with several, as they were when its step began.
    struct Stepped {
        Action* action;
        bool mayRelease;
        bool neverDone;
    };
    std::vector<Stepped> snapshot_;
    bool updating_ = false;
    // Something was removed or made pending since the last compaction.
    bool needsCompact_ = false;
};

}  // namespace engine
