// Skeleton pairs are read by the engine's loader, not by their writer: each generated pair must load
// through it with the manifest's size and its one looping animation, and both naming forms that the
// writer can produce must read back as the same motion.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "GeneratedResources.h"
#include "SkeletonWriter.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonAnimation.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

using engine::ResourceManifest;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using toolstest::GeneratedResources;
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

// Seconds of one loop of each motion.
const std::map<std::string, float> LOOP_SECONDS = {{"pulse", 1.2f}, {"spin", 8.0f}, {"bob", 2.0f}};

float loopSeconds(const ResourceManifest::Skeleton& s) { return LOOP_SECONDS.at(s.data.value("motion", "bob")); }

std::string pagePicture(const SkeletonData& d) {
    return (fs::path(d.atlasFile).parent_path() / d.atlasImage).generic_string();
}

// A key-frame list ends where it began, so the loop does not jump when it starts again (a turn
// ends where it began after whole turns), and its frames add up to the animation's length.
void expectSeamlessLoop(const Json& frames, int lengthInFrames, const std::string& what) {
    ASSERT_TRUE(frames.is_array() && !frames.empty()) << what;
    int total = 0;
    for (const Json& f : frames) total += f.value("duration", 0);
    EXPECT_EQ(total, lengthInFrames) << what;
    for (auto it = frames.front().begin(); it != frames.front().end(); ++it) {
        if (it.key() == "duration") continue;
        double change = frames.back().value(it.key(), 0.0) - it->get<double>();
        if (it.key() == "rotate") change = std::fmod(change, 360.0);
        EXPECT_DOUBLE_EQ(change, 0.0) << what << " " << it.key();
    }
}

}  // namespace

TEST(SkeletonPairs, EveryGeneratedPairLoadsThroughTheEngineLoader) {
    testsupport::HeadlessApp app;
    auto scene = app.runScene();
    const auto& skeletons = GeneratedResources::manifest().skeletons();
    ASSERT_FALSE(skeletons.empty());
    for (const auto& s : skeletons) {
        SCOPED_TRACE(s.name);
        SkeletonData::clearCache();
        auto made = SkeletonAnimation::create(s.skeleton, s.atlas);
        ASSERT_TRUE(made) << made.error;
        const SkeletonData& d = made.value->getData();
        EXPECT_EQ(d.armatureName, s.name);
        EXPECT_EQ(d.size, s.size);
        // The box is centred on the skeleton's origin.
        EXPECT_FLOAT_EQ(d.origin.x, -s.size.width / 2);
        EXPECT_FLOAT_EQ(d.origin.y, -s.size.height / 2);
        ASSERT_EQ(d.animations, std::vector<std::string>{s.animation});
        EXPECT_NEAR(d.durations.at(s.animation), loopSeconds(s), 1e-4);

        // The atlas names the generated picture, at the skeleton's size, and the runtime can draw it.
        EXPECT_EQ(pagePicture(d), s.texture);
        EXPECT_EQ(d.atlasPage, s.texture);
        EXPECT_TRUE(d.drawable) << s.name;
        SDL_Surface* page = IMG_Load(GeneratedResources::path(pagePicture(d)).c_str());
        ASSERT_NE(page, nullptr) << pagePicture(d);
        EXPECT_EQ(page->w, static_cast<int>(s.size.width));
        EXPECT_EQ(page->h, static_cast<int>(s.size.height));
        SDL_FreeSurface(page);

        // Screens play the animation named after the file, for ever.
        ASSERT_TRUE(made.value->setAnimation(s.animation, true));
        scene->addChild(made.value);
        app.advance(loopSeconds(s) * 1.5f);
        EXPECT_NEAR(made.value->getAnimationTime(), loopSeconds(s) * 0.5f, 0.1f);
        made.value->removeFromParent();

        Json file = Json::parse(std::ifstream(GeneratedResources::path(s.skeleton)));
        const Json& arm = file.at("armature").at(0);
        const Json& animation = arm.at("animation").at(0);
        int length = animation.at("duration").get<int>();
        ASSERT_EQ(animation.at("bone").size(), 1u);
        for (const char* kind : {"translateFrame", "rotateFrame", "scaleFrame"})
            if (animation["bone"][0].contains(kind)) expectSeamlessLoop(animation["bone"][0][kind], length, kind);
        // The one slot shows the atlas's one picture.
        Json atlas = Json::parse(std::ifstream(GeneratedResources::path(s.atlas)));
        EXPECT_EQ(arm.at("skin").at(0).at("slot").at(0).at("display").at(0).at("name"),
                  atlas.at("SubTexture").at(0).at("name"));
    }
    SkeletonData::clearCache();
}

TEST(SkeletonPairs, BothNamingFormsReadBackAsTheSameMotion) {
    testsupport::TempDir dir;
    engine::FileUtils files;
    files.addSearchPath(dir.path());
    engine::FileUtils::setInstance(&files);
    ResourceManifest::Skeleton ske{"twirl", "twirl_ske.json", "twirl_tex.json", "twirl_tex.png", "twirl", {120, 80},
                                   Json{{"motion", "spin"}}};
    ResourceManifest::Skeleton text{"twirl", "anim/twirl.json", "anim/twirl.atlas", "anim/twirl.png", "twirl",
                                    {120, 80}, Json{{"motion", "spin"}}};
    ASSERT_FALSE(resgen::SkeletonWriter::textAtlasForm(ske));
    ASSERT_TRUE(resgen::SkeletonWriter::textAtlasForm(text));
    fs::create_directories(dir.file("anim"));
    for (const auto* s : {&ske, &text}) {
        std::ofstream(dir.file(s->skeleton)) << resgen::SkeletonWriter::skeleton(*s);
        std::ofstream(dir.file(s->atlas)) << resgen::SkeletonWriter::atlas(*s);
    }

    auto a = SkeletonData::load(ske.skeleton, ske.atlas);
    auto b = SkeletonData::load(text.skeleton, text.atlas);
    engine::FileUtils::setInstance(nullptr);
    ASSERT_TRUE(a) << a.error;
    ASSERT_TRUE(b) << b.error;
    for (const auto* d : {a.value.get(), b.value.get()}) {
        SCOPED_TRACE(d->skeletonFile);
        EXPECT_EQ(d->size, (engine::Size{120, 80}));
        EXPECT_FLOAT_EQ(d->origin.x, -60);
        EXPECT_FLOAT_EQ(d->origin.y, -40);
        ASSERT_EQ(d->animations, std::vector<std::string>{"twirl"});
        EXPECT_NEAR(d->durations.at("twirl"), 8.0f, 1e-4);
    }
    // Each atlas names its own picture, relative to the atlas's folder.
    EXPECT_EQ(a.value->atlasImage, "twirl_tex.png");
    EXPECT_EQ(b.value->atlasImage, "twirl.png");
}
