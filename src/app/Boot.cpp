#include "app/Boot.h"

#include <memory>

#include "app/GlobalErrorHandler.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/platform/AppConfig.h"
#include "core/BootTrace.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {

std::unique_ptr<MyApp>& application() {
    static std::unique_ptr<MyApp> instance;
    return instance;
}

void step(std::string_view name) { BootTrace::made("boot", name); }

void setGlobalSettings() {
    // DEBUG and PLATFORM are the build's own and stay as built.
    settings::LANG = settings::LANG_EN;
    settings::PAKAGE = settings::PAK_GOLD;
    settings::CONFIG_SCREEN_WIDTH = 1280;
    settings::CONFIG_SCREEN_HEIGHT = 720;
    settings::CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";
    // Measured once, before the engine's set-up widens the design width to the screen.
    auto frame = engine::Director::getInstance()->getFrameSize();
    settings::CONFIG_ISLARGE_WIDTH = frame.height > 0 && frame.width / frame.height > 1280.f / 720.f;
}

void runSteps(const BootPlatform& platform) {
    setGlobalSettings();
    step("settings");

    if (platform.initEngine) platform.initEngine();
    // Fixed height: the design height stays 720 and the width follows the screen; a screen
    // narrower than 16:9 keeps the whole 1280 wide design instead.
    const engine::Viewport& view = engine::Director::getInstance()->getViewport();
    settings::CONFIG_SCREEN_WIDTH = view.design.width;
    if (view.fixedWidth) settings::CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";
    step("engine");

    if (platform.hotUpdateCheck) platform.hotUpdateCheck();
    step("UpdateController");

    PushCenter::removeAllListeners();
    step("PushCenter");

    AppConfig::choose(settings::LANG);
    step("appconfig");

    poker().build(appconfig.LANG_FILE_NAME, appconfig.STYLE_FILE_NAME);
    step("poker");

    qz().build();
    step("qz");

    application().reset();
    application() = std::make_unique<MyApp>();
    step("app");
    application()->run();
}

}  // namespace

void Boot::run(const BootPlatform& platform) {
    GlobalErrorHandler::install();
    step("errorHandler");
    // An error in a later step reaches the handler and ends the boot there, as it would end any
    // other callback; the frame loop still runs.
    engine::runProtected([&] { runSteps(platform); });
}

void Boot::shutdown() {
    engine::setErrorHandler(nullptr);
    application().reset();
    qz().retire();
    poker().retire();
}

void Boot::rebuildRegistries() {
    // The app services go first, while the core ones they hold on to still exist: their timers,
    // listeners and connection end before anything new is made, so nothing acts twice afterwards.
    qz().retire();
    poker().build(appconfig.LANG_FILE_NAME, appconfig.STYLE_FILE_NAME);
    AppConfig::choose(settings::LANG);
    qz().build();
}

}  // namespace rdv
