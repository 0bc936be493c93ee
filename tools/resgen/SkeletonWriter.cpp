#include "SkeletonWriter.h"

#include <filesystem>

namespace resgen {

namespace {

using Json = SkeletonWriter::Json;

Json timeline(const char* property, std::initializer_list<std::pair<double, double>> keys) {
    Json k = Json::array();
    for (auto [time, value] : keys) k.push_back({{"time", time}, {"value", value}});
    return {{"bone", "body"}, {"property", property}, {"keys", k}};
}

std::string motionOf(const engine::ResourceManifest::Skeleton& s) { return s.data.value("motion", "bob"); }

}  // namespace

bool SkeletonWriter::knowsMotion(const std::string& motion) {
    return motion == "pulse" || motion == "spin" || motion == "bob";
}

Json SkeletonWriter::skeleton(const engine::ResourceManifest::Skeleton& s) {
    std::string motion = motionOf(s);
    double duration = 2;
    Json timelines = Json::array();
    if (motion == "pulse") {
        duration = 1.2;
        timelines.push_back(timeline("scaleX", {{0, 1}, {0.6, 1.06}, {1.2, 1}}));
        timelines.push_back(timeline("scaleY", {{0, 1}, {0.6, 1.06}, {1.2, 1}}));
    } else if (motion == "spin") {
        duration = 8;
        timelines.push_back(timeline("rotation", {{0, 0}, {4, 180}, {8, 360}}));
    } else {
        timelines.push_back(timeline("y", {{0, 0}, {1, 10}, {2, 0}}));
        timelines.push_back(timeline("rotation", {{0, -1.5}, {1, 1.5}, {2, -1.5}}));
    }
    Json bones = Json::array();
    bones.push_back({{"name", "root"}});
    bones.push_back({{"name", "body"}, {"parent", "root"}, {"x", 0}, {"y", 0}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}});
    Json out;
    out["skeleton"] = s.name;
    out["version"] = 1;
    out["width"] = static_cast<int>(s.size.width);
    out["height"] = static_cast<int>(s.size.height);
    out["bones"] = bones;
    out["slots"] = Json::array({{{"name", "body"}, {"bone", "body"}, {"region", s.name}}});
    out["animations"] =
        Json::array({{{"name", s.animation}, {"duration", duration}, {"loop", true}, {"timelines", timelines}}});
    return out;
}

Json SkeletonWriter::atlas(const engine::ResourceManifest::Skeleton& s) {
    namespace fs = std::filesystem;
    Json out;
    out["atlas"] = s.name;
    out["version"] = 1;
    out["image"] = fs::path(s.texture).lexically_relative(fs::path(s.atlas).parent_path()).generic_string();
    out["width"] = static_cast<int>(s.size.width);
    out["height"] = static_cast<int>(s.size.height);
    out["regions"] = Json::array({{{"name", s.name},
                                   {"x", 0},
                                   {"y", 0},
                                   {"width", static_cast<int>(s.size.width)},
                                   {"height", static_cast<int>(s.size.height)}}});
    return out;
}

}  // namespace resgen
