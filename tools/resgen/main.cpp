// The resource generator: draws every picture, sheet, skeleton and sound of the manifest folder into
// the output folder. The build runs it whenever a manifest file or the generator changes.
//
//   redorev_resgen <manifest folder> <output folder>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>

#include "ResourceGenerator.h"
#include "engine/ResourceManifest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manifest folder> <output folder>\n", argv[0]);
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    engine::ResourceManifest manifest;
    if (engine::Status s = manifest.addDirectory(argv[1]); !s) {
        std::fprintf(stderr, "resgen: %s\n", s.error.c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    {
        resgen::ResourceGenerator generator(manifest, argv[2]);
        if (engine::Status s = generator.run(); !s) {
            std::fprintf(stderr, "resgen: %s\n", s.error.c_str());
            rc = 1;
        } else {
            const auto& n = generator.counts();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("resgen: %d pictures, %d sheets with %d frames, %d skeletons, %d particle systems, %d sounds in %.1f s\n",
                        n.pictures, n.sheets, n.frames, n.skeletons, n.particles, n.sounds, seconds);
        }
    }
    IMG_Quit();
    return rc;
}
