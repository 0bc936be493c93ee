#pragma once
// Actions belong to their target node and are stepped by the action manager once a frame. An action
// runs on one node at a time. `stop` clears the target, and composite actions stop stepping their
// parts as soon as that happens, so a callback that removes its own node or stops its actions ends
// the sequence cleanly.
#include <memory>

namespace engine {

class Node;

class Action {
public:
    static constexpr int INVALID_TAG = -1;
    virtual ~Action() = default;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    // Whether stepping may run code of the app (a callback, a removal) that could release the
    // target. Pure tweens only set properties, so the manager need not pin their target.
    virtual bool mayReleaseTarget() const { return false; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a length in seconds; `update` takes the progress 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
        firstTick_ = true;
    }
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration < 0 ? 0 : duration) {}
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float) override {
        update(1);
        done_ = true;
    }
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    bool done_ = false;
};

using ActionPtr = std::shared_ptr<Action>;
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;
using IntervalActionPtr = std::shared_ptr<ActionInterval>;

}  // namespace engine
