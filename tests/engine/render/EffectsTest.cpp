/*
 * Checks how particle systems and skeleton animations load, advance in time and reach the screen.
 * Each test writes its own definition files into the app's home folder, which it first adds as a
 * search path so that bare file names are found. Where loading succeeds, the node joins the
 * running scene, advance() moves its clock, and pixels read through the fixture are compared with
 * the background colour. The skeleton tests also clear the data cache before loading, since it is
 * reached through static calls and could hand over what another test loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

const char* kParticles = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>1</real>
  <key>particleLifespanVariance</key><real>0.2</real>
  <key>speed</key><real>100</real>
  <key>speedVariance</key><real>10</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>10</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-50</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.2</real>
  <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>
  <key>startParticleSize</key><real>20</real>
  <key>finishParticleSize</key><real>4</real>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark_missing.png</string>
</dict></plist>)";

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(ParticleSystem, ReadsItsDefinitionEmitsMovesAndIsDrawn) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    write(f.app.home().file("win.plist"), kParticles);
    auto def = ParticleDefinition::load("win.plist");
    ASSERT_TRUE(def) << def.error;
    EXPECT_EQ(def.value.maxParticles, 40);
    EXPECT_FLOAT_EQ(def.value.gravity.y, -50);
    EXPECT_FLOAT_EQ(def.value.endColor.a, 0);
    EXPECT_TRUE(def.value.additive);
    EXPECT_TRUE(def.value.texturePath.empty());  // not shipped: drawn with a soft dot

    auto scene = f.app.runScene();
    auto ps = ParticleSystem::create("win.plist");
    ASSERT_TRUE(ps->isValid());
    ps->setPosition(640, 300);
    scene->addChild(ps);
    // Half a second is less than the shortest life, 0.8 s, so whatever was emitted is still alive.
    f.app.advance(0.5);
    EXPECT_GT(ps->getParticleCount(), 10u);
    EXPECT_LE(ps->getParticleCount(), 40u);
    // They rise: the emitter points up.
    float meanY = 0;
    for (auto& p : ps->getParticles()) meanY += p.pos.y;
    EXPECT_GT(meanY / ps->getParticleCount(), 5);
    int lit = 0;
    for (float y = 300; y < 360; y += 2)
        for (float x = 610; x < 670; x += 2) lit += !(f.at(x, y) == RenderFixture::BACKGROUND);
    EXPECT_GT(lit, 5);

    ps->stopSystem();
    // Longer than the longest life, 1.2 s, so the particles already out have died and no new ones
    // came.
    f.app.advance(1.5);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // With nothing alive, frames are not drawn again.
    unsigned long frames = f.renderer->stats().frames;
    f.app.runFrames(5);
    EXPECT_EQ(f.renderer->stats().frames, frames);
}

TEST(ParticleSystem, AMissingOrBrokenDefinitionEmitsNothing) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    // Well-formed, but with nothing except a speed, which is not enough for a definition.
    write(f.app.home().file("broken.plist"), "<plist><dict><key>speed</key><real>3</real></dict></plist>");
    EXPECT_FALSE(ParticleDefinition::load("broken.plist"));
    EXPECT_FALSE(ParticleDefinition::load("nowhere.plist"));
    auto scene = f.app.runScene();
    auto ps = ParticleSystem::create("nowhere.plist");
    EXPECT_FALSE(ps->isValid());
    scene->addChild(ps);
    // Restarting a system that has no valid definition must not set it emitting.
    ps->resetSystem();
    f.app.advance(0.5);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST(SkeletonAnimation, LoadsBothNamingFormsAndPlaysANamedAnimation) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    SkeletonData::clearCache();
    write(f.app.home().file("hall_girl_ske.json"),
          R"({"frameRate":24,"name":"hall_girl","armature":[{"name":"girl","frameRate":24,
              "aabb":{"x":-60,"y":-200,"width":120,"height":200},
              "animation":[{"name":"idle","duration":48},{"name":"wave","duration":24}]}]})");
    write(f.app.home().file("hall_girl_tex.json"),
          R"({"imagePath":"hall_girl_tex.png","width":256,"height":256,"SubTexture":[{"name":"body","x":0,"y":0,"width":10,"height":10}]})");
    write(f.app.home().file("login_bg.json"),
          R"({"skeleton":{"x":-100,"y":0,"width":200,"height":150},"animations":{"animation":{"bones":{"root":{"rotate":[{"time":0},{"time":1.5}]}}}}})");
    write(f.app.home().file("login_bg.atlas"), "\nlogin_bg.png\nsize: 256,256\nformat: RGBA8888\nroot\n  xy: 0, 0\n");

    auto girl = SkeletonAnimation::create("hall_girl_ske.json", "hall_girl_tex.json");
    ASSERT_TRUE(girl) << girl.error;
    const SkeletonData& d = girl.value->getData();
    EXPECT_EQ(d.armatureName, "girl");
    EXPECT_EQ(d.size, Size(120, 200));
    // The box runs from y = -200 to 0 with y pointing down, so its bottom is at 0 and the origin,
    // with y pointing up, is (-60, 0).
    EXPECT_EQ(d.origin, Vec2(-60, 0));
    EXPECT_EQ(d.animations, (std::vector<std::string>{"idle", "wave"}));
    // 48 frames at 24 a second are 2 s. The other format has no frame count: its 1.5 s is the time
    // of the last key.
    EXPECT_FLOAT_EQ(d.durations.at("idle"), 2);
    EXPECT_FALSE(girl.value->setAnimation("dance"));
    EXPECT_TRUE(girl.value->setAnimation("wave", true));

    auto bg = SkeletonAnimation::create("login_bg.json", "login_bg.atlas");
    ASSERT_TRUE(bg) << bg.error;
    EXPECT_EQ(bg.value->getData().size, Size(200, 150));
    EXPECT_FLOAT_EQ(bg.value->getData().durations.at("animation"), 1.5f);
    EXPECT_EQ(bg.value->getData().atlasImage, "login_bg.png");

    auto scene = f.app.runScene();
    girl.value->setPosition(300, 100);
    scene->addChild(girl.value);
    // "wave" lasts 24 / 24 = 1 s and was started looping, so 1.25 s in it stands at 0.25.
    f.app.advance(1.25);
    // Looping: a second-long animation wraps.
    EXPECT_NEAR(girl.value->getAnimationTime(), 0.25f, 0.02f);
    // Drawn as a box of the skeleton's size standing on its origin.
    EXPECT_FALSE(f.at(300, 190) == RenderFixture::BACKGROUND);
    // The box spans 300 - 60 = 240 to 360 across and 100 to 300 up, so x = 245 is just inside,
    // while x = 235 and y = 95 are just outside.
    EXPECT_FALSE(f.at(245, 110) == RenderFixture::BACKGROUND);
    EXPECT_TRUE(f.at(235, 110) == RenderFixture::BACKGROUND);
    EXPECT_TRUE(f.at(300, 95) == RenderFixture::BACKGROUND);
}

TEST(SkeletonAnimation, AMissingOrMalformedPairIsAnError) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    SkeletonData::clearCache();
    // This half is well-formed, so the errors of the rows that use it come from the partner file.
    write(f.app.home().file("a_ske.json"), R"({"armature":[{"name":"a","animation":[{"name":"x","duration":1}]}]})");
    write(f.app.home().file("a_tex.json"), "{ not json");
    write(f.app.home().file("b_ske.json"), "[1,2");
    write(f.app.home().file("c.json"), R"({"skeleton":{"width":1,"height":1},"animations":{"x":{}}})");
    // An atlas that opens with its size and names no picture.
    write(f.app.home().file("c.atlas"), "size: 1,1\n");
    struct Case {
        const char* ske;
        const char* atlas;
        const char* says;
    } cases[] = {
        {"gone_ske.json", "gone_tex.json", "not found"},
        {"a_ske.json", "missing_tex.json", "not found"},
        {"a_ske.json", "a_tex.json", "not JSON"},
        {"b_ske.json", "a_tex.json", "not JSON"},
        {"c.json", "c.atlas", "page picture"},
    };
    for (auto& c : cases) {
        auto r = SkeletonAnimation::create(c.ske, c.atlas);
        EXPECT_FALSE(r) << c.ske;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}
