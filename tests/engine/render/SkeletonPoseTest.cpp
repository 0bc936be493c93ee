// Posing an armature on the manual clock and drawing its regions where the bones put them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "RenderFixture.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

// Ten frames a second. `body` (setup 20 right, 10 up in the file's y-down space) rises 40 and turns a
// quarter clockwise over the first second and comes back over the next; `arm` hangs 5 along body and
// grows to twice its width and three times its height over the two seconds.
const char* kSkeleton = R"({"name":"dancer","frameRate":10,"armature":[{"name":"dancer","frameRate":10,
  "aabb":{"x":-50,"y":-50,"width":100,"height":100},
  "bone":[{"name":"root"},{"name":"body","parent":"root","transform":{"x":20,"y":-10}},
          {"name":"arm","parent":"body","transform":{"x":5}}],
  "slot":[{"name":"body","parent":"body"}],
  "skin":[{"slot":[{"name":"body","display":[{"name":"strip","type":"image"}]}]}],
  "animation":[{"name":"dance","duration":20,"playTimes":0,"bone":[
     {"name":"body",
      "translateFrame":[{"duration":10,"y":0},{"duration":10,"y":-40},{"duration":0,"y":0}],
      "rotateFrame":[{"duration":10,"rotate":0},{"duration":10,"rotate":90},{"duration":0,"rotate":0}]},
     {"name":"arm","scaleFrame":[{"duration":20,"x":1,"y":1},{"duration":0,"x":2,"y":3}]}]}]}]})";
const char* kAtlas = R"({"name":"dancer","imagePath":"dancer_tex.png","width":40,"height":10,
  "SubTexture":[{"name":"strip","x":0,"y":0,"width":40,"height":10}]})";

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
const testsupport::Rgb kRedPx{255, 0, 0}, kGreenPx{0, 255, 0};

struct Dancer {
    explicit Dancer(RenderFixture& f, bool withPage = true) {
        f.app.files().addSearchPath(f.app.home().path(), true);
        SkeletonData::clearCache();
        std::ofstream(f.app.home().file("dancer_ske.json"), std::ios::binary) << kSkeleton;
        std::ofstream(f.app.home().file("dancer_tex.json"), std::ios::binary) << kAtlas;
        if (withPage) rendertest::writeTwoColourPng(f.app.home().file("dancer_tex.png"), 40, 10, kRed, kGreen);
        auto made = SkeletonAnimation::create("dancer_ske.json", "dancer_tex.json");
        EXPECT_TRUE(made) << made.error;
        node = made.value;
        auto scene = f.app.runScene();
        node->setPosition(300, 200);
        scene->addChild(node);
        node->setAnimation("dance", true);
    }
    SkeletonAnimationPtr node;
};

}  // namespace

TEST(SkeletonPose, BonesFollowTheirTimelinesLinearlyAndWrapOnTheLoop) {
    RenderFixture f;
    Dancer d(f);
    ASSERT_TRUE(d.node);
    ASSERT_TRUE(d.node->getData().drawable);
    struct Case {
        float step, bodyY, bodyRotation, armScaleX, armScaleY;
    };
    // y up and angles counter-clockwise in the node's space; the key times land exactly.
    const Case cases[] = {
        {0.0f, 10, 0, 1, 1},        // setup pose plus the first keys
        {0.5f, 30, -45, 1.25f, 1.5f},  // midway to the second key
        {0.5f, 50, -90, 1.5f, 2},   // on the second key
        {0.5f, 30, -45, 1.75f, 2.5f},  // midway back
        {1.0f, 30, -45, 1.25f, 1.5f},  // two and a half seconds: wrapped to half a second
    };
    float elapsed = 0;
    for (const Case& c : cases) {
        if (c.step > 0) f.app.advance(c.step);
        elapsed += c.step;
        SCOPED_TRACE(elapsed);
        BoneTransform body, arm;
        ASSERT_TRUE(d.node->boneTransform("body", body));
        ASSERT_TRUE(d.node->boneTransform("arm", arm));
        EXPECT_NEAR(body.x, 20, 1e-3);
        EXPECT_NEAR(body.y, c.bodyY, 1e-3);
        EXPECT_NEAR(body.rotation, c.bodyRotation, 1e-3);
        EXPECT_NEAR(arm.x, 5, 1e-3);
        EXPECT_NEAR(arm.scaleX, c.armScaleX, 1e-3);
        EXPECT_NEAR(arm.scaleY, c.armScaleY, 1e-3);
    }
    BoneTransform none;
    EXPECT_FALSE(d.node->boneTransform("tail", none));
}

TEST(SkeletonPose, AChildBoneTurnsAndMovesWithItsParent) {
    RenderFixture f;
    Dancer d(f);
    ASSERT_TRUE(d.node);
    f.app.advance(1.0);
    // body at (20, 50) turned a quarter clockwise: arm's 5 along body points straight down.
    std::vector<AffineTransform> pose = d.node->pose();
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_NEAR(pose[2].tx, 20, 1e-3);
    EXPECT_NEAR(pose[2].ty, 45, 1e-3);
    Vec2 along = pose[2].apply({1, 0}) - Vec2{pose[2].tx, pose[2].ty};
    EXPECT_NEAR(along.x, 0, 1e-3);
    EXPECT_NEAR(along.y, -1.5f, 1e-3);  // and a half-way scale of 1.5
}

TEST(SkeletonRender, TheRegionIsDrawnCentredOnItsBoneAndTurnsWithIt) {
    RenderFixture f;
    Dancer d(f);
    ASSERT_TRUE(d.node);
    f.app.runFrames(1);
    // Centred on (320, 210): the strip's red left half and green right half, nothing around it.
    EXPECT_EQ(f.at(305, 210), kRedPx);
    EXPECT_EQ(f.at(335, 210), kGreenPx);
    EXPECT_EQ(f.at(295, 210), RenderFixture::BACKGROUND);
    EXPECT_EQ(f.at(320, 220), RenderFixture::BACKGROUND);
    EXPECT_EQ(f.at(260, 160), RenderFixture::BACKGROUND);  // no placeholder box
    EXPECT_EQ(f.renderer->stats().placeholders, 0ul);

    // A second on: raised to (320, 250) and turned clockwise, the red end up.
    f.app.advance(1.0);
    EXPECT_EQ(f.at(320, 262), kRedPx);
    EXPECT_EQ(f.at(320, 238), kGreenPx);
    EXPECT_EQ(f.at(305, 250), RenderFixture::BACKGROUND);

    // The node's colour tints the region and its opacity fades it.
    d.node->setColor({0, 0, 0});
    f.app.runFrames(1);
    EXPECT_EQ(f.at(320, 262), (testsupport::Rgb{0, 0, 0}));
    d.node->setColor({255, 255, 255});
    d.node->setOpacity(0);
    f.app.runFrames(1);
    EXPECT_EQ(f.at(320, 262), RenderFixture::BACKGROUND);
}

TEST(SkeletonRender, TurnedRegionsAreDrawnAfreshAndNeverKept) {
    // A skeleton's turns change every frame: keeping them would only fill the store of turned
    // pictures, and turning each through SDL's scratch surfaces costs several times a copy.
    RenderFixture f;
    Dancer d(f);
    ASSERT_TRUE(d.node);
    f.app.advance(0.5);
    const auto before = f.renderer->stats();
    for (int frame = 0; frame < 10; ++frame) f.app.runFrames(1);
    const auto& after = f.renderer->stats();
    EXPECT_EQ(after.turnedMade, before.turnedMade);
    EXPECT_EQ(after.turnedReused, before.turnedReused);
    EXPECT_GE(after.turnedDrawn - before.turnedDrawn, 10u);
    // On its way up and turned part of the quarter: each half where the bone puts it.
    BoneTransform body;
    ASSERT_TRUE(d.node->boneTransform("body", body));
    EXPECT_GT(std::fabs(body.rotation), 30.f);
    EXPECT_LT(std::fabs(body.rotation), 80.f);
    const AffineTransform onBone = d.node->pose()[static_cast<size_t>(d.node->getData().boneIndex("body"))];
    const Vec2 red = onBone.apply({-10, 0}), green = onBone.apply({10, 0});
    EXPECT_EQ(f.at(300 + red.x, 200 + red.y), kRedPx);
    EXPECT_EQ(f.at(300 + green.x, 200 + green.y), kGreenPx);
}

TEST(SkeletonRender, AMissingPagePictureFallsBackToThePlaceholderBox) {
    RenderFixture f;
    Dancer d(f, false);
    ASSERT_TRUE(d.node);
    f.app.runFrames(1);
    // The box of the armature's size around the node's origin, where no region would be.
    EXPECT_NE(f.at(260, 160), RenderFixture::BACKGROUND);
    EXPECT_EQ(f.at(245, 160), RenderFixture::BACKGROUND);
}
