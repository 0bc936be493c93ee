#pragma once
// What core code needs of the app, handed over by the app at boot. Core includes nothing of the
// app, yet the packet codec reads the running scene's name, the scene helpers close the popups and
// enter a scene by its module name, and scene changes hide the busy spinner.
#include <functional>
#include <string>

namespace rdv {

struct AppHooks {
    // The running scene's name as the application object holds it ("" before the first scene).
    static std::function<std::string()> runningSceneName;
    // Removes every open popup at once, each getting its onClearPopup.
    static std::function<void()> removeAllPopups;
    // Makes the application object enter the scene of a module name ("app.scenes.HallScene").
    static std::function<void(const std::string& moduleName)> enterScene;
    // Hides the busy spinner.
    static std::function<void()> hideLoading;

    // Back to the state before the app handed anything over: no name, and nothing to do.
    static void reset();

    // Callers use these: a hook that was never handed over (or was emptied) does nothing.
    static std::string sceneName() { return runningSceneName ? runningSceneName() : std::string(); }
    static void closeAllPopups() {
        if (removeAllPopups) removeAllPopups();
    }
    static void enter(const std::string& moduleName) {
        if (enterScene) enterScene(moduleName);
    }
    static void hideSpinner() {
        if (hideLoading) hideLoading();
    }
};

}  // namespace rdv
