/*
 * Builds a particle definition as property list text in memory: the emitter's values come first,
 * in the order they are iterated, and the picture's relative path follows.
 */
#include "ParticleWriter.h"

#include <filesystem>
#include <sstream>

namespace resgen {

std::string ParticleWriter::definition(const engine::ResourceManifest::Particles& p) {
    namespace fs = std::filesystem;
    // Worked out from the path text alone, without touching the disk: fx/a.plist with fx/img/a.png
    // gives img/a.png.
    const std::string picture = fs::path(p.texture).lexically_relative(fs::path(p.plist).parent_path()).generic_string();
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : p.emitter.items()) {
        out << "    <key>" << key << "</key>\n";
        if (value.is_number_integer()) out << "    <integer>" << value.get<long long>() << "</integer>\n";
        else out << "    <real>" << value.dump() << "</real>\n";
    }
    out << "    <key>textureFileName</key>\n    <string>" << picture << "</string>\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

}  // namespace resgen
