#pragma once
// The two files of a skeletal animation, written in the layout the engine's skeleton loader reads
// for the pair's naming form: "name_ske.json" with "name_tex.json" is an armature file with a JSON
// texture atlas; "prefix.json" with "prefix.atlas" is a skeleton file with a text atlas.
// res/README.md describes both layouts.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ResourceManifest.h"

namespace resgen {

class SkeletonWriter {
public:
    using Json = nlohmann::ordered_json;

    // "pulse" breathes in scale, "spin" turns once every eight seconds, "bob" floats up and down.
    static bool knowsMotion(const std::string& motion);
    // True for the "prefix.json" + "prefix.atlas" form, false for "_ske.json" + "_tex.json".
    static bool textAtlasForm(const engine::ResourceManifest::Skeleton& s);
    // The skeleton file's text and the atlas file's text, each ending in a newline.
    static std::string skeleton(const engine::ResourceManifest::Skeleton& s);
    static std::string atlas(const engine::ResourceManifest::Skeleton& s);
};

}  // namespace resgen
