/*
 * Drives a layer's buttons and the error screen through simulated taps in a headless app.
 * Callbacks and a listener on the scene count the taps in local variables, which shows who
 * received each one. Time is advanced by hand, so a dialog is open only after enough of it has
 * been run.
 */
#include <gtest/gtest.h>

#include "app/common/Res.h"
#include "app/popup/CommonPopup.h"
#include "app/scenes/BaseLayer.h"
#include "app/scenes/ErrorScene.h"
#include "app/support/UiKitFixture.h"
#include "engine/EventDispatcher.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {
constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
}

TEST(BaseLayer, TheBackButtonStandsAtTheTopLeftHiddenAndIgnoresTapsUnderAPopup) {
    UiKitFixture f;
    auto scene = f.runScene();
    auto layer = BaseLayer::create();
    scene->addChild(layer);
    // Whatever lies beneath still gets the touch.
    int beneath = 0;
    auto under = engine::TouchListener::create();
    // Returning true claims the touch; the count tells whether the buttons above let it through.
    under->onTouchBegan = [&](engine::Touch&) { return ++beneath, true; };
    scene->addTouchListener(under);

    int backs = 0, others = 0;
    layer->addBackButton(std::string(ResTable::Common_room_back), 500, 500, [&] { ++backs; });
    layer->addButton(std::string(ResTable::Common_help), 300, 200, [&] { ++others; });
    ASSERT_TRUE(layer->backBtn);
    // The 500, 500 passed in has no effect: the button stands 62 below the top edge at 720, at y
    // 658.
    EXPECT_EQ(layer->backBtn->getPosition(), engine::Vec2(61, 720 - 62));
    EXPECT_FALSE(layer->backBtn->isVisible());
    EXPECT_EQ(layer->button->getPosition(), engine::Vec2(300, 200));
    EXPECT_TRUE(layer->button->isVisible());

    layer->backBtn->setVisible(true);
    f.tap(*layer->backBtn);
    f.app.advance(0.2);
    f.tap(*layer->button);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(others, 1);
    // One for each button tapped, so neither swallowed its touch.
    EXPECT_EQ(beneath, 2);

    auto dialog = std::make_shared<CommonPopup>("Sure?");
    dialog->show();
    f.app.advance(SHOWN);
    // The button is still visible here, so it is the open dialog that keeps the count at 1.
    f.tap(*layer->backBtn);
    EXPECT_EQ(backs, 1);
}

TEST(ErrorScene, ShowsTheReportUnderTheTitleAndItsBackButtonEndsTheProgram) {
    UiKitFixture f;
    auto scene = std::make_shared<ErrorScene>("boom\nstack trace line");
    f.app.runScene(scene);
    auto report = std::static_pointer_cast<engine::Label>(f.app.find("ErrorReport"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->getDimensions(), engine::Size(1200, 700));
    EXPECT_FLOAT_EQ(report->getPositionY(), 720 - 85);
    // Anchored at its top centre, the report starts at y 635 and grows downwards.
    EXPECT_EQ(report->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(f.app.labelText("ErrorTitle"), ErrorScene::TITLE);

    auto back = std::dynamic_pointer_cast<UIButton>(f.app.find("ErrorBack"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->options().popModel) << "it works while popups are open";
    EXPECT_FALSE(back->isSwallowTouches());
    f.tap(*back);
    EXPECT_TRUE(f.app.director().isEnded());
}
