#include <gtest/gtest.h>

#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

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
