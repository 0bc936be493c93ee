#include "app/support/UiKitFixture.h"

#include <map>

#include "app/pokerUI/UiServices.h"
#include "core/utils/PushCenter.h"
#include "engine/ErrorHandler.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace uitest {

namespace {
// The sizes the kit's pictures are drawn at.
const std::map<std::string, engine::Size>& pictureSizes() {
    static const std::map<std::string, engine::Size> sizes = {
        {"image/common/blank.png", {16, 16}},
        {"image/common/half_tran_60.png", {32, 32}},
        {"image/common/top_tip_bg.png", {898, 56}},
        {"image/common/loading_bg.png", {120, 120}},
        {"image/common/login_loading.png", {80, 80}},
        {"resource/popup/dialog/bg.png", {672, 434}},
        {"resource/popup/dialog/close.png", {56, 56}},
        {"resource/popup/dialog/btn_yellow.png", {220, 76}},
        {"resource/popup/dialog/btn_green.png", {220, 76}},
    };
    return sizes;
}
}  // namespace

UiKitFixture::UiKitFixture(float frameWidth, float frameHeight) : app(frameWidth, frameHeight) {
    rdv::PushCenter::removeAllListeners();
    engine::setErrorHandler([this](const std::string& message, const std::string&) { errors.push_back(message); });
    engine::Sprite::setExpectedSizeLookup([](const std::string& name) {
        auto it = pictureSizes().find(name);
        return it == pictureSizes().end() ? engine::Size{} : it->second;
    });
    // Most of the kit's pictures are not on disk here; their placeholders are expected.
    app.director().getTextureCache().setLogger([this](const std::string& line) { missingPictures.push_back(line); });
    engine::AudioEngine::setInstance(&audio);
    defaults = std::make_unique<engine::UserDefault>(app.home().file("UserDefault.sqlite"));
    state = std::make_unique<rdv::GameState>(*defaults, secrets);
    sounds = std::make_unique<rdv::SoundManager>(*state);
    popups = std::make_unique<rdv::PopupManager>();
    tips = std::make_unique<rdv::TopTipManager>();
    ui = std::make_unique<rdv::WidgetKit>();

    rdv::KeypadManager::Host host;
    host.sceneName = [this] { return sceneName; };
    host.gameId = [this] { return gameId; };
    host.isMeInGames = [this] { return meInGame; };
    host.outScene = [this](std::string_view module) { hostCalls.push_back("outScene " + std::string(module)); };
    host.isConnected = [this] { return connected; };
    host.sendExitRoom = [this](long long uid) { hostCalls.push_back("CLI_REDOREV_EXIT_ROOM uid " + std::to_string(uid)); };
    host.uid = [] { return 10086LL; };
    host.disconnect = [this] { hostCalls.push_back("disconnect"); };
    host.setLastGameId = [this](int id) { hostCalls.push_back("lastGameId " + std::to_string(id)); };
    host.nativeExit = [this] { hostCalls.push_back("exit"); };
    keypad = std::make_unique<rdv::KeypadManager>(std::move(host));

    auto& services = rdv::uiServices();
    services.PopupManager = popups.get();
    services.SoundManager = sounds.get();
    services.TopTipManager = tips.get();
    services.ui = ui.get();
    services.LangUtil = &lang;
}

UiKitFixture::~UiKitFixture() {
    rdv::uiServices() = {};
    keypad.reset();
    ui.reset();
    tips.reset();
    popups.reset();
    sounds.reset();
    engine::AudioEngine::setInstance(nullptr);
    engine::Sprite::setExpectedSizeLookup(nullptr);
    engine::setErrorHandler({});
    rdv::PushCenter::removeAllListeners();
}

std::shared_ptr<engine::Scene> UiKitFixture::runScene(const std::string& name) {
    sceneName = name;
    auto scene = engine::Scene::create();
    keypad->addToScene(scene.get());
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
    for (auto& call : audio.calls)
        if (call == "playEffect " + std::string(file)) ++n;
    return n;
}

}  // namespace uitest
