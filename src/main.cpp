// The boot script of the desktop program: sets up the engine (window or headless surface, renderer,
// text, audio), runs the boot order into the login scene and then the frame loop.
//   --frames N  --screenshot FILE  --headless  --size WxH   (see DesktopRunner)
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/MyApp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceRoots.h"
#include "engine/platform/DesktopRunner.h"
#include "update/UpdateController.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    auto options = engine::DesktopOptions::parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", options.error.c_str(), engine::DesktopOptions::usage());
        return 2;
    }
    rdv::MyApp::RES_FOLDERS = resourceFolders();
    // Pictures that are still missing keep the size their screens expect.
    engine::ResourceManifest manifest;
    for (const auto& folder : rdv::MyApp::RES_FOLDERS) {
        if (manifest.addFile(folder + engine::ResourceManifest::GENERATED_FILE)) {
            manifest.installAsExpectedSizeLookup();
            break;
        }
    }

    int code = 0;
    {
        engine::DesktopRunner runner(options.value);
        if (!runner.start()) return 1;
        rdv::Boot::run({initEngine, rdv::startUpdateCheck});
        code = runner.run();
        // The runner's end takes the scenes down while the services they unhook from still exist.
    }
    rdv::Boot::shutdown();
    return code;
}
