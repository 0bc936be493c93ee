#pragma once
// Writes every resource of a manifest into the output folder: pictures as PNG, sheets as a texture
// with its frame list, skeletons as their two files and texture, particle systems as their
// definition and picture, sounds as Ogg Vorbis, and last the
// merged manifest (with each sheet's packed texture size), which also tells the build the run is
// complete.
#include <string>

#include "Fonts.h"
#include "Painter.h"
#include "engine/ResourceManifest.h"
#include "engine/Status.h"

namespace resgen {

class ResourceGenerator {
public:
    struct Counts {
        int pictures = 0, sheets = 0, frames = 0, skeletons = 0, particles = 0, sounds = 0;
    };

    ResourceGenerator(const engine::ResourceManifest& manifest, std::string outDir);
    engine::Status run();
    const Counts& counts() const { return counts_; }

private:
    using Json = nlohmann::ordered_json;

    engine::Status drawn(const Json& data, engine::Size size, const std::string& name, Canvas& out);
    engine::Status picture(const engine::ResourceManifest::Entry& e);
    engine::Status sheet(const engine::ResourceManifest::Sheet& s, Json& merged);
    engine::Status skeleton(const engine::ResourceManifest::Skeleton& s);
    engine::Status particles(const engine::ResourceManifest::Particles& p);
    engine::Status sound(const engine::ResourceManifest::Entry& e);
    engine::Status writeText(const std::string& relative, const std::string& text);
    // The output path of a resource, its folder made.
    std::string target(const std::string& relative);

    const engine::ResourceManifest& manifest_;
    std::string outDir_;
    Fonts fonts_;
    Painter painter_;
    Counts counts_;
};

}  // namespace resgen
