#pragma once
// The UI kit on the headless harness: a silent audio engine, a fresh store, the English text
// table, and one of each service of the kit installed where the widgets reach them. Pictures that
// are not on disk take the sizes the kit's screens are laid out for. Errors that escape a callback
// of the frame loop are collected rather than printed.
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
#include "core/util/LangUtil.h"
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

    // Runs a fresh scene with the back key attached, the application object naming it `name`.
    std::shared_ptr<engine::Scene> runScene(const std::string& name = "HallScene");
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
    std::unique_ptr<rdv::GameState> state;
    rdv::LangUtil lang{"app.platform.en.lang"};
    std::unique_ptr<rdv::SoundManager> sounds;
    std::unique_ptr<rdv::PopupManager> popups;
    std::unique_ptr<rdv::TopTipManager> tips;
    std::unique_ptr<rdv::WidgetKit> ui;
    std::unique_ptr<rdv::KeypadManager> keypad;
    // What the back key's host was told, and what it answers.
    std::string sceneName = "HallScene";
    int gameId = 0;
    bool meInGame = false;
    bool connected = true;
    std::vector<std::string> hostCalls;
    std::vector<std::string> errors;
    std::vector<std::string> missingPictures;
};

}  // namespace uitest
