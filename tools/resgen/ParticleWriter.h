#pragma once
// The definition file of a particle system: a property list of the emitter's numbers under their
// keys and the particle's picture, named relative to the definition's own folder (where the
// engine's particle loader looks first).
#include <string>

#include "engine/ResourceManifest.h"

namespace resgen {

class ParticleWriter {
public:
    // The file's text, ending in a newline.
    static std::string definition(const engine::ResourceManifest::Particles& p);
};

}  // namespace resgen
