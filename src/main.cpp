// The boot script of the desktop program.
#include <cstdio>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceRoots.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/platform/DesktopRunner.h"

namespace {

// Until the game's own screens come, the first scene shows what the engine draws: text in the three
// languages, pictures that are not shipped yet as placeholders, a round avatar and a timer ring.
std::shared_ptr<engine::Scene> makeFirstScene() {
    using namespace engine;
    auto scene = Scene::create();
    Size win = Director::getInstance()->getWinSize();
    scene->addChild(LayerColor::create({18, 84, 58, 255}));

    auto title = Label::create("Redorev", "", 64);
    title->setPosition(win.width / 2, win.height - 90);
    title->enableShadow({0, 0, 0, 160}, {3, -3});
    scene->addChild(title);

    const char* texts[] = {"English", "हिन्दी", "العربية"};
    for (int i = 0; i < 3; ++i) {
        auto l = Label::create(texts[i], "", 40);
        l->setPosition(win.width / 2 + (i - 1) * 260.f, win.height - 200);
        l->setTextColor({255, 230, 150, 255});
        scene->addChild(l);
    }

    auto table = Sprite::create("resource/redorevroom/gold_room_bg.png");
    table->setScale(0.42f);
    table->setPosition(win.width / 2, 250);
    scene->addChild(table);

    auto circle = DrawNode::create();
    circle->drawSolidCircle({0, 0}, 60, Color4F(1, 1, 1, 1));
    auto avatar = ClippingNode::create(circle);
    avatar->setPosition(200, 250);
    auto face = Sprite::create("resource/common/default_man.png");
    face->setScale(0.65f);
    avatar->addChild(face);
    scene->addChild(avatar);

    auto ring = ProgressTimer::create(Sprite::create("image/common/progress_img2.png"));
    ring->setContentSize({120, 120});
    ring->setPercentage(70);
    ring->setPosition(win.width - 200, 250);
    scene->addChild(ring);

    ParticleDefinition sparks;
    sparks.maxParticles = 60;
    sparks.life = 1.2f;
    sparks.lifeVar = 0.4f;
    sparks.speed = 120;
    sparks.speedVar = 40;
    sparks.angle = 90;
    sparks.angleVar = 40;
    sparks.gravity = {0, -120};
    sparks.startColor = {1, 0.85f, 0.3f, 1};
    sparks.endColor = {1, 0.4f, 0.1f, 0};
    sparks.startSize = 14;
    sparks.endSize = 4;
    sparks.additive = true;
    auto burst = ParticleSystem::createWithDefinition(sparks, 7);
    burst->setPosition(win.width / 2, 380);
    scene->addChild(burst);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = engine::DesktopOptions::parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", options.error.c_str(), engine::DesktopOptions::usage());
        return 2;
    }
    // "res/" first, then the writable folder: the generated resources and the shipped data, found
    // from the build folder and from an installed program alike.
    auto& files = engine::FileUtils::getInstance();
    for (const auto& folder : engine::ResourceRoots::find(engine::ResourceRoots::executablePath(), REDOREV_RES_DIR))
        files.addSearchPath(folder);
    files.addSearchPath(files.getWritablePath());
    // Pictures that are still missing keep the size their screens expect.
    engine::ResourceManifest manifest;
    if (manifest.addFile(engine::ResourceManifest::GENERATED_FILE)) manifest.installAsExpectedSizeLookup();

    engine::DesktopRunner runner(options.value);
    if (!runner.start()) return 1;
    runner.director().runWithScene(makeFirstScene());
    return runner.run();
}
