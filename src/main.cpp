// The boot script of the desktop program: sets up the engine, runs the boot order into the login
// scene and then the frame loop. `--frames N` runs N frames and exits.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Boot.h"
#include "app/MyApp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "update/UpdateController.h"

namespace {

// The shipped data (tables, settings) and the generated pictures and sounds of this build.
const std::string RES_DIR = std::string(REDOREV_RES_DIR) + "/";
const std::string GEN_RES_DIR = std::string(REDOREV_GEN_RES_DIR) + "/";

void initEngine() {
    // The shipped folders are on the search paths from the start, so that the tables the registries
    // load find their files. The app puts them again behind the update folder when it runs, so
    // that updated files win from then on.
    auto& files = engine::FileUtils::getInstance();
    files.addSearchPath(GEN_RES_DIR);
    files.addSearchPath(RES_DIR);
}

// Runs the frame loop until the director ends, or for `frames` frames when that is not negative.
void runFrameLoop(engine::Director& director, long frames) {
    for (long n = 0; !director.isEnded() && (frames < 0 || n < frames); ++n) director.mainLoop();
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    engine::Director::getInstance()->setFrameSize(1280, 720);
    rdv::MyApp::RES_FOLDERS = {GEN_RES_DIR, RES_DIR};
    rdv::Boot::run({initEngine, rdv::startUpdateCheck});
    runFrameLoop(*engine::Director::getInstance(), frames);
    // The scenes leave while the services they unhook from still exist.
    engine::Director::destroyInstance();
    rdv::Boot::shutdown();
    return 0;
}
