// The frame loop draws a frame only when something visible changed since the last one: every kind
// of change draws the next frame once, and a frame in which nothing changed draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// A scene with one node of each drawable kind, some deep in the tree, one under a hidden parent.
struct Stage {
    // Members are initialised in the order they are declared and destroyed in reverse. Keeping the
    // app first means it exists before the nodes below are created and outlives these pointers to
    // them.
    HeadlessApp app;
    std::shared_ptr<Scene> scene;
    // A borrowed pointer: the constructor sets it to the director's renderer, and it stays null if
    // that is of another type. Since drawn() dereferences it, a test should check it before
    // counting.
    NullRenderer* renderer = nullptr;
    std::shared_ptr<Node> group = Node::create(), deep = Node::create(), hiddenParent = Node::create();
    std::shared_ptr<Sprite> sprite = Sprite::create("image/room/chip_1.png");
    std::shared_ptr<Sprite> leaf = Sprite::create("image/room/chip_2.png");
    std::shared_ptr<Label> label = Label::create("Pot 1,500", "", 20);
    std::shared_ptr<ProgressTimer> ring = ProgressTimer::create(Sprite::create("image/room/ring.png"));
    std::shared_ptr<DrawNode> shape = DrawNode::create();
    std::shared_ptr<Scale9Sprite> panel = Scale9Sprite::create("image/room/panel.png", Rect(4, 4, 8, 8));
    std::shared_ptr<LayerColor> layer = LayerColor::create({0, 0, 0, 128}, 200, 100);
    // Handed to the clipping node below instead of being added to the scene, so changes to it
    // reach the screen through that node alone.
    std::shared_ptr<DrawNode> stencil = DrawNode::create();
    std::shared_ptr<ClippingNode> clip = ClippingNode::create(stencil);
    std::shared_ptr<Sprite> clipped = Sprite::create("image/room/avatar.png");
    std::shared_ptr<Sprite> underHidden = Sprite::create("image/room/chip_3.png");

    Stage() {
        app.director().getTextureCache().setLogger([](const std::string&) {});
        scene = app.runScene();
        renderer = dynamic_cast<NullRenderer*>(&app.director().getRenderer());
        scene->addChild(group);
        group->addChild(deep);
        deep->addChild(leaf);
        // Naming the element type converts the different node pointers to one base type; a plain
        // braced list of them would have no common type. The stencil is left out on purpose, and
        // leaf, clipped and underHidden get other parents.
        for (auto n : std::vector<std::shared_ptr<Node>>{sprite, label, ring, shape, panel, layer, clip, hiddenParent})
            scene->addChild(n);
        shape->drawSolidRect({0, 0}, {10, 10}, {1, 0, 0, 1});
        stencil->drawSolidCircle({0, 0}, 40, {1, 1, 1, 1});
        clip->addChild(clipped);
        hiddenParent->addChild(underHidden);
        hiddenParent->setVisible(false);
        // The starting value matters to the tests: one changes it to 40 and expects a frame,
        // another sets 50 again and expects none.
        ring->setPercentage(50);
        // Has to come last, so that the changes made during the setup are already drawn when a
        // test takes its first count.
        settle();
    }
    // Frames until the picture is drawn and stays.
    void settle() { app.runFrames(2); }
    // A running total since the renderer was made, so tests compare the difference between two
    // readings and never the value itself.
    unsigned long drawn() const { return renderer->frames; }
};

}  // namespace

TEST(Redraw, EveryKindOfChangeDrawsTheNextFrameOnceAndThenNoMore) {
    Stage s;
    // Stops the test here if the renderer is of another kind, because the first call to drawn()
    // would otherwise dereference null.
    ASSERT_NE(s.renderer, nullptr);
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    };
    // The cases run in this order on one stage, and each starts from what the earlier ones left.
    // Hiding comes before showing again, drawing the shape before clearing it, and the hidden
    // parent is shown before the node under it moves, as that move would otherwise not be visible.
    // Replacing the scene is last because it takes the whole tree off the screen. A new case must
    // really change the state it finds, or no frame will be drawn.
    const std::vector<Case> cases = {
        {"a deep leaf moves", [](Stage& t) { t.leaf->setPosition(5, 5); }},
        {"a group moves", [](Stage& t) { t.group->setPosition(30, 0); }},
        {"a group scales", [](Stage& t) { t.group->setScale(1.5f); }},
        {"a sprite turns", [](Stage& t) { t.sprite->setRotation(20); }},
        {"a sprite flips like a card", [](Stage& t) { t.sprite->setTurnY(60); }},
        {"a sprite's anchor moves", [](Stage& t) { t.sprite->setAnchorPoint({0, 0}); }},
        {"a sprite fades", [](Stage& t) { t.sprite->setOpacity(100); }},
        {"a sprite is tinted", [](Stage& t) { t.sprite->setColor({255, 0, 0}); }},
        {"a sprite hides", [](Stage& t) { t.sprite->setVisible(false); }},
        {"a sprite shows again", [](Stage& t) { t.sprite->setVisible(true); }},
        {"a sprite goes grey", [](Stage& t) { t.sprite->setGray(true); }},
        {"a sprite mirrors", [](Stage& t) { t.sprite->setFlippedX(true); }},
        {"a sprite takes another picture", [](Stage& t) { t.sprite->setTexture(t.app.director().getTextureCache().addImage("image/room/chip_9.png")); }},
        {"a sprite's picture is cut", [](Stage& t) { t.sprite->setTextureRect(Rect(0, 0, 4, 4)); }},
        {"z order changes", [](Stage& t) { t.sprite->setLocalZOrder(5); }},
        {"a group cascades its opacity", [](Stage& t) { t.group->setCascadeOpacityEnabled(true); }},
        {"a label's text", [](Stage& t) { t.label->setString("Pot 1,700"); }},
        {"a label's colour", [](Stage& t) { t.label->setTextColor({255, 200, 0, 255}); }},
        {"a label's size", [](Stage& t) { t.label->setFontSize(26); }},
        {"a ring counts down", [](Stage& t) { t.ring->setPercentage(40); }},
        {"a shape is drawn", [](Stage& t) { t.shape->drawCircle({5, 5}, 3, {0, 1, 0, 1}); }},
        {"a shape is cleared", [](Stage& t) { t.shape->clear(); }},
        {"a panel is resized", [](Stage& t) { t.panel->setPreferredSize({80, 40}); }},
        {"a layer's colour", [](Stage& t) { t.layer->setColor({0, 0, 255}); }},
        {"a stencil moves", [](Stage& t) { t.stencil->setPosition(10, 10); }},
        {"a clip turns inside out", [](Stage& t) { t.clip->setInverted(true); }},
        {"a child is added", [](Stage& t) { t.deep->addChild(Sprite::create("image/room/chip_4.png")); }},
        {"a child is removed", [](Stage& t) { t.leaf->removeFromParent(); }},
        {"a whole branch leaves", [](Stage& t) { t.group->removeFromParent(); }},
        {"a hidden parent shows", [](Stage& t) { t.hiddenParent->setVisible(true); }},
        {"a node under it moves", [](Stage& t) { t.underHidden->setPosition(3, 3); }},
        {"the frame is resized", [](Stage& t) { t.app.director().setFrameSize(1920, 1080); }},
        {"a scene replaces the running one", [](Stage& t) { t.app.director().replaceScene(Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so that a failure in one does not shift the expected counts of
        // those after it.
        const unsigned long before = s.drawn();
        c.change(s);
        s.app.runFrames(1);
        EXPECT_EQ(s.drawn(), before + 1) << "the change is drawn in the next frame";
        // Three idle frames catch a change that marks the picture as changed again while it is
        // being drawn, which would keep the loop drawing forever.
        s.app.runFrames(3);
        EXPECT_EQ(s.drawn(), before + 1) << "and drawing it changes nothing more";
    }
}

TEST(Redraw, FramesInWhichNothingVisibleChangedDrawNothing) {
    Stage s;
    int ticks = 0;
    // Work that runs every frame or second and leaves the picture as it was.
    s.scene->schedule([&](float) { ++ticks; }, 0);
    // Writes the text that the label already has. The setter must notice that it is equal, or this
    // would cost a frame each second.
    s.scene->schedule([&](float) { s.label->setString("Pot 1,500"); }, 1);
    s.sprite->scheduleUpdateWithCallback([&](float) {
        // These setters are called with the node's current values, and the ring with the 50 it got
        // in the setup. A setter that reported a change without comparing would make the count
        // rise here.
        s.sprite->setPosition(s.sprite->getPosition());
        s.sprite->setOpacity(s.sprite->getOpacity());
        s.ring->setPercentage(50);
    });
    // An action that never ends but moves nothing: a running action must not by itself count as a
    // visible change.
    s.leaf->runAction(RepeatForever::create(DelayTime::create(0.5f)));
    // The move does draw frames, for 0.2 seconds, and the empty call follows it. The half second
    // below lets both finish, so the count is read once the sequence is over.
    s.shape->runAction(Sequence::create({MoveBy::create(0.2f, {10, 0}), CallFunc::create([] {})}));
    s.app.advance(0.5);  // the move ends
    const unsigned long before = s.drawn();
    s.app.advance(3);
    // Proves that the loop kept running. Without it, the unchanged count below would also pass if
    // time had simply stood still.
    EXPECT_GT(ticks, 100);
    EXPECT_EQ(s.drawn(), before);
}

TEST(Redraw, ATweenAndATransitionDrawEveryFrameUntilTheyEnd) {
    Stage s;
    unsigned long before = s.drawn();
    s.sprite->runAction(MoveBy::create(0.5f, {100, 0}));
    s.app.advance(0.5);
    // Half a second at 60 frames a second is 30 frames; asking for 29 tolerates one lost at either
    // end of the move.
    EXPECT_GE(s.drawn() - before, 29u) << "a frame for each step of the move";
    // Lets the last step of the move be drawn before the count is taken again, so that the five
    // frames after it should be idle.
    s.app.runFrames(2);
    before = s.drawn();
    s.app.runFrames(5);
    EXPECT_EQ(s.drawn(), before);

    before = s.drawn();
    // The stage still holds the old scene through its own pointer, so its nodes stay alive after
    // the transition. The count must rise through the fade although the new scene is empty, since
    // the blend itself changes the picture.
    s.app.director().replaceScene(Scene::create(), {"fade", 0.5f});
    s.app.advance(0.5);
    const unsigned long during = s.drawn() - before;
    EXPECT_GE(during, 29u) << "a frame for each step of the fade";
    s.app.runFrames(2);
    // Read after two more frames, as the end of the transition may itself need drawing. From here
    // the count must stand still, which shows that the finished fade no longer asks for frames.
    const unsigned long after = s.drawn();
    s.app.runFrames(5);
    EXPECT_EQ(s.drawn(), after);
}
