/*
 * Puts test values into the process-wide platform setting, credential store and native bridge
 * factory, then boots the shell on the headless harness. These are in place before boot() runs, so
 * the boot order starts on them. The destructor shuts the shell down before it clears the factory,
 * listeners and stores.
 */
#include "support/BootedApp.h"

#include "app/Boot.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/MemoryCredentialStore.h"
#include "app/platform/PlatformStores.h"
#include "app/scenes/BaseScene.h"
#include "core/GlobalSettings.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "update/UpdateController.h"

namespace testsupport {

BootedApp::BootedApp(std::string platform, bool bootNow)
    : headless_(std::make_unique<HeadlessApp>()),
      script_(std::make_shared<BridgeScript>()),
      savedPlatform_(rdv::settings::PLATFORM),
      savedDebug_(rdv::settings::DEBUG) {
    rdv::settings::PLATFORM = std::move(platform);
    rdv::PlatformStores::reset();
    rdv::PlatformStores::setCredentials(std::make_unique<rdv::MemoryCredentialStore>());
    // The factory holds its own reference to the script, not to this object. Every bridge it makes
    // shares the one script that bridge() returns.
    auto script = script_;
    rdv::Qz::nativeBridgeFactory = [script] { return std::make_unique<ScriptedBridge>(script); };
    if (bootNow) boot();
}

BootedApp::~BootedApp() {
    shutdown();
    rdv::Qz::nativeBridgeFactory = nullptr;
    rdv::PushCenter::removeAllListeners();
    rdv::PlatformStores::reset();
    rdv::settings::PLATFORM = savedPlatform_;
    rdv::settings::DEBUG = savedDebug_;
    rdv::settings::LANG = rdv::settings::LANG_EN;
}

void BootedApp::boot() {
    rdv::Boot::run({nullptr, rdv::startUpdateCheck});
    booted_ = true;
    headless_->runFrames(1);
}

void BootedApp::shutdown() {
    // Makes a second call do nothing, so the destructor can follow an explicit shutdown(), and
    // boot() can run again afterwards.
    if (!booted_) return;
    booted_ = false;
    // The scenes go while the services they unhook from still exist.
    headless_->director().replaceScene(engine::Scene::create());
    headless_->runFrames(1);
    rdv::Boot::shutdown();
}

std::shared_ptr<rdv::BaseScene> BootedApp::enterBaseScene(const std::string& name) {
    rdv::app().name = name;
    auto scene = std::make_shared<rdv::BaseScene>(name);
    headless_->director().replaceScene(scene);
    headless_->runFrames(1);
    return scene;
}

}  // namespace testsupport
