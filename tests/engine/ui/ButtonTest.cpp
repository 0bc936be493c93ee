/*
 * Drives a Button in a headless app with synthetic touches and checks the events it reports, the
 * picture it shows and where its title sits. ButtonFixture puts one button on a running scene and
 * writes its touch events and clicks to a single log, so the tests compare order as well as
 * number. Presses that are held, moved or cancelled are fed step by step through input(), while
 * tapAt stands for a whole tap. The log is cleared between steps because the comparisons are
 * against its whole content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "support/HeadlessApp.h"
#include "UiTestSupport.h"

using namespace engine;
using testsupport::HeadlessApp;
using uitest::input;

namespace {

const char* name(Widget::TouchEventType t) {
    switch (t) {
        case Widget::TouchEventType::BEGAN: return "began";
        case Widget::TouchEventType::MOVED: return "moved";
        case Widget::TouchEventType::ENDED: return "ended";
        case Widget::TouchEventType::ENDED_OUTSIDE: return "ended outside";
        case Widget::TouchEventType::CANCELED: return "canceled";
    }
    // Reached just for a value that is none of the cases above.
    return "?";
}

// A 200x80 button at (400, 300) with pictures of its three states, recording what it reports.
struct ButtonFixture {
    // Declared first because the scene's initializer calls it; members are destroyed in reverse
    // order, so the app also outlives the button and the scene.
    HeadlessApp app;
    std::shared_ptr<Scene> scene = app.runScene();
    std::shared_ptr<Button> button;
    std::vector<std::string> log;

    ButtonFixture() {
        // The pictures are written into the app's home directory, which has to be a search path
        // for the bare names given to create below.
        app.files().addSearchPath(app.home().path(), true);
        // No size is set on the button, so its 200x80 comes from these pictures.
        uitest::writePngHeader(app.home().file("btn_n.png"), 200, 80);
        uitest::writePngHeader(app.home().file("btn_p.png"), 200, 80);
        uitest::writePngHeader(app.home().file("btn_d.png"), 200, 80);
        button = Button::create("btn_n.png", "btn_p.png", "btn_d.png");
        button->setPosition(400, 300);
        // Both listeners write to the same log, which is how a test sees that "ended" comes before
        // "click". They hold this, so the fixture must stay where it was built.
        button->addTouchEventListener([this](Widget*, Widget::TouchEventType t) { log.push_back(name(t)); });
        button->addClickEventListener([this](Widget*) { log.push_back("click"); });
        scene->addChild(button);
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(Button, TapPressesThenReleasesInsideAndClicksOnce) {
    ButtonFixture f;
    EXPECT_EQ(f.button->getContentSize(), Size(200, 80));
    input(f.app).touchBegan(0, {400, 300});
    f.app.runFrames(1);
    EXPECT_TRUE(f.button->isHighlighted());
    EXPECT_EQ(f.button->getCurrentImage(), "btn_p.png");
    // Lifted 10 points right and 5 up of where it went down, still inside the box of x 300..500
    // and y 260..340, so it counts as a tap.
    input(f.app).touchEnded(0, {410, 305});
    f.app.runFrames(1);
    EXPECT_EQ(f.log, (Events{"began", "ended", "click"}));
    EXPECT_FALSE(f.button->isHighlighted());
    EXPECT_EQ(f.button->getCurrentImage(), "btn_n.png");
    // The box is the picture's: 200x80 centred on the position.
    f.log.clear();
    // The right edge is at 400 + 100 = 500, so x 501 is one point outside.
    f.app.tapAt({400 + 101, 300});
    EXPECT_TRUE(f.log.empty());
}

TEST(Button, PressThatLeavesAndComesBackTapsOnlyWhenLiftedInside) {
    ButtonFixture f;
    // Out and back in: the pressed picture goes and returns, and lifting inside is a tap.
    input(f.app).touchBegan(0, {400, 300});
    // The box ends at y 340. No frame is run before the checks, so the picture must change as the
    // move is handled.
    input(f.app).touchMoved(0, {400, 500});
    EXPECT_FALSE(f.button->isHighlighted());
    EXPECT_EQ(f.button->getCurrentImage(), "btn_n.png");
    input(f.app).touchMoved(0, {420, 310});
    EXPECT_TRUE(f.button->isHighlighted());
    EXPECT_EQ(f.button->getCurrentImage(), "btn_p.png");
    input(f.app).touchEnded(0, {420, 310});
    // The move out and the move back are both reported: a held button goes on hearing its finger
    // outside the box.
    EXPECT_EQ(f.log, (Events{"began", "moved", "moved", "ended", "click"}));

    // Out and lifted there: no tap.
    f.log.clear();
    input(f.app).touchBegan(0, {400, 300});
    input(f.app).touchMoved(0, {400, 500});
    input(f.app).touchEnded(0, {400, 500});
    EXPECT_EQ(f.log, (Events{"began", "moved", "ended outside"}));
    EXPECT_FALSE(f.button->isHighlighted());
}

TEST(Button, DisabledButtonShowsItsPictureAndLetsTouchesThrough) {
    ButtonFixture f;
    auto beneath = Node::create();
    // Covers the button's place, so a touch the button does not keep lands here.
    beneath->setContentSize({1280, 720});
    int beneathTouches = 0;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch&) {
        ++beneathTouches;
        return true;
    };
    // The order -1 puts the node behind the button, which is therefore offered the touch first.
    f.scene->addChild(beneath, -1);
    beneath->addTouchListener(l);

    f.button->setEnabled(false);
    EXPECT_EQ(f.button->getCurrentImage(), "btn_d.png");
    f.app.tapAt({400, 300});
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(beneathTouches, 1);

    f.button->setEnabled(true);
    EXPECT_EQ(f.button->getCurrentImage(), "btn_n.png");
    f.app.tapAt({400, 300});
    EXPECT_EQ(f.log, (Events{"began", "ended", "click"}));
    EXPECT_EQ(beneathTouches, 1);  // swallowed by the button

    f.log.clear();
    // With swallowing off one tap is heard by both: the button logs a full tap and the count
    // beneath goes from 1 to 2.
    f.button->setSwallowTouches(false);
    f.app.tapAt({400, 300});
    EXPECT_EQ(f.log, (Events{"began", "ended", "click"}));
    EXPECT_EQ(beneathTouches, 2);
}

TEST(Button, CancelledOrDisabledPressNeverTaps) {
    ButtonFixture f;
    input(f.app).touchBegan(0, {400, 300});
    input(f.app).touchCancelled(0, {400, 300});
    EXPECT_EQ(f.log, (Events{"began", "canceled"}));
    EXPECT_FALSE(f.button->isHighlighted());

    // Disabled while held: the press is cancelled at once, and the release that follows is nothing.
    f.log.clear();
    input(f.app).touchBegan(0, {400, 300});
    // This call alone must log "canceled"; the move and the release after it add nothing to the
    // log.
    f.button->setEnabled(false);
    input(f.app).touchMoved(0, {405, 300});
    input(f.app).touchEnded(0, {405, 300});
    EXPECT_EQ(f.log, (Events{"began", "canceled"}));

    // Removed while held: nothing fires into it, and put back it works again.
    f.log.clear();
    // The step before left the button disabled, and it would not take the next press.
    f.button->setEnabled(true);
    input(f.app).touchBegan(0, {400, 300});
    // The fixture's shared pointer keeps the button alive while it has no parent.
    f.button->removeFromParent(false);
    input(f.app).touchEnded(0, {400, 300});
    EXPECT_EQ(f.log, (Events{"began"}));
    f.scene->addChild(f.button);
    // Drops the "began" of the broken press, so the log below holds the new tap alone.
    f.log.clear();
    f.app.tapAt({400, 300});
    EXPECT_EQ(f.log, (Events{"began", "ended", "click"}));
}

TEST(Button, NineSliceButtonStretchesEveryPictureToItsSizeAndFramesWork) {
    HeadlessApp app;
    auto scene = app.runScene();
    app.files().addSearchPath(app.home().path(), true);
    // At 4x4 the picture is far smaller than the button, so the 1280x720 checked below can come
    // just from stretching.
    uitest::writePngHeader(app.home().file("blank.png"), 4, 4);
    auto area = Button::create("blank.png");
    area->setScale9Enabled(true);
    area->setContentSize({1280, 720});
    // Centred here, the button spans 0..1280 by 0..720, and the two taps below fall 5 points
    // inside opposite corners.
    area->setPosition(640, 360);
    scene->addChild(area);
    int clicks = 0;
    area->addClickEventListener([&](Widget*) { ++clicks; });
    // The cast gives null for any other kind of renderer, and the assertion then ends the test
    // before the pointer is used.
    auto* shown = dynamic_cast<Scale9Sprite*>(area->getCurrentRenderer().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(1280, 720));
    app.tapAt({5, 5});
    app.tapAt({1275, 715});
    EXPECT_EQ(clicks, 2);

    // A sheet frame that is not loaded still makes a button: the placeholder takes the size given.
    auto framed = Button::create("#btn_ok.png");
    EXPECT_EQ(framed->getCurrentImage(), "#btn_ok.png");
    framed->setContentSize({120, 50});
    EXPECT_EQ(framed->getCurrentRenderer()->getContentSize(), Size(120, 50));
}

TEST(Button, TitleSitsAtTheCentreAndFollowsTheSize) {
    ButtonFixture f;
    EXPECT_EQ(f.button->getTitleText(), "");
    f.button->setTitleText("OK");
    f.button->setTitleColor({255, 0, 0});
    auto& title = f.button->getTitleRenderer();
    EXPECT_EQ(title->getString(), "OK");
    EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 255));
    // The title's position is in the button's own space, measured from its lower left corner: half
    // of 200x80 is (100, 40), and half of 300x100 below is (150, 50).
    EXPECT_EQ(title->getPosition(), Vec2(100, 40));
    f.button->setContentSize({300, 100});
    EXPECT_EQ(title->getPosition(), Vec2(150, 50));
    // Without nine-slice the picture is scaled to fit: 300 / 200 = 1.5.
    EXPECT_FLOAT_EQ(f.button->getCurrentRenderer()->getScaleX(), 1.5f);
}
