#pragma once
// The application object: one for the whole run, reached as app(). It starts the app (search
// paths, random seed, content scale, shared sheets, the language, the first scene), makes every
// scene change, and reacts to the app going to the background and coming back.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppBase.h"
#include "core/util/Json.h"

namespace rdv {

class MyApp : public AppBase {
public:
    // The first scene, entered at the end of run.
    static constexpr const char* FIRST_SCENE = "app.scenes.LoginScene";
    // The folders of the shipped resources, put on the search paths by run before the writable
    // folder; the desktop program names where its res/ lies.
    static inline std::vector<std::string> RES_FOLDERS = {"res/"};

    // The class name of the running scene ("LoginScene", "HallScene", ...), set by each scene.
    std::string name;
    // The game and the table being entered.
    int gameId = 0;
    int tid = 0;

    // Becomes the global application object and hands the core what it needs of the app.
    MyApp();
    ~MyApp() override;

    void run();
    // Preloads the shared sprite sheets and animation data.
    void addRes();
    // Makes the scene of a module name with `args` (a list of constructor arguments, or nothing),
    // hides the busy spinner and replaces the running scene, with the transition when a type is
    // given. Every scene change goes through here. Throws for a module name no scene answers to.
    void enterScene(const std::string& sceneName, const Json& args = nullptr, const std::string& transitionType = "",
                    float time = 0, uint32_t more = 0);

    void onEnterBackground() override;
    void onEnterForeground() override;

    // The language choice of this start: the stored one, or on the first run the device
    // language's (stored at once).
    static int chooseLanguage();
    // Sets LANG and the active text table for a stored choice: 0 English, 1 Arabic, any other
    // value Hindi. The style table stays.
    static void applyLanguage(int choice);
    // The seed text of a time: its whole seconds written backwards, cut to `digits` characters
    // (six for the app's start, seven for the reward panel's light show), so that the
    // fastest-changing digits lead.
    static std::string seedText(double epochSeconds, size_t digits = 6);
};

// The global application object; throws when there is none.
MyApp& app();
bool hasApp();

}  // namespace rdv
