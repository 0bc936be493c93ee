// The boot script of the desktop program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (long n = 0; !director->isEnded() && (frames < 0 || n < frames); ++n) director->mainLoop();
    engine::Director::destroyInstance();
    return 0;
}
