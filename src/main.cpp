// The boot script of the desktop program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceRoots.h"
#include "engine/Scene.h"

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    // "res/" first, then the writable folder: the generated resources and the shipped data, found
    // from the build folder and from an installed program alike.
    auto& files = engine::FileUtils::getInstance();
    for (const auto& folder : engine::ResourceRoots::find(engine::ResourceRoots::executablePath(), REDOREV_RES_DIR))
        files.addSearchPath(folder);
    files.addSearchPath(files.getWritablePath());
    // Pictures that are still missing keep the size their screens expect.
    engine::ResourceManifest manifest;
    if (manifest.addFile(engine::ResourceManifest::GENERATED_FILE)) manifest.installAsExpectedSizeLookup();

    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (long n = 0; !director->isEnded() && (frames < 0 || n < frames); ++n) director->mainLoop();
    engine::Director::destroyInstance();
    return 0;
}
