#pragma once
// The UI kit on the headless harness: a silent audio engine, a fresh store, the English text
// table, and the kit's services made in the registries where the widgets reach them (only those:
// the rest of the registries stays empty). The back key answers from the fields below instead of
// the application object. Errors that escape a callback of the frame loop are collected rather
// than printed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/bridge/MemoryCredentialStore.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "engine/UserDefault.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/HeadlessApp.h"

namespace uitest {

class UiKitFixture {
public:
    explicit UiKitFixture(float frameWidth = 1280, float frameHeight = 720);
    ~UiKitFixture();
    UiKitFixture(const UiKitFixture&) = delete;
    UiKitFixture& operator=(const UiKitFixture&) = delete;

    // Runs a fresh scene with the back key attached (handed the scene's own back operation, when
    // given), the application object naming it `name`.
    std::shared_ptr<engine::Scene> runScene(const std::string& name = "HallScene",
                                            std::function<void()> sceneBack = nullptr);
    // Replaces the running scene with a fresh one named `name` and lets a frame pass.
    std::shared_ptr<engine::Scene> changeScene(const std::string& name = "HallScene");

    // A touch at the centre of the node: down, a frame, up, a frame.
    void tap(const engine::Node& node);
    void press(const engine::Node& node);
    void release(const engine::Node& node);
    static engine::Vec2 centreOf(const engine::Node& node);

    // How many times the audio engine was asked to play this effect.
    int played(std::string_view file) const;

    testsupport::HeadlessApp app;
    engine::SilentAudioEngine audio;
    std::unique_ptr<engine::UserDefault> defaults;
    rdv::MemoryCredentialStore secrets;
    // The registries' entries, for short.
    rdv::GameState* state = nullptr;
    rdv::SoundManager* sounds = nullptr;
    rdv::PopupManager* popups = nullptr;
    rdv::TopTipManager* tips = nullptr;
    rdv::WidgetKit* ui = nullptr;
    rdv::KeypadManager* keypad = nullptr;
    // What the back key's host was told, and what it answers.
    std::string sceneName = "HallScene";
    int gameId = 0;
    bool connected = true;
    std::vector<std::string> hostCalls;
    std::vector<std::string> errors;
    std::vector<std::string> missingPictures;
};

}  // namespace uitest
