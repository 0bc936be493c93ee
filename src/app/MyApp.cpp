/*
 * Starts the app and ties the core to it through hooks that look the application object up at each
 * call. The constructor sets the hooks and the destructor withdraws them, so the core never calls
 * into a dead object through them. run prepares search paths, random seed, shared resources and
 * language before it enters the first scene, as scenes rely on all of these. It needs both
 * registries built beforehand, since it reads the clock from poker() and the services from qz().
 */
#include "app/MyApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/GameState.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/net/GameSocket.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/SceneFactory.h"
#include "app/platform/LangChoice.h"
#include "core/AppHooks.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/socket/RunningScene.h"
#include "core/util/TableLoader.h"
#include "core/utils/PushCenter.h"
#include "engine/ErrorHandler.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteFrameCache.h"

namespace rdv {

namespace {

// The skeletal animations of the login and lobby screens: each a skeleton file "<name>_ske.json"
// and its texture atlas "<name>_tex.json" under resource/anim/.
constexpr const char* SHARED_SKELETONS[] = {"game_item_1", "game_item_2", "game_item_3",
                                            "game_item_4", "login_bg_anim", "hall_girl"};

// The sprite sheets every screen may use: frame list and texture.
constexpr std::pair<const char*, const char*> SHARED_SHEETS[] = {
    {"light.plist", "light.png"},
    {"pokers.plist", "pokers.png"},
    {"score_num.plist", "score_num.png"},
    {"little_num.plist", "little_num.png"},
    {"c_addnum.plist", "c_addnum.png"},
    {"image/popup/small_pop/reward_light_hor.plist", "image/popup/small_pop/reward_light_hor.png"},
    {"image/popup/invitePlay/speaker_invite_btns.plist", "image/popup/invitePlay/speaker_invite_btns.png"},
};

// True only if the whole text is a number equal to `want`: "1" and "1.0" match 1, "1x" does not.
// Empty text is refused first, because strtod would give 0 with `end` at the terminator and so
// pass as 0.
bool readsAsNumber(const std::string& text, double want) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && v == want;
}

Logger& appLogger() {
    static Logger logger("MyApp");
    return logger;
}

}  // namespace

// Throws as well when the current application object is an AppBase of another class, since the
// cast then gives null.
MyApp& app() {
    auto* current = dynamic_cast<MyApp*>(AppBase::current());
    if (!current) throw engine::Error("no application object");
    return *current;
}

bool hasApp() { return dynamic_cast<MyApp*>(AppBase::current()) != nullptr; }

// The base constructor has already made this object the current one, so app() works from here on.
// The name and game id hooks answer with an empty string or 0 when there is no app, while the
// scene hook throws through app().
MyApp::MyApp() {
    AppHooks::runningSceneName = [] { return hasApp() ? app().name : std::string(); };
    AppHooks::removeAllPopups = [] {
        if (qz().PopupManager) qz().PopupManager->removeAllPopup();
    };
    AppHooks::enterScene = [](const std::string& moduleName) { app().enterScene(moduleName); };
    AppHooks::hideLoading = [] {
        if (qz().ui) qz().ui->Loading->hide();
    };
    MoneyUtil::currentGameId = [] { return hasApp() ? app().gameId : 0; };
    // The packet codec picks its message rows by the running scene's name.
    RunningScene::setNameSource([]() -> const std::string& {
        // Static because the source returns a reference; a temporary empty string would dangle.
        static const std::string none;
        return hasApp() ? app().name : none;
    });
}

// Runs before the base destructor clears the current object, so the hooks go while the members
// they read still exist.
MyApp::~MyApp() {
    AppHooks::reset();
    MoneyUtil::currentGameId = nullptr;
    RunningScene::setNameSource({});
}

// For 1234567890 the reversed text is "0987654321" and six digits give "098765". A text shorter
// than `digits` comes back whole.
std::string MyApp::seedText(double epochSeconds, size_t digits) {
    std::string text = std::to_string(static_cast<long long>(epochSeconds));
    std::reverse(text.begin(), text.end());
    return text.substr(0, digits);
}

void MyApp::run() {
    auto& files = engine::FileUtils::getInstance();
    for (const auto& folder : RES_FOLDERS) files.addSearchPath(folder);
    files.addSearchPath(files.getWritablePath());

    // Base 10 is fixed because the text may begin with 0: "098765" reads as 98765, where base 0
    // would take it as octal.
    std::srand(static_cast<unsigned>(std::strtoul(seedText(poker().getTime()).c_str(), nullptr, 10)));

    // With the height of 720 that the boot sets, the factor is 1; a height of 1440 would give 0.5.
    engine::Director::getInstance()->setContentScaleFactor(720.f / settings::CONFIG_SCREEN_HEIGHT);

    addRes();

    // Comes before the first scene so that the scene finds its text table in force.
    applyLanguage(chooseLanguage());

    enterScene(FIRST_SCENE);
}

// A resource that fails to load is logged and passed over; the rest still load and the start goes
// on.
void MyApp::addRes() {
    for (const char* name : SHARED_SKELETONS) {
        const std::string prefix = std::string("resource/anim/") + name;
        auto loaded = engine::SkeletonData::cached(prefix + "_ske.json", prefix + "_tex.json");
        if (!loaded) appLogger().warnf("skeletal animation %s not loaded: %s", name, loaded.error);
    }
    auto& frames = engine::Director::getInstance()->getSpriteFrameCache();
    for (const auto& [plist, texture] : SHARED_SHEETS) {
        if (!frames.addSpriteFramesWithFile(plist, texture)) appLogger().warnf("sprite sheet %s not loaded", plist);
    }
}

int MyApp::chooseLanguage() {
    auto& store = *qz().GameState;
    int choice = store.getInt(Const::KEY_LANGUAGE, LangChoice::NOT_CHOSEN);
    if (choice != LangChoice::NOT_CHOSEN) return choice;
    // The first run: the device language decides once; later runs keep what is stored.
    auto code = qz().Native->getLanguage();
    // Only the first two characters count, so "ar-EG" is treated as "ar". A missing or one-letter
    // code becomes empty and falls to English.
    std::string two = code && code->size() >= 2 ? code->substr(0, 2) : "";
    if (two == "ar" || two == "hi") {
        choice = settings::PLATFORM == "android" ? LangChoice::HINDI : LangChoice::ARABIC;
    } else {
        choice = LangChoice::ENGLISH;
    }
    store.putInt(Const::KEY_LANGUAGE, choice);
    return choice;
}

void MyApp::applyLanguage(int choice) {
    // LANG has to be set first, as the next line picks the text table by it.
    settings::LANG = LangChoice::langIdOf(choice);
    poker().LangUtil->setLang(TableLoader::load(LangChoice::textTableOf(settings::LANG)));
}

void MyApp::enterScene(const std::string& sceneName, const Json& args, const std::string& transitionType,
                       float time, uint32_t more) {
    // The scene is made before anything else changes: an unknown name throws here and leaves the
    // running scene and the spinner as they were.
    auto scene = SceneFactory::make(sceneName, args);
    qz().ui->Loading->cancel();
    auto* director = engine::Director::getInstance();
    // Without a type, `time` and `more` have no effect.
    if (transitionType.empty()) {
        director->replaceScene(scene);
    } else {
        director->replaceScene(scene, engine::Transition{transitionType, time, more});
    }
}

void MyApp::onEnterBackground() {
    if (settings::DEBUG > 0) std::printf("MyApp: enter background\n");
    // Listeners hear of the change before the connection is paused.
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_BACKGROUND, Json::object());
    qz().SoundManager->stopMusic();
    // Packets that arrive meanwhile are held and published on return.
    qz().socket.GameSocket->pause();
}

void MyApp::onEnterForeground() {
    std::string state = qz().Native->getScreenState();
    if (settings::DEBUG > 0) std::printf("MyApp: enter foreground, screen state %s\n", state.c_str());
    // Any other answer sends no event and leaves the connection paused.
    if (readsAsNumber(state, 0) || readsAsNumber(state, 1) || settings::PLATFORM == "ios") {
        // The event goes out before resume, so listeners have handled the return when the held
        // packets are published.
        PushCenter::pushEvent(EventNameTable::EVT_ENTER_FOREGROUND, Json::object());
        qz().socket.GameSocket->resume();
    }
}

}  // namespace rdv
