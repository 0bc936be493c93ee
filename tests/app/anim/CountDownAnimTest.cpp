/*
 * Checks two timed displays on the plain headless app, without booting the game. The count-down
 * dial is added to the scene by the test, then changes its digits, turns its pointer and removes
 * itself by the clock. The expression faces put their own node into the running scene, so a scene
 * must be running before they are played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/anim/CountDownAnim.h"
#include "app/anim/ExpressionAnim.h"
#include "app/anim/ExpressionConfig.h"
#include "engine/SpriteFrameCache.h"
#include "support/HeadlessApp.h"

using testsupport::HeadlessApp;

namespace {

// Each child of the number is one glyph, read from left to right. The digit is the fifth character
// from the end, just before ".png", so the names must end in one digit and a three-letter
// extension.
std::string shownDigits(const rdv::CountDownAnim& dial) {
    std::string digits;
    for (const auto& glyph : dial.getNumber()->getChildren()) {
        const std::string& name = static_cast<engine::Sprite&>(*glyph).getImageName();
        digits += name.substr(name.size() - 5, 1);  // "#dice_result_add_3.png"
    }
    return digits;
}

}  // namespace

TEST(CountDownAnim, ShowsEachCountDownToZeroAndGoesASecondLater) {
    HeadlessApp app;
    // The digit glyphs are looked up by frame name, so their sheet is loaded before the dial is
    // made. The pointer test reads no digits and does without it.
    ASSERT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("score_num.plist"));
    auto scene = app.runScene();
    auto dial = rdv::CountDownAnim::create(3);
    scene->addChild(dial);
    EXPECT_EQ(dial->getCircle()->getPosition(), engine::Vec2(640, 360 + 76));
    EXPECT_EQ(dial->getCircle()->getImageName(), "image/commonroom/count_down_circle_big.png");

    std::vector<std::string> seen{shownDigits(*dial)};
    for (int second = 1; second <= 3; ++second) {
        app.advance(1);
        seen.push_back(shownDigits(*dial));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(dial->getParent(), scene.get());
    app.advance(1);
    EXPECT_EQ(dial->getParent(), nullptr);
}

TEST(CountDownAnim, ThePointerTurnsHalfARoundEverySecond) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto dial = rdv::CountDownAnim::create();
    scene->addChild(dial);
    // The turn is over by now and the next has not begun. Sampling one second later meets the same
    // rest, and the angle has added up to 360 instead of starting again at 0.
    app.advance(0.85);  // turned and resting
    EXPECT_NEAR(dial->getPointer()->getRotation(), 180, 1);
    app.advance(1);
    EXPECT_NEAR(dial->getPointer()->getRotation(), 360, 1);
}

TEST(ExpressionAnim, PlayShowsNothingAndTheTableHasTwentyFaces) {
    HeadlessApp app;
    auto scene = app.runScene();
    rdv::ExpressionAnim faces;
    for (int id : {1, 12, 20, 99}) faces.play(engine::Vec2(100, 100), id);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    ASSERT_TRUE(rdv::ExpressionConfig::getConfig(12));
    EXPECT_EQ(rdv::ExpressionConfig::getConfig(12)->frameNum, 10);
    EXPECT_EQ(rdv::ExpressionConfig::getConfig(20)->frameNum, 7);
    EXPECT_FALSE(rdv::ExpressionConfig::getConfig(21));
    EXPECT_FALSE(rdv::ExpressionConfig::getConfig(0));

    // The showing itself, for a caller with its own frames: 32 above the point, for 3 s.
    faces.play_(engine::Vec2(100, 100), 4, engine::Animation::create({}, 0.1f));
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(100, 132));
    app.advance(3.1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    faces.play_(std::nullopt, 4, engine::Animation::create({}, 0.1f));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
