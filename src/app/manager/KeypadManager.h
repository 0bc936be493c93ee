#pragma once
// The back key. Each press closes what is in front, step by step: the busy spinner, else the top
// popup, else whatever the running scene does on back (the exit dialog in the login scene and the
// lobby, back to the lobby from the gold-room list, quit on the error screen). Every scene attaches
// it to itself when it is built; a scene with a back operation of its own hands it over then (the
// table: leave, asking first while the player takes part in a running hand), so the keypad knows
// nothing of the table's state. It holds no state, each press is decided from what is on screen now.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"

namespace rdv {

class KeypadManager {
public:
    // What the back key reads and does beyond the UI kit: the application object, the game
    // connection, the player's record and the native layer. An empty function reads as nothing
    // and does nothing; tests give their own.
    struct Host {
        std::function<std::string()> sceneName;    // `name` of the application object
        std::function<int()> gameId;               // `gameId` of the application object
        std::function<void(std::string_view moduleName)> outScene;
        std::function<bool()> isConnected;         // the game-server connection is up
        // Sends CLI_REDOREV_EXIT_ROOM with the player's uid.
        std::function<void(long long uid)> sendExitRoom;
        std::function<long long()> uid;
        std::function<void()> disconnect;
        std::function<void(int gameId)> setLastGameId;  // `lastGameId` of Const
        std::function<void()> nativeExit;               // `exit` of the native bridge
    };

    static constexpr const char* HALL_SCENE = "app.scenes.HallScene";
    static constexpr const char* LAYER_NAME = "KeypadLayer";

    explicit KeypadManager(Host host = appHost());
    // The app's own: the application object, the registries and the table's constants, each read
    // when a key is pressed.
    static Host appHost();
    KeypadManager(const KeypadManager&) = delete;
    KeypadManager& operator=(const KeypadManager&) = delete;

    // Adds a full-screen layer at z 0 that handles the keys for as long as the scene lives. Scenes
    // call it from their constructors, hence the plain pointer. A scene's own `sceneBack`, when
    // given, is what a press does once no spinner or popup is in front, in place of the rule by
    // scene name; the scene's layer holds it, so it never outlives the scene.
    void addToScene(engine::Node* scene, std::function<void()> sceneBack = nullptr);
    // The two-button "quit the game?" dialog; OK disconnects, ends the main loop and exits.
    void showExitPopup();

    // One press of the back key, in a scene that handed over `sceneBack` (or none).
    void onBackPressed(const std::function<void()>& sceneBack = nullptr);
    // Leaves the table: the exit request when connected, and the game remembered for the lobby.
    void leaveTable();

    Host& host() { return host_; }

private:
    void actByScene(const std::function<void()>& sceneBack);
    // The exit dialog's OK: disconnect, end the main loop, then the native exit.
    void quit();
    // A two-button confirm dialog whose OK runs `onOk` while this manager exists.
    void confirm(const std::string& text, void (KeypadManager::*onOk)());
    // Runs fn only while this manager exists: the layers and dialogs it makes may outlive it.
    std::function<void()> whileAlive(void (KeypadManager::*fn)());

    Host host_;
    std::shared_ptr<KeypadManager*> self_ = std::make_shared<KeypadManager*>(this);
};

}  // namespace rdv
