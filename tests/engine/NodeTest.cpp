/*
 * Exercises the node tree through its public calls: child order and lookup, coordinate conversion,
 * cascading looks, lifecycle events, ownership and timers. The tests that need running nodes first
 * take a scene from the headless app, then attach and detach subtrees and compare the events, tick
 * counts or live counts that result. Ownership is by shared pointer, so several tests depend on
 * which local variables still hold a node at the moment of the check.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

TEST(Node, ChildrenSortByZThenArrivalAndFindByNameOrTag) {
    // Declared before the nodes, so it is destroyed after these local pointers to them.
    HeadlessApp app;
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    // The third argument is either a name or an integer tag. With z values 5, -1 and 5 the
    // expected order is b, a, c: b has the lowest z, and a arrived before c.
    root->addChild(a, 5, "a");
    root->addChild(b, -1, 7);
    root->addChild(c, 5, "c");
    root->sortAllChildren();
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    auto deep = Node::create();
    c->addChild(deep, 0, "deep");
    EXPECT_EQ(root->findByName("deep"), deep);
    // The lookup by getChildByName stops at direct children, while findByName above also reaches
    // the grandchild.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->getChildByTag(7), b);
    // a already has a parent, so adding it again must throw, even to that same parent.
    EXPECT_THROW(root->addChild(a), std::logic_error);
}

TEST(Node, WorldTransformThroughScaledRotatedParents) {
    HeadlessApp app;
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise
    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's centre: (10,0) in the parent, scaled to (20,0), turned clockwise to (0,-20).
    Vec2 centre = child->convertToWorldSpace({5, 5});
    // Point (5,5) is the anchor of the 10 by 10 child, so it lies at the child's position. Adding
    // the turned offset (0,-20) to the parent's (100,100) gives (100,80).
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 80, 1e-3);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    Rect box = child->getWorldBoundingBox();
    // The side of 10 doubles to 20, and a quarter turn leaves the box aligned with the axes, so
    // its width does not grow as it would at 45 degrees.
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.getMidY(), 80, 1e-3);
}

TEST(Node, OpacityAndColourCascadeOnlyWhenEnabled) {
    HeadlessApp app;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The parent's opacity was set while cascading was off. Enabling it must apply that stored
    // value to the existing child: 255 * 128 / 255 = 128.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE());
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(Node, EnterExitCleanupReachChildrenAndEventHandler) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<NodeEvent> events;
    auto parent = Node::create();
    auto child = Node::create();
    child->setNodeEventHandler([&](NodeEvent e) { events.push_back(e); });
    // The parent is not in the scene yet, so this must record no event; the exact list compared at
    // the end would show one.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(events, (std::vector<NodeEvent>{NodeEvent::Enter, NodeEvent::EnterTransitionFinish,
                                              NodeEvent::ExitTransitionStart, NodeEvent::Exit, NodeEvent::Cleanup}));
}

TEST(Node, DetachedNodeKeptByOwnerCanBeShownLater) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::weak_ptr<Node> watch;
    {
        auto kept = Node::create();
        watch = kept;
        scene->addChild(kept);
        // Passing false leaves out the cleanup, so the node can go back into the scene below. The
        // later call without an argument ends its use.
        kept->removeFromParent(false);  // the owner keeps it for later
        EXPECT_FALSE(watch.expired());
        scene->addChild(kept);
        EXPECT_TRUE(kept->isRunning());
        kept->removeFromParent();
    }
    // The block's pointer is gone and the node has left the scene, so an unexpired watch would
    // mean that something else still owns it.
    EXPECT_TRUE(watch.expired());
}

// The live count is what a long session watches for nodes that something keeps by mistake: a
// subtree removed from the scene and let go leaves it where it was, a node still held does not.
TEST(Node, LiveCountFollowsNodesMadeAndFreedInOrOutOfATree) {
    HeadlessApp app;
    auto scene = app.runScene();
    // Taken after the scene exists, so nodes made for the app and scene are part of the baseline.
    // The four counted next are the parent and its three children.
    const size_t before = Node::liveCount();
    auto parent = Node::create();
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create());
    scene->addChild(parent);
    EXPECT_EQ(Node::liveCount(), before + 4);
    auto kept = parent->getChildren().front();
    parent->removeFromParent();
    // Drops the last local hold on the parent. It and two children are freed, while the child in
    // kept survives its parent, which leaves one above the baseline.
    parent.reset();
    EXPECT_EQ(Node::liveCount(), before + 1) << "the child still held stays alive";
    kept.reset();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(Node, NodeTimersPauseOutsideTheSceneAndDieWithCleanup) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f);
    app.advance(0.5);
    EXPECT_EQ(ticks, 0);  // not in the running scene yet
    scene->addChild(node);
    app.advance(0.55);
    // A 0.1 second timer fits five times into 0.55 seconds; accepting four leaves room for the
    // rounding of frame steps.
    EXPECT_GE(ticks, 4);
    node->removeFromParent();
    int after = ticks;
    app.advance(1);
    EXPECT_EQ(ticks, after);
}

TEST(Node, RemovingAllChildrenLetsEachLeaveOnceWhileHandlersChangeTheList) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    std::map<std::string, std::vector<NodeEvent>> events;
    auto child = [&](const std::string& name) {
        auto n = Node::create();
        n->setName(name);
        // The name is captured by value because the parameter ends with this call, while the log
        // is shared by reference and must outlive the handlers' use of it.
        n->setNodeEventHandler([&events, name](NodeEvent e) { events[name].push_back(e); });
        parent->addChild(n);
        return n;
    };
    auto first = child("first"), second = child("second"), third = child("third");
    std::shared_ptr<Node> late;
    // The first to leave removes a sibling that has not left yet and adds a new child.
    first->setNodeEventHandler([&](NodeEvent e) {
        events["first"].push_back(e);
        // Acting on Exit alone makes the change happen once, in the middle of the parent's removal
        // loop. third then leaves through its own removal and must not be sent the same events
        // again by the loop.
        if (e != NodeEvent::Exit) return;
        third->removeFromParent();
        late = child("late");
    });
    // Drops the enter events logged while the children joined the running parent, so that the
    // lists below hold departures alone.
    events.clear();
    parent->removeAllChildren();
    const std::vector<NodeEvent> leftOnce{NodeEvent::ExitTransitionStart, NodeEvent::Exit, NodeEvent::Cleanup};
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_EQ(events[name], leftOnce) << name;
        EXPECT_EQ(parent->getChildByName(name), nullptr) << name;
    }
    for (auto* n : {first.get(), second.get(), third.get()}) EXPECT_EQ(n->getParent(), nullptr);
    // A child added during the removal is not part of it: it must remain as the sole child and be
    // running, since the parent still is.
    ASSERT_EQ(parent->getChildren(), (std::vector<std::shared_ptr<Node>>{late}));
    EXPECT_TRUE(late->isRunning());
    parent->removeFromParent();  // while the log its handlers write to is still there
}
