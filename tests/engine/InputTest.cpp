/*
 * Drives the event dispatcher with made-up taps, touches and key presses in a headless app and
 * checks which listeners hear of them, and in what order. Listeners hang on scene nodes; a touch
 * is offered from the topmost node down, a listener claims it by returning true from its began
 * handler, and a swallowing claimer keeps it from those below. Many tests compare a whole string
 * log, so a missing, extra or misplaced call fails alike. Later tests remove or move listeners and
 * nodes, some while a touch is being handed out, and also check the dispatcher's counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// Builds a listener that logs `name.began` and `name.ended`. It holds `log` by reference, so the
// log must outlive its last call, while `name` and `claim` are copied.
std::shared_ptr<TouchListener> recording(std::vector<std::string>& log, const std::string& name, bool swallow,
                                          bool claim = true) {
    auto l = TouchListener::create();
    l->swallowTouches = swallow;
    l->requireHit = true;
    l->onTouchBegan = [&log, name, claim](Touch&) {
        log.push_back(name + ".began");
        return claim;
    };
    l->onTouchEnded = [&log, name](Touch&) { log.push_back(name + ".ended"); };
    return l;
}

}  // namespace

TEST(Input, TopmostSwallowingListenerHidesTheTouchFromThoseBelow) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    auto below = Node::create();
    below->setContentSize({200, 200});
    auto above = Node::create();
    above->setContentSize({200, 200});
    scene->addChild(below, 1);
    scene->addChild(above, 2);
    below->addTouchListener(recording(log, "below", true));
    auto top = recording(log, "above", true);
    above->addTouchListener(top);
    app.tapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"above.began", "above.ended"}));

    log.clear();
    // The change holds for the next touch without adding the listener again. Both listeners now
    // claim it, and both began calls come before the first ended call.
    top->swallowTouches = false;
    app.tapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"above.began", "below.began", "above.ended", "below.ended"}));

    // A hidden node and its children get nothing.
    log.clear();
    above->setVisible(false);
    app.tapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"below.began", "below.ended"}));
}

TEST(Input, HitTestFollowsScaledRotatedParent) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto parent = Node::create();
    parent->setPosition(400, 300);
    parent->setScale(2);
    parent->setRotation(45);
    scene->addChild(parent);
    auto button = Node::create();
    button->setContentSize({50, 20});
    button->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(button);
    std::vector<std::string> log;
    button->addTouchListener(recording(log, "b", true));
    // The box is 100x40 on screen, turned 45 degrees about (400,300).
    app.tapAt({400, 300});
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // Along the turned long axis, 40 px out: inside; the same distance up the screen's y: outside.
    app.tapAt({400 + 28.28f, 300 - 28.28f});
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // The offset (0, 40) has a part of 40 * cos 45 = 28.28 across the turned box, beyond its half
    // height of 20. The tap before lay 40 along the long axis, within the half length of 50; with
    // rotation ignored, its 28.28 down the screen would have missed.
    app.tapAt({400, 340});
    EXPECT_TRUE(log.empty());
}

TEST(Input, MovesGoToTheClaimerAndCancelEndsIt) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    n->setContentSize({100, 100});
    scene->addChild(n);
    int moved = 0, cancelled = 0;
    auto l = TouchListener::create();
    l->onTouchBegan = [](Touch&) { return true; };
    l->onTouchMoved = [&](Touch& t) {
        ++moved;
        EXPECT_EQ(t.getStartLocation(), Vec2(10, 10));
    };
    l->onTouchCancelled = [&](Touch&) { ++cancelled; };
    n->addTouchListener(l);
    auto& ev = app.director().getEventDispatcher();
    ev.touchBegan(1, {10, 10});
    ev.touchMoved(1, {500, 500});  // outside still goes to the claimer
    ev.touchCancelled(1, {500, 500});
    // This point is inside the node, so only the cancelled touch can explain that no move arrives.
    ev.touchMoved(1, {20, 20});  // after the end: nobody
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST(Input, KeyListenersOfRunningNodesGetBackAndMenu) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<KeyCode> keys;
    auto l = KeyListener::create();
    l->onKeyReleased = [&](KeyCode k) { keys.push_back(k); };
    scene->addKeyListener(l);
    auto detached = Node::create();
    auto l2 = KeyListener::create();
    l2->onKeyReleased = [&](KeyCode) { ADD_FAILURE() << "a node outside the scene got a key"; };
    detached->addKeyListener(l2);
    app.pressBack();
    app.pressMenu();
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Menu}));
}

TEST(Input, ListenerRemovedWithItsNodeDuringDispatch) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto a = Node::create(), b = Node::create();
    a->setContentSize({100, 100});
    b->setContentSize({100, 100});
    scene->addChild(b, 1);
    scene->addChild(a, 2);
    int bCalls = 0;
    auto la = TouchListener::create();
    // Sits above b and so is asked first. It takes b out of the scene and drops the test's
    // reference, then declines the touch, which would otherwise pass on to b: the dispatcher must
    // notice in mid-round that b is gone.
    la->onTouchBegan = [&](Touch&) {
        b->removeFromParent();
        b.reset();
        return false;
    };
    a->addTouchListener(la);
    auto lb = TouchListener::create();
    lb->onTouchBegan = [&](Touch&) {
        ++bCalls;
        return true;
    };
    b->addTouchListener(lb);
    app.tapAt({10, 10});
    EXPECT_EQ(bCalls, 0);
}

namespace {

// A node of 100x100 at the origin whose listener claims every touch without swallowing it and logs
// what it is told under the given name.
std::shared_ptr<Node> stackedNode(const std::shared_ptr<Scene>& scene, int z, std::vector<std::string>& log,
                                  const std::string& name) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    scene->addChild(n, z);
    n->addTouchListener(recording(log, name, false));
    return n;
}

// Keeps the names from the began entries, in order: `n5.began` gives `n5`, while `n5.ended` is
// dropped. The length test makes sure there is a name before the six-character suffix.
std::vector<std::string> began(const std::vector<std::string>& log) {
    std::vector<std::string> names;
    for (auto& line : log)
        if (line.size() > 6 && line.compare(line.size() - 6, 6, ".began") == 0) names.push_back(line.substr(0, line.size() - 6));
    return names;
}

}  // namespace

TEST(Input, ListenersKeepTheirOrderThroughRemovalsAndAddingAgain) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto& ev = app.director().getEventDispatcher();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Node>> nodes;
    for (int z = 0; z < 6; ++z) nodes.push_back(stackedNode(scene, z, log, "n" + std::to_string(z)));
    // Three listeners on the topmost node: asked in the order they were added.
    auto top = Node::create();
    top->setContentSize({100, 100});
    scene->addChild(top, 10);
    auto a = recording(log, "a", false), b = recording(log, "b", false), c = recording(log, "c", false);
    top->addTouchListener(a);
    top->addTouchListener(b);
    top->addTouchListener(c);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    } steps[] = {
        {"as added", [] {}, {"a", "b", "c", "n5", "n4", "n3", "n2", "n1", "n0"}},
        {"one of the top node's removed", [&] { ev.removeTouchListener(b); }, {"a", "c", "n5", "n4", "n3", "n2", "n1", "n0"}},
        // Enough removals that the dispatcher packs its list.
        {"four nodes' removed",
         [&] {
             for (int i : {5, 4, 2, 0}) nodes[i]->removeAllListeners();
         },
         {"a", "c", "n3", "n1"}},
        {"the removed one added again comes last on its node", [&] { top->addTouchListener(b); },
         {"a", "c", "b", "n3", "n1"}},
        {"a node removed from the scene takes its own", [&] { nodes[3]->removeFromParent(); }, {"a", "c", "b", "n1"}},
    };
    // The steps build on one another: each starts from the listeners the last one left, 9, then 8,
    // 4, 5 and 4. As none swallows, one tap reaches every registered listener, so the order's
    // length must equal the dispatcher's count.
    for (auto& step : steps) {
        step.change();
        log.clear();
        app.tapAt({50, 50});
        EXPECT_EQ(began(log), step.order) << step.what;
        EXPECT_EQ(ev.touchListenerCount(), step.order.size()) << step.what;
    }
}

TEST(Input, NodesRemovedInsideATouchHandlerHearNoMoreOfIt) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Node>> nodes;
    for (int z = 0; z < 6; ++z) nodes.push_back(stackedNode(scene, z, log, "n" + std::to_string(z)));
    // While the touch is being handed out, the topmost node closes three below it and n1 closes
    // itself, gone before the touch ends: more than half the listeners go, and the list is packed.
    auto closer = TouchListener::create();
    closer->onTouchBegan = [&](Touch&) {
        // `nodes` still owns these three, so they live on outside the scene; being off it is
        // enough to silence them.
        for (int i : {4, 3, 2}) nodes[i]->removeFromParent();
        return false;
    };
    nodes[5]->addTouchListener(closer);
    auto selfCloser = TouchListener::create();
    selfCloser->onTouchBegan = [&](Touch&) {
        nodes[1]->removeFromParent();
        // Gives up the test's reference to the node while its own listener is running;
        // `selfCloser` keeps the handler itself alive until it returns.
        nodes[1].reset();
        return true;
    };
    nodes[1]->addTouchListener(selfCloser);

    app.tapAt({50, 50});
    // n1 claimed the touch but has no ended entry, since it left before the end. Of 8 listeners, 3
    // went with n4 to n2 and 2 with n1, which leaves 3.
    EXPECT_EQ(log, (std::vector<std::string>{"n5.began", "n1.began", "n0.began", "n5.ended", "n0.ended"}));
    EXPECT_EQ(app.director().getEventDispatcher().touchListenerCount(), 3u);  // n5's two and n0's
}

TEST(Input, ListenerAddedToAnotherNodeMovesThere) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto& ev = app.director().getEventDispatcher();
    std::vector<std::string> log;
    auto left = Node::create(), right = Node::create();
    left->setContentSize({100, 100});
    right->setContentSize({100, 100});
    right->setPosition(200, 0);
    scene->addChild(left);
    scene->addChild(right);
    auto l = recording(log, "l", true);
    left->addTouchListener(l);
    // Adding it to a second node takes it off the first, hence one listener and not two.
    right->addTouchListener(l);
    EXPECT_EQ(ev.touchListenerCount(), 1u);
    left->removeFromParent();  // takes nothing of the right node's with it
    // Misses: left is off the scene and right spans x from 200 to 300, so the one logged pair
    // comes from the tap at 250.
    app.tapAt({50, 50});
    app.tapAt({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"l.began", "l.ended"}));
    ev.removeTouchListener(l);
    EXPECT_EQ(ev.touchListenerCount(), 0u);
}

TEST(Input, TouchAndKeyListenersOfOneNodeGoApartOrTogether) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto& ev = app.director().getEventDispatcher();
    auto node = Node::create();
    node->setContentSize({100, 100});
    scene->addChild(node);
    std::vector<std::string> log;
    auto touch = recording(log, "touch", true);
    auto key = KeyListener::create();
    key->onKeyReleased = [&](KeyCode) { log.push_back("key"); };
    node->addTouchListener(touch);
    node->addKeyListener(key);
    ev.removeTouchListener(touch);
    // The tap must leave no trace, while the back key still reaches the key listener: removing one
    // kind leaves the other.
    app.tapAt({50, 50});
    app.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"key"}));
    node->addTouchListener(touch);
    // Leaving the scene drops both kinds at once, though the test still holds both listeners.
    node->removeFromParent();
    EXPECT_EQ(ev.touchListenerCount(), 0u);
    EXPECT_EQ(ev.keyListenerCount(), 0u);
}
