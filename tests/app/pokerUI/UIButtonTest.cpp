/*
 * Drives buttons on a headless app with simulated touches and checks the callbacks, click sound,
 * scale, pictures and caption that result. ButtonFixture owns the app, the scene and the counters;
 * counting() makes options whose callbacks raise those counters, and add() places the button
 * before a test touches it. Raw touches with wait() test what depends on the clock, while
 * app.advance() lets the scale actions run.
 */
#include <gtest/gtest.h>

#include "app/common/Audio.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIButton.h"
#include "app/support/UiKitFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/ErrorHandler.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// A scene with one 200 x 80 button at (400, 300).
struct ButtonFixture {
    // Must stay the first member: scene is initialised from f.runScene(), and members are built in
    // the order of their declaration.
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene();
    int taps = 0, longTaps = 0, presses = 0, moves = 0, releases = 0;

    UIButtonPtr add(UIButtonOptions o) {
        if (o.normal.empty()) o.normal = "image/common/btn.png";
        auto b = UIButton::create(std::move(o));
        b->setContentSize({200, 80});
        b->setPosition(400, 300);
        scene->addChild(b);
        f.app.runFrames(1);
        return b;
    }
    // The callbacks capture this, so the fixture has to stay in place and outlive the use of a
    // button made from these options.
    UIButtonOptions counting() {
        UIButtonOptions o;
        o.callback = [this](UIButton&) { ++taps; };
        o.precallback = [this] { ++presses; };
        o.moveCallback = [this] { ++moves; };
        o.releaseCallback = [this] { ++releases; };
        return o;
    }
    engine::EventDispatcher& events() { return f.app.director().getEventDispatcher(); }
    // Down and up at once, the clock standing still between them.
    void tapNow(const UIButton& b) {
        auto p = UiKitFixture::centreOf(b);
        events().touchBegan(0, p);
        events().touchEnded(0, p);
    }
    void wait(double seconds) { f.app.clock().advance(seconds); }
};

}  // namespace

TEST(UIButton, TapsCloserThanATenthOfASecondToTheLastReleaseCallNothing) {
    ButtonFixture t;
    auto b = t.add(t.counting());
    // After the first tap the two gaps of 0.05 add up to 0.1 s, yet the third tap is still
    // ignored, because the ignored second one restarted the wait. Then 0.101 passes, 0.099 fails
    // and 0.15 passes, which gives 1, 1, 1, 2, 2, 3.
    struct Step {
        double gap;
        int tapsAfter;
    };
    // The first tap always passes; a tap counts only 0.1 s after the previous release, also one
    // that called nothing. (Wall-clock seconds near 1.7e9 resolve to about 0.2 microseconds, so the
    // gaps stay clear of exactly 0.1.)
    for (Step s : {Step{0, 1}, Step{0.05, 1}, Step{0.05, 1}, Step{0.101, 2}, Step{0.099, 2}, Step{0.15, 3}}) {
        t.wait(s.gap);
        t.tapNow(*b);
        EXPECT_EQ(t.taps, s.tapsAfter) << "after a gap of " << s.gap;
    }
}

TEST(UIButton, APressOfTwoSecondsCallsTheLongCallbackWhenThereIsOne) {
    for (bool withLong : {true, false}) {
        ButtonFixture t;
        auto o = t.counting();
        if (withLong) o.longcallback = [&t](UIButton&) { ++t.longTaps; };
        auto b = t.add(std::move(o));
        auto p = UiKitFixture::centreOf(*b);
        t.events().touchBegan(0, p);
        // Only the clock moves between down and up, with no frame asked for, so the length of the
        // press has to be found from the time at release: 2.5 s is over the two second limit.
        t.wait(2.5);
        t.events().touchEnded(0, p);
        EXPECT_EQ(t.longTaps, withLong ? 1 : 0);
        EXPECT_EQ(t.taps, withLong ? 0 : 1) << "a long press without a long callback is a tap";
    }
}

TEST(UIButton, PlaysTheClickOncePerPressUnlessSilencedOrMuted) {
    ButtonFixture t;
    auto loud = t.add({});
    UIButtonOptions quiet;
    quiet.sound = 1;
    auto silent = t.add(std::move(quiet));
    // add() puts both buttons at (400, 300). Moved to x 800, this one covers 700 to 900 and no
    // longer overlaps the loud one at 300 to 500.
    silent->setPosition(800, 300);

    t.f.tap(*loud);
    t.f.tap(*loud);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 2) << "one click per tap, also without a callback";
    t.f.tap(*silent);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 2);

    t.f.sounds->setSoundVolume(0);
    t.f.tap(*loud);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 2) << "the effect switch is off";
}

TEST(UIButton, PressShrinksToNinetyFivePercentOfItsScaleAndReleaseRestoresIt) {
    ButtonFixture t;
    UIButtonOptions o;
    o.scale = 0.8f;
    auto b = t.add(std::move(o));
    EXPECT_FLOAT_EQ(b->getScale(), 0.8f);
    t.f.press(*b);
    t.f.app.advance(0.1);
    // 0.8 x 0.95 = 0.76: the shrink is relative to the scale option, not to a scale of 1.
    EXPECT_NEAR(b->getScale(), 0.76f, 1e-5);
    t.f.release(*b);
    t.f.app.advance(0.1);
    EXPECT_NEAR(b->getScale(), 0.8f, 1e-5);
}

TEST(UIButton, AnimationSwitches) {
    // isNeedAnim 1: the scale never changes. noAnim: no shrinking, but the release still runs the
    // 0.07 s scale back (visible when something else changed the scale meanwhile).
    ButtonFixture t;
    UIButtonOptions still;
    still.isNeedAnim = 1;
    auto a = t.add(std::move(still));
    // A scale that is neither the normal 1 nor the pressed 0.95 shows up a press or release that
    // writes the scale at all.
    a->setScale(0.5f);
    t.f.press(*a);
    t.f.app.advance(0.1);
    t.f.release(*a);
    t.f.app.advance(0.1);
    EXPECT_FLOAT_EQ(a->getScale(), 0.5f);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);

    UIButtonOptions noShrink;
    noShrink.noAnim = true;
    auto b = t.add(std::move(noShrink));
    b->setPosition(800, 300);
    t.f.press(*b);
    t.f.app.advance(0.1);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    // Changed while the button is held, so that the scale back to 1 has something to undo.
    b->setScale(0.5f);
    t.f.release(*b);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    t.f.app.advance(0.1);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
}

TEST(UIButton, ReleaseOutsideCallsTheReleaseCallbackAndNoTap) {
    ButtonFixture t;
    auto b = t.add(t.counting());
    auto p = UiKitFixture::centreOf(*b);
    t.events().touchBegan(0, p);
    t.events().touchMoved(0, {p.x + 300, p.y});
    t.events().touchEnded(0, {p.x + 300, p.y});
    EXPECT_EQ(t.presses, 1);
    EXPECT_EQ(t.moves, 1);
    EXPECT_EQ(t.releases, 1);
    EXPECT_EQ(t.taps, 0);
    t.f.app.advance(0.1);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
}

TEST(UIButton, WithPopModelIgnoresEveryTouchWhileAPopupIsOpen) {
    ButtonFixture t;
    auto o = t.counting();
    o.popModel = true;
    auto b = t.add(std::move(o));
    // A popup without closing strips that lies elsewhere, so the touches reach the button.
    auto popup = std::make_shared<Panel>(engine::Size{100, 100}, std::nullopt, true);
    t.f.popups->addPopup(popup, {.modal = false, .at = {1100, 600}});
    t.f.app.runFrames(1);

    t.f.press(*b);
    t.f.app.advance(0.1);
    EXPECT_FLOAT_EQ(b->getScale(), 1) << "no shrinking";
    t.f.release(*b);
    EXPECT_EQ(t.taps + t.presses, 0);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 0);

    // The button looks for open popups when it is touched, not when it is made: the same one works
    // again once the popup is gone.
    t.f.popups->removePopup(popup, true);
    t.f.tap(*b);
    EXPECT_EQ(t.taps, 1);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 1);
}

TEST(UIButton, DisablingShowsTheOwnCaptionAndTheDisabledPicture) {
    ButtonFixture t;
    UIButtonOptions o;
    o.normal = "image/n.png";
    o.press = "image/p.png";
    o.disable = "image/d.png";
    o.text = "Claim";
    o.textColor = engine::Color3B(10, 20, 30);
    o.textDisableColor = engine::Color3B(90, 90, 90);
    auto b = t.add(std::move(o));
    // Changes the caption on show but not the text from the options, which is why disabling brings
    // back "Claim" and not "Claimed 3".
    b->setButtonLabelString("Claimed 3");
    b->setButtonEnabled(false);
    EXPECT_EQ(b->getLabel()->getString(), "Claim");
    EXPECT_EQ(b->getLabel()->getTextColor(), engine::Color4B(90, 90, 90, 255));
    EXPECT_EQ(b->getNormalFile(), "image/d.png");
    EXPECT_EQ(b->getPressedFile(), "image/d.png");
    t.f.tap(*b);
    EXPECT_EQ(t.f.played(AudioTable::Effects.CLICK_BUTTON), 0) << "a disabled button takes no touches";

    b->setButtonLabelString("Claimed 4");
    b->setButtonEnabled(true);
    EXPECT_EQ(b->getLabel()->getString(), "Claimed 4") << "enabling keeps the caption";
    EXPECT_EQ(b->getLabel()->getTextColor(), engine::Color4B(10, 20, 30, 255));

    b->updateImage("image/other.png");
    EXPECT_EQ(b->getDisabledFile(), "image/other.png");
    // Enabling a button that is already enabled still sets all three pictures from the options,
    // which undoes updateImage.
    b->setButtonEnabled(true);
    EXPECT_EQ(b->getNormalFile(), "image/n.png");
    EXPECT_EQ(b->getPressedFile(), "image/p.png");
    EXPECT_EQ(b->getDisabledFile(), "image/d.png");
}

TEST(UIButton, CaptionSitsAtTheCentreMovedByItsOffset) {
    ButtonFixture t;
    UIButtonOptions o;
    o.normal = "resource/popup/dialog/btn_yellow.png";  // 220 x 76
    o.text = "";
    o.offset = {10, -4};
    auto b = UIButton::create(o);
    ASSERT_TRUE(b->getLabel()) << "an empty text still makes a caption";
    // Half of 220 x 76 is (110, 38), and the offset (10, -4) makes it (120, 34). With the size
    // option of 300 x 100 the centre is (150, 50), hence (160, 46) below.
    EXPECT_EQ(b->getLabel()->getPosition(), engine::Vec2(120, 34));
    EXPECT_FLOAT_EQ(b->getLabel()->getFontSize(), 24);
    EXPECT_EQ(b->getLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
    o.size = engine::Size{300, 100};
    EXPECT_EQ(UIButton::create(o)->getLabel()->getPosition(), engine::Vec2(160, 46));
}

TEST(UIButton, WithoutCaptionTheCaptionCallsChangeNothing) {
    ButtonFixture t;
    auto b = t.add({});
    b->setButtonLabelString("x");
    EXPECT_EQ(&b->enableShadow({0, 0, 0, 255}, {2, -2}), b.get());
    EXPECT_EQ(&b->setDimensions(100, 0), b.get());
    EXPECT_EQ(b->getLabel(), nullptr);
    b->setButtonEnabled(false);
    EXPECT_EQ(b->getLabel(), nullptr);
}

TEST(UIButton, NeedsANormalPicture) {
    // Uses the kit fixture directly, as ButtonFixture::add would fill in a picture and hide the
    // error.
    UiKitFixture f;
    EXPECT_THROW(UIButton::create({}), engine::Error);
}

TEST(UIButton, ButtonHandlerCallsTheMethodOnItsObject) {
    struct Screen {
        int got = 0;
        int onTap(int v) { return got = v * 2; }
    } screen;
    // The handler gets a bare pointer, so screen must live as long as the handler is called. The
    // argument and the result both pass through: 21 becomes 42 in got and in the return value.
    auto handler = buttonHandler(&screen, &Screen::onTap);
    EXPECT_EQ(handler(21), 42);
    EXPECT_EQ(screen.got, 42);
}
