/*
 * Checks where SlidingButton puts its two halves and its knob, and how a tap differs from
 * setChecked. SwitchFixture places a button on a running scene and records its callbacks as "on"
 * and "off" in one list, so a test can compare both their number and their order. The button
 * starts switched on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/common/Audio.h"
#include "app/pokerUI/SlidingButton.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

struct SwitchFixture {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene();
    std::shared_ptr<SlidingButton> button;
    std::vector<std::string> calls;

    // The members are made in the order of their declaration, so the scene is running before the
    // button is created. The callbacks capture this, so the fixture must not be copied or moved.
    explicit SwitchFixture(SlidingButtonOptions options = {}) : button(SlidingButton::create(std::move(options))) {
        button->setPosition(640, 360);
        scene->addChild(button);
        button->setCheckOnCallback([this] { calls.push_back("on"); });
        button->setCheckOffCallback([this] { calls.push_back("off"); });
        f.app.runFrames(1);
    }
};

}  // namespace

TEST(SlidingButton, LaysOutItsHalvesAndKnobFromTheOptions) {
    SlidingButtonOptions o;
    o.btnOffsetX = 8;
    o.btnOffsetY = 2;
    o.imgOffsetX = 3;
    SwitchFixture s(o);
    auto& b = *s.button;
    EXPECT_TRUE(b.isChecked());
    // The on and off pictures are 60 x 44, the knob 50 x 50.
    EXPECT_EQ(b.getOnHalf()->getImageName(), "image/common/menu_check_on.png");
    EXPECT_EQ(b.getOffHalf()->getImageName(), "image/common/menu_check_off.png");
    // Each half is 60 wide and centred 30 from the middle; imgOffsetX pulls both inwards by 3, to
    // -27 and 27. The knob stands at 30 - 8 = 22, raised by 2. The size is 2 x 60 by the knob's
    // height of 50, whatever the offsets.
    EXPECT_EQ(b.getOnHalf()->getPosition(), engine::Vec2(-30 + 3, 0));
    EXPECT_EQ(b.getOffHalf()->getPosition(), engine::Vec2(30 - 3, 0));
    EXPECT_EQ(b.getKnob()->getPosition(), engine::Vec2(30 - 8, 2));
    EXPECT_EQ(b.getContentSize(), engine::Size(120, 50));
    // The half in use lies over the other one and the knob over both. Switching off swaps the
    // halves, as the next test checks.
    EXPECT_GT(b.getOnHalf()->getLocalZOrder(), b.getOffHalf()->getLocalZOrder());
    EXPECT_GT(b.getKnob()->getLocalZOrder(), b.getOnHalf()->getLocalZOrder());
    EXPECT_EQ(b.getOnButton()->getContentSize(), b.getOnHalf()->getContentSize());
}

TEST(SlidingButton, OnlyATapOnTheFreeHalfSwitchesAndCallsItsCallbackOnce) {
    SwitchFixture s;
    auto& b = *s.button;
    s.f.tap(*b.getOffButton());  // under the knob while on
    EXPECT_TRUE(b.isChecked());
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.f.played(AudioTable::EffectsGroup::CLICK_BUTTON), 1) << "every tap clicks";

    s.f.tap(*b.getOnButton());
    // The state and the callback change with the tap itself; the knob's place is checked only
    // after 0.2 s. With the default offset of 5 it ends at -25.
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(s.calls, std::vector<std::string>{"off"});
    s.f.app.advance(0.2);
    EXPECT_EQ(b.getKnob()->getPosition(), engine::Vec2(-30 + 5, 0));
    EXPECT_GT(b.getOffHalf()->getLocalZOrder(), b.getOnHalf()->getLocalZOrder());

    s.f.app.advance(0.2);  // past the double-tap guard
    s.f.tap(*b.getOffButton());
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(s.calls, (std::vector<std::string>{"off", "on"}));
}

// No frame runs between the calls and the checks, so the knob has to be in place without a slide.
// The repeated false shows that setting the same state again moves nothing further.
TEST(SlidingButton, SetCheckedMovesAtOnceWithoutCallbacks) {
    SwitchFixture s;
    auto& b = *s.button;
    b.setChecked(false);
    b.setChecked(false);
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(b.getKnob()->getPosition(), engine::Vec2(-30 + 5, 0));
    EXPECT_GT(b.getOffHalf()->getLocalZOrder(), b.getOnHalf()->getLocalZOrder());
    EXPECT_TRUE(s.calls.empty());
    b.setChecked(true);
    EXPECT_EQ(b.getKnob()->getPosition(), engine::Vec2(30 - 5, 0));
    EXPECT_TRUE(s.calls.empty());
}
