// The action manager's bookkeeping: several actions on one target stepping in order while they
// stop one another, elements made and dropped during a pass, and which actions count as done.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// Logs each of its steps and runs an optional hook after the first `hookAfter` of them.
class Probe : public Action {
public:
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void step(float) override {
        log_->push_back(name_);
        if (hook && ++steps_ == hookAfter) hook();
    }
    bool isDone() const override { return false; }
    bool mayReleaseTarget() const override { return static_cast<bool>(hook); }
    std::function<void()> hook;
    int hookAfter = 1;

private:
    std::vector<std::string>* log_;
    std::string name_;
    int steps_ = 0;
};

std::shared_ptr<Probe> probe(std::vector<std::string>* log, const std::string& name) {
    return std::make_shared<Probe>(log, name);
}

}  // namespace

TEST(ActionManager, ActionsOfOneTargetStepInOrderWhileTheyStopEachOther) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    auto a = probe(&log, "a"), b = probe(&log, "b"), c = probe(&log, "c");
    n->runAction(a);
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    // b stops a (already stepped this frame) and c (not yet): c must not step, and a must not
    // step again; both stay alive until the pass ends.
    b->hook = [&, wa = std::weak_ptr<Action>(a), wc = std::weak_ptr<Action>(c)] {
        n->stopAction(wa.lock());
        n->stopAction(wc.lock());
    };
    n->runAction(b);
    n->runAction(c);
    std::weak_ptr<Action> watchA = a, watchC = c;
    a.reset();
    c.reset();
    log.clear();
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(watchA.expired());
    EXPECT_TRUE(watchC.expired());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // Back to one action, then to several again: order is the order they were run in.
    log.clear();
    app.runFrames(1);
    auto d = probe(&log, "d"), e = probe(&log, "e");
    d->setTag(4);
    n->runAction(d);
    n->runAction(e);
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "b", "d", "e"}));
    n->stopActionByTag(4);
    log.clear();
    app.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "e", "b", "e"}));
}

TEST(ActionManager, ATargetReleasedByOneOfSeveralActionsStopsItsStep) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    std::weak_ptr<Node> watch;
    {
        auto n = Node::create();
        watch = n;
        scene->addChild(n);
        auto first = probe(&log, "first");
        // Drops the last reference to the node (its parent's) in the middle of the node's step.
        first->hook = [&] { watch.lock()->removeFromParent(); };
        n->runAction(first);
        n->runAction(probe(&log, "second"));
    }
    app.runFrames(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(app.director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, TargetsAddedAndDroppedDuringAPassKeepTheirActionsFindable) {
    HeadlessApp app;
    auto scene = app.runScene();
    // Many targets, some of whose actions finish early, so that the manager's storage is
    // compacted under the ones left.
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 12; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
        if (i % 3 == 0) n->runAction(MoveBy::create(0.05f, {1, 0}));
        auto forever = RepeatForever::create(MoveBy::create(1, {10, 0}));
        forever->setTag(100 + i);
        n->runAction(forever);
    }
    // During the pass: a new target gets an action (it waits for the next frame), another one
    // loses all of its actions, and a third is given a new one after losing its own.
    std::vector<std::string> log;
    auto late = Node::create();
    scene->addChild(late);
    auto trigger = probe(&log, "trigger");
    trigger->hook = [&] {
        late->runAction(probe(&log, "late"));
        nodes[4]->stopAllActions();
        nodes[7]->stopAllActions();
        nodes[7]->runAction(probe(&log, "again"));
    };
    nodes[1]->runAction(trigger);
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger"}));
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger", "trigger", "late", "again"}));

    app.advance(0.2);  // the short moves are over
    auto& manager = app.director().getActionManager();
    for (int i = 0; i < 12; ++i) {
        auto forever = nodes[i]->getActionByTag(100 + i);
        if (i == 4 || i == 7) {
            EXPECT_EQ(forever, nullptr) << i;
            continue;
        }
        ASSERT_NE(forever, nullptr) << i;
        EXPECT_EQ(forever->getTarget(), nodes[i].get()) << i;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), i == 1 ? 2u : 1u) << i;
    }
    EXPECT_EQ(nodes[7]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(late->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(manager.getNumberOfRunningActions(), 10u + 1 + 1 + 1);

    // A target taken out of the scene waits; put back, it goes on where it was.
    float x = nodes[5]->getPositionX();
    nodes[5]->removeFromParent(false);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(nodes[5]->getPositionX(), x);
    scene->addChild(nodes[5]);
    app.advance(0.5);
    EXPECT_GT(nodes[5]->getPositionX(), x);
}

namespace {
// Repeats forever, unless told to stop: the manager must still ask whether it is done.
class RepeatUntil : public RepeatForever {
public:
    using RepeatForever::RepeatForever;
    bool isDone() const override { return stopNow; }
    bool stopNow = false;
};
}  // namespace

TEST(ActionManager, OnlyTheActualRepeatForeverIsNeverDone) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    auto until = std::make_shared<RepeatUntil>(MoveBy::create(0.1f, {1, 0}));
    n->runAction(until);
    n->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    app.advance(0.5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    until->stopNow = true;
    app.runFrames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(until->getTarget(), nullptr);
}
