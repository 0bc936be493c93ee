/*
 * Runs actions on nodes inside a headless app and checks the node's state after set stretches of
 * time. Tests start a scene, attach a node, give it an action and then move time on with advance
 * or runFrames. Results are read from the node's getters, from variables that callbacks write, or
 * from weak pointers that show whether a node is gone. Exact end values are compared once more
 * time has passed than the action needs, so they do not hang on the precise frame in which it
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

TEST(Action, TweensReachTheirEndValues) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(Spawn::create({MoveTo::create(0.5f, {100, 50}), ScaleTo::create(0.5f, 2), RotateBy::create(0.5f, 90),
                                FadeTo::create(0.5f, 0), TintTo::create(0.5f, 255, 0, 0)}));
    // Half of the 0.5 s has passed, so x must lie strictly between 0 and 100. The next advance
    // brings the total to 0.75 s, where the end values can be compared exactly.
    app.advance(0.25);
    EXPECT_GT(n->getPositionX(), 0);
    EXPECT_LT(n->getPositionX(), 100);
    app.advance(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(n->getScale(), 2);
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(Action, SequenceRunsPartsInOrderIncludingInstants) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    n->runAction(Sequence::create({CallFunc::create([&] { log.push_back("start"); }), DelayTime::create(0.2f),
                                   CallFunc::create([&] { log.push_back("mid"); }), Hide::create(),
                                   MoveBy::create(0.2f, {10, 0}), CallFunc::create([&] { log.push_back("end"); })}));
    // Two frames run the opening callback, which takes no time, and stay well inside the 0.2 s
    // delay.
    app.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // Now past the delay at 0.2 s but before the move ends at about 0.4 s: "mid" and Hide have
    // both run, while "end" waits for the move.
    app.advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid"}));
    EXPECT_FALSE(n->isVisible());
    app.advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "end"}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST(Action, RepeatAndRepeatForeverAndStopByTag) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    int count = 0;
    n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })}), 3));
    auto forever = RepeatForever::create(RotateBy::create(1, 360));
    forever->setTag(9);
    n->runAction(forever);
    // The three rounds of 0.1 s are over after about 0.3 s; running on to 1 s shows that no fourth
    // one starts.
    app.advance(1.0);
    EXPECT_EQ(count, 3);
    EXPECT_NE(n->getActionByTag(9), nullptr);
    n->stopActionByTag(9);
    EXPECT_EQ(n->getActionByTag(9), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(Action, EasesKeepEndsAndBendTheMiddle) {
    struct Case {
        const char* name;
        // Puts the ease under test around a plain tween, so that the cases share one move and one
        // set of checks.
        std::function<IntervalActionPtr(IntervalActionPtr)> wrap;
        // Whether the node is past 50 at half time, where an unwrapped move would stand.
        bool aheadAtHalf;
    } cases[] = {
        {"EaseIn", [](IntervalActionPtr a) { return EaseIn::create(a, 2); }, false},
        {"EaseOut", [](IntervalActionPtr a) { return EaseOut::create(a, 2); }, true},
        {"EaseSineOut", [](IntervalActionPtr a) { return EaseSineOut::create(a); }, true},
        {"EaseBackOut", [](IntervalActionPtr a) { return EaseBackOut::create(a); }, true},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        auto scene = app.runScene();
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(c.wrap(MoveTo::create(1, {100, 0})));
        app.runFrames(1);
        app.advance(0.5);
        if (c.aheadAtHalf) EXPECT_GT(n->getPositionX(), 50) << c.name;
        else EXPECT_LT(n->getPositionX(), 50) << c.name;
        // More than the full second has now passed: an ease may bend the way, but must land on the
        // target.
        app.advance(0.6);
        EXPECT_NEAR(n->getPositionX(), 100, 1e-3) << c.name;
    }
}

TEST(Action, NodeRemovedDuringItsOwnActionDoesNoHarm) {
    HeadlessApp app;
    auto scene = app.runScene();
    bool after = false;
    {
        // The inner scope ends this shared pointer, which leaves the scene as the owner of the
        // node.
        auto n = Node::create();
        scene->addChild(n);
        // RemoveSelf drops the last reference (the parent's) in the middle of the sequence.
        n->runAction(Sequence::create({MoveBy::create(0.1f, {5, 0}), RemoveSelf::create(),
                                       CallFunc::create([&] { after = true; })}));
    }
    // The node was added last, so back() finds it. A weak pointer watches it without keeping it
    // alive.
    std::weak_ptr<Node> watch = scene->getChildren().back();
    app.advance(0.5);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence

    // A callback that removes the node's sibling and itself, and another whose node is released
    // from outside while its action runs.
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    b->runAction(MoveBy::create(1, {1, 1}));
    // The pointer a is reset before the callback runs, so the callback cannot go through it; a raw
    // pointer reaches the node without holding a reference to it.
    Node* self = a.get();
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&, self] {
                                       b->removeFromParent();
                                       b.reset();
                                       self->removeFromParent();  // drops the last reference
                                   })}));
    std::weak_ptr<Node> wa = a;
    a.reset();
    app.advance(0.3);
    EXPECT_TRUE(wa.expired());
    // The count covers the whole manager, so it also shows that b's one-second move went away with
    // its node after about 0.1 s.
    EXPECT_EQ(app.director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST(Action, ActionsWaitWhileTheNodeIsOutsideTheScene) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    n->runAction(MoveTo::create(0.2f, {20, 0}));
    // Longer than the 0.2 s move: had the action run outside the scene, x would already be 20.
    app.advance(0.5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 20);
}

TEST(Action, TurnYNarrowsTheNodeLikeACardFlip) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    // With an empty content size the box would have no width from the start, and the check at the
    // end would prove nothing.
    n->setContentSize({100, 100});
    scene->addChild(n);
    n->runAction(TurnY::create(0.2f, 0, 90));
    app.advance(0.3);
    EXPECT_FLOAT_EQ(n->getTurnY(), 90);
    // At 90 degrees the node is seen edge-on: 100 * cos(90°) is 0 but for rounding, hence the
    // tolerance.
    EXPECT_NEAR(n->getBoundingBox().size.width, 0, 1e-3);
}

TEST(Action, AnimateShowsNumberedFramesInTurn) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto& frames = app.director().getSpriteFrameCache();
    for (int i = 1; i <= 3; ++i) frames.addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 0, 10.f * i, 10)), "fx_" + std::to_string(i) + ".png");
    auto anim = Animation::createWithNumberedFrames("fx_", 1, 4, ".png", 0.1f);
    ASSERT_EQ(anim->getFrames().size(), 3u);  // fx_4 does not exist
    app.director().getAnimationCache().addAnimation(anim, "fx");
    auto s = Sprite::create();
    scene->addChild(s);
    s->runAction(Animate::create(app.director().getAnimationCache().getAnimation("fx")));
    app.runFrames(1);
    EXPECT_EQ(s->getImageName(), "#fx_1.png");
    // Three frames of 0.1 s are over by now, and the last one stays on show instead of giving way
    // to the first.
    app.advance(0.31);
    EXPECT_EQ(s->getImageName(), "#fx_3.png");
}
