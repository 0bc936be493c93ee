#pragma once
// The whole app shell booted on the headless harness: the boot order runs into the login scene on
// a manual clock, with a fresh writable folder, secrets in memory and a scripted native bridge.
// boot() may run again after shutdown() on the same folder, as a second start of the app does.
#include <memory>
#include <string>

#include "support/HeadlessApp.h"
#include "support/ScriptedBridge.h"

namespace rdv {
class BaseScene;
}

namespace testsupport {

class BootedApp {
public:
    // The platform the shell believes it runs on ("linux", "android", "ios").
    explicit BootedApp(std::string platform = "linux", bool bootNow = true);
    ~BootedApp();
    BootedApp(const BootedApp&) = delete;
    BootedApp& operator=(const BootedApp&) = delete;

    // Runs the boot order, then one frame so that the first scene is running.
    void boot();
    // The end of a run: the scenes leave, then the application object and the registries.
    void shutdown();

    // A scene of the scene base under the application object's name `name`, entered as a scene
    // change does (its entry asks the loudspeaker queue for the next line), after one frame.
    std::shared_ptr<rdv::BaseScene> enterBaseScene(const std::string& name);

    HeadlessApp& headless() { return *headless_; }
    BridgeScript& bridge() { return *script_; }

private:
    std::unique_ptr<HeadlessApp> headless_;
    std::shared_ptr<BridgeScript> script_;
    std::string savedPlatform_;
    int savedDebug_;
    bool booted_ = false;
};

}  // namespace testsupport
