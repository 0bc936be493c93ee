#pragma once
// The two files of a skeletal animation: the skeleton (bones, slots and one looping animation) and
// its texture atlas (the regions of one picture). res/README.md describes both formats.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ResourceManifest.h"

namespace resgen {

class SkeletonWriter {
public:
    using Json = nlohmann::ordered_json;

    // "pulse" breathes in scale, "spin" turns once every eight seconds, "bob" floats up and down.
    static bool knowsMotion(const std::string& motion);
    static Json skeleton(const engine::ResourceManifest::Skeleton& s);
    static Json atlas(const engine::ResourceManifest::Skeleton& s);
};

}  // namespace resgen
