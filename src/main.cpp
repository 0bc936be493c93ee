// The boot script of the desktop program: reads the settings, sets up the engine (window or
// headless surface, renderer, text, audio), runs the boot order into the login scene and then the
// frame loop.
//   --settings FILE  a JSON object laid over res/settings.json
//   --input FILE     scripted input (see engine::InputScript)
//   --soak-report    at each game over, a line "soak: hand=N ..." with the registries' counts and
//                    the process's resident memory, for a long session that must not grow
//   --frames N  --screenshot FILE  --headless  --size WxH   (see DesktopRunner)
// Each time the running scene changes a line "scene: <name>" is printed once the scene's first frame
// is drawn, so that whoever runs the program (a person, a script, an end-to-end test) sees where it
// went. A script whose waiting step never sees its node ends the run early with exit code 3.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "core/util/SchedulerPool.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/login/LoginUpdateView.h"
#include "app/platform/PlatformStores.h"
#include "core/SettingsFile.h"
#include "core/utils/PushCenter.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceRoots.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/InputScript.h"
#include "update/HallUpdateView.h"
#include "update/UpdateController.h"

namespace {

constexpr const char* APP_USAGE = "       [--settings FILE] [--input FILE] [--soak-report]";
// A step of the input script waited for the screen in vain.
constexpr int INPUT_FAILED = 3;

// "res/" of this build: the generated pictures and sounds and the shipped data, found from the
// build folder and from an installed program alike.
std::vector<std::string> resourceFolders() {
    std::vector<std::string> folders;
    for (const auto& folder : engine::ResourceRoots::find(engine::ResourceRoots::executablePath(), REDOREV_RES_DIR)) {
        folders.push_back(folder.back() == '/' ? folder : folder + "/");
    }
    return folders;
}

void initEngine() {
    // The shipped folders are on the search paths from the start, so that the tables the registries
    // load find their files. The app puts them again behind the update folder when it runs, so
    // that updated files win from then on.
    auto& files = engine::FileUtils::getInstance();
    for (const auto& folder : rdv::MyApp::RES_FOLDERS) files.addSearchPath(folder);
}

// The login scene's hot-update view: the update code's view, which the scene below it cannot make.
class LoginHotUpdate : public rdv::LoginUpdateView {
public:
    LoginHotUpdate() : view_(rdv::HallUpdateView::create()) { addChild(view_); }
    void startUpdate(std::function<void()> done, const std::string& hotfix, const std::string& version) override {
        view_->startUpdate(std::move(done), hotfix, version);
    }

private:
    std::shared_ptr<rdv::HallUpdateView> view_;
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where there is none.
long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

// What a long session must not accumulate, from the registries that hold it, and the memory the
// process holds now and at most so far.
void printSoakLine(engine::Director& director, int hand) {
    auto& scheduler = director.getScheduler();
    auto& events = director.getEventDispatcher();
    const size_t pool = rdv::qz().SchedulerPool ? rdv::qz().SchedulerPool->size() : 0;
    std::printf("soak: hand=%d timers=%zu updates=%zu paused=%zu touch=%zu keys=%zu nodes=%zu actions=%zu "
                "textures=%zu frames=%zu push=%zu pushNames=%zu pool=%zu rssKiB=%ld peakKiB=%ld\n",
                hand, scheduler.timerCount(), scheduler.updateCount(), scheduler.pausedOwnerCount(),
                events.touchListenerCount(), events.keyListenerCount(), engine::Node::liveCount(),
                director.getActionManager().getNumberOfRunningActions(), director.getTextureCache().size(),
                director.getSpriteFrameCache().size(), rdv::PushCenter::totalListenerCount(),
                rdv::PushCenter::eventCount(), pool, statusKiB("VmRSS"), statusKiB("VmHWM"));
    std::fflush(stdout);
}

// The program's own options, taken out of the command line; the rest goes to the runner.
struct AppOptions {
    std::optional<std::string> settings;
    std::optional<std::string> input;
    bool soakReport = false;
    std::vector<char*> rest;
    std::string error;
};

AppOptions takeAppOptions(int argc, char** argv) {
    AppOptions o;
    o.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--soak-report") == 0) {
            o.soakReport = true;
            continue;
        }
        std::optional<std::string>* slot = nullptr;
        if (std::strcmp(argv[i], "--settings") == 0) slot = &o.settings;
        else if (std::strcmp(argv[i], "--input") == 0) slot = &o.input;
        if (!slot) {
            o.rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc || !argv[i + 1][0]) {
            o.error = std::string(argv[i]) + " needs a file name";
            return o;
        }
        *slot = argv[++i];
    }
    return o;
}

// The shipped settings file, then the one given.
std::vector<std::string> settingsFiles(const std::optional<std::string>& given) {
    std::vector<std::string> files;
    for (const auto& folder : rdv::MyApp::RES_FOLDERS) {
        std::string path = folder + rdv::SettingsFile::FILE_NAME;
        if (std::filesystem::exists(path)) {
            files.push_back(path);
            break;
        }
    }
    if (given) files.push_back(*given);
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions app = takeAppOptions(argc, argv);
    auto options = app.error.empty() ? engine::DesktopOptions::parse(static_cast<int>(app.rest.size()), app.rest.data())
                                     : engine::Result<engine::DesktopOptions>::failure(app.error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n%s\n", options.error.c_str(), engine::DesktopOptions::usage(), APP_USAGE);
        return 2;
    }
    rdv::MyApp::RES_FOLDERS = resourceFolders();
    if (auto loaded = rdv::SettingsFile::load(settingsFiles(app.settings)); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 2;
    }
    std::optional<engine::InputScript> input;
    if (app.input) {
        auto script = engine::InputScript::load(*app.input);
        if (!script) {
            std::fprintf(stderr, "%s\n", script.error.c_str());
            return 2;
        }
        input = std::move(script.value);
    }
    // Pictures that are still missing keep the size their screens expect.
    std::vector<std::string> manifests;
    for (const auto& folder : rdv::MyApp::RES_FOLDERS) manifests.push_back(folder + engine::ResourceManifest::GENERATED_FILE);
    engine::ResourceManifest::installExpectedSizeLookupFrom(std::move(manifests));

    int code = 0;
    {
        engine::DesktopRunner runner(options.value);
        if (!runner.start()) return 1;
        auto& director = runner.director();
        long frame = 0;
        std::string lastScene;
        // The hand flow marks the hand final when it takes in a game over, and not final at the
        // next deal.
        bool handOver = rdv::RedorevConst::isFinalGame;
        int hands = 0;
        director.addFramePoller(&frame, [&] {
            if (app.soakReport && rdv::RedorevConst::isFinalGame != handOver) {
                handOver = rdv::RedorevConst::isFinalGame;
                if (handOver) printSoakLine(director, ++hands);
            }
            if (input) {
                input->runFrame(director, frame);
                if (input->failed() || input->exitRequested()) director.end();
            }
            ++frame;
        });
        // Said once the new scene's first frame is drawn, so that whoever waits for a screen finds
        // it on screen.
        // What the start wrote to the settings store goes to disk in one commit once the first
        // frame is out, so that no disk sync stands between the start and the first picture.
        rdv::PlatformStores::holdWrites();
        bool firstFrame = true;
        runner.setFrameDone([&] {
            if (rdv::hasApp() && rdv::app().name != lastScene) {
                lastScene = rdv::app().name;
                std::printf("scene: %s\n", lastScene.c_str());
                std::fflush(stdout);
            }
            if (firstFrame) {
                firstFrame = false;
                rdv::PlatformStores::releaseWrites();
            }
        });
        rdv::LoginUpdateView::maker = [] { return std::make_shared<LoginHotUpdate>(); };
        rdv::Boot::run({initEngine, rdv::startUpdateCheck});
        code = runner.run();
        if (input && input->failed()) code = INPUT_FAILED;
        director.removeFramePoller(&frame);
        // The runner's end takes the scenes down while the services they unhook from still exist.
    }
    rdv::Boot::shutdown();
    rdv::LoginUpdateView::maker = nullptr;
    return code;
}
