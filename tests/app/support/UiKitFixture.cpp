/*
 * Fills the global registries with the services the widgets reach for, records what those services
 * report, and empties the registries again at the end. Each service is made after the ones it is
 * built on, and the short pointers are taken once all exist. Tests then drive scenes and touches
 * through the headless app, a frame at a time. Because the registries are global, two fixtures
 * must not be alive at once.
 */
#include "app/support/UiKitFixture.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "engine/ErrorHandler.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace uitest {


UiKitFixture::UiKitFixture(float frameWidth, float frameHeight) : app(frameWidth, frameHeight) {
    rdv::PushCenter::removeAllListeners();
    // The handler and the logger below hold `this`, so errors and missing pictures land in the
    // fixture's own lists.
    engine::setErrorHandler([this](const std::string& message, const std::string&) { errors.push_back(message); });
    // Most of the kit's pictures are not on disk here; their placeholders are expected.
    app.director().getTextureCache().setLogger([this](const std::string& line) { missingPictures.push_back(line); });
    engine::AudioEngine::setInstance(&audio);
    defaults = std::make_unique<engine::UserDefault>(app.home().file("UserDefault.sqlite"));
    auto& qz = rdv::qz();
    qz.retire();
    rdv::poker().LangUtil = std::make_unique<rdv::LangUtil>("app.platform.en.lang");
    qz.GameState = std::make_unique<rdv::GameState>(*defaults, secrets);
    qz.Const = std::make_unique<rdv::Const>();
    qz.TopTipManager = std::make_unique<rdv::TopTipManager>();

    rdv::KeypadManager::Host host;
    // The host's answers read the fixture's fields when they are called, so a test can change
    // `gameId` or `connected` at any time after construction.
    host.sceneName = [this] { return sceneName; };
    host.gameId = [this] { return gameId; };
    host.outScene = [this](std::string_view module) { hostCalls.push_back("outScene " + std::string(module)); };
    host.isConnected = [this] { return connected; };
    host.sendExitRoom = [this](long long uid) { hostCalls.push_back("CLI_REDOREV_EXIT_ROOM uid " + std::to_string(uid)); };
    host.uid = [] { return 10086LL; };
    host.disconnect = [this] { hostCalls.push_back("disconnect"); };
    host.setLastGameId = [this](int id) { hostCalls.push_back("lastGameId " + std::to_string(id)); };
    host.nativeExit = [this] { hostCalls.push_back("exit"); };
    qz.KeypadManager = std::make_unique<rdv::KeypadManager>(std::move(host));
    qz.PopupManager = std::make_unique<rdv::PopupManager>();
    // The sound manager is built on the game state, which therefore has to exist by now.
    qz.SoundManager = std::make_unique<rdv::SoundManager>(*qz.GameState);
    qz.ui = std::make_unique<rdv::WidgetKit>();
    // The record the profile and balance popups read.
    qz.PlayerManager = std::make_unique<rdv::PlayerManager>();

    // These pointers own nothing; they hold only as long as the registry entries they were taken
    // from.
    state = qz.GameState.get();
    sounds = qz.SoundManager.get();
    popups = qz.PopupManager.get();
    tips = qz.TopTipManager.get();
    ui = qz.ui.get();
    keypad = qz.KeypadManager.get();
}

UiKitFixture::~UiKitFixture() {
    // The services go while the store, the secrets and the audio engine they were built on still
    // exist, since members are destroyed after this body.
    rdv::qz().retire();
    rdv::poker().LangUtil.reset();
    // The audio engine is a member of the fixture, so the global pointer to it must not outlive
    // it.
    engine::AudioEngine::setInstance(nullptr);
    engine::setErrorHandler({});
    rdv::PushCenter::removeAllListeners();
}

std::shared_ptr<engine::Scene> UiKitFixture::runScene(const std::string& name, std::function<void()> sceneBack) {
    sceneName = name;
    auto scene = engine::Scene::create();
    keypad->addToScene(scene.get(), std::move(sceneBack));
    return app.runScene(scene);
}

std::shared_ptr<engine::Scene> UiKitFixture::changeScene(const std::string& name) {
    sceneName = name;
    auto scene = engine::Scene::create();
    keypad->addToScene(scene.get());
    app.director().replaceScene(scene);
    app.runFrames(1);
    return scene;
}

engine::Vec2 UiKitFixture::centreOf(const engine::Node& node) {
    auto size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

void UiKitFixture::press(const engine::Node& node) {
    // Press and release use the same touch id, 0, which makes them one touch. The centre is worked
    // out anew on release, so a node that moved is released at its new place.
    app.director().getEventDispatcher().touchBegan(0, centreOf(node));
    app.runFrames(1);
}

void UiKitFixture::release(const engine::Node& node) {
    app.director().getEventDispatcher().touchEnded(0, centreOf(node));
    app.runFrames(1);
}

void UiKitFixture::tap(const engine::Node& node) {
    press(node);
    release(node);
}

int UiKitFixture::played(std::string_view file) const {
    int n = 0;
    // The whole call is compared, so the name must be given exactly as it was played.
    for (auto& call : audio.calls)
        if (call == "playEffect " + std::string(file)) ++n;
    return n;
}

}  // namespace uitest
