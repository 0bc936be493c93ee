#include "SkeletonWriter.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace resgen {

namespace {

using Json = SkeletonWriter::Json;
using Skeleton = engine::ResourceManifest::Skeleton;

// Thirty frames a second put every key of the motions on a whole frame.
constexpr int FRAME_RATE = 30;

struct Key {
    double time, value;  // seconds; pixels (y upwards), degrees clockwise or a scale
};
struct Timeline {
    std::string property;  // "y", "rotation", "scaleX" or "scaleY"
    std::vector<Key> keys;
};
struct Motion {
    double duration;  // seconds
    std::vector<Timeline> timelines;
};

// One description of each motion, written out in either layout, so both forms move alike.
Motion motionOf(const Skeleton& s) {
    std::string name = s.data.value("motion", "bob");
    if (name == "pulse") {
        std::vector<Key> k{{0, 1}, {0.6, 1.06}, {1.2, 1}};
        return {1.2, {{"scaleX", k}, {"scaleY", k}}};
    }
    if (name == "spin") return {8, {{"rotation", {{0, 0}, {4, 180}, {8, 360}}}}};
    return {2, {{"y", {{0, 0}, {1, 10}, {2, 0}}}, {"rotation", {{0, -1.5}, {1, 1.5}, {2, -1.5}}}}};
}

int width(const Skeleton& s) { return static_cast<int>(s.size.width); }
int height(const Skeleton& s) { return static_cast<int>(s.size.height); }
int frames(double seconds) { return static_cast<int>(std::lround(seconds * FRAME_RATE)); }

// The page picture as the atlas names it: relative to the atlas file's folder.
std::string atlasImage(const Skeleton& s) {
    namespace fs = std::filesystem;
    return fs::path(s.texture).lexically_relative(fs::path(s.atlas).parent_path()).generic_string();
}

// Armature layout: y points down, times are counted in frames, and each key frame lasts until the
// next one (the last lasts 0).
Json armatureFrames(const Timeline& t, const char* field, double sign) {
    Json out = Json::array();
    for (size_t i = 0; i < t.keys.size(); ++i) {
        int length = i + 1 < t.keys.size() ? frames(t.keys[i + 1].time) - frames(t.keys[i].time) : 0;
        out.push_back({{"duration", length}, {field, t.keys[i].value * sign + 0.0}});  // + 0.0: no "-0.0"
    }
    return out;
}

Json armatureFile(const Skeleton& s, const Motion& m) {
    Json body = {{"name", "body"}};
    Json scale = Json::array();
    for (const Timeline& t : m.timelines) {
        if (t.property == "y") body["translateFrame"] = armatureFrames(t, "y", -1);
        else if (t.property == "rotation") body["rotateFrame"] = armatureFrames(t, "rotate", 1);
        else if (t.property == "scaleX" || t.property == "scaleY") {
            Json f = armatureFrames(t, t.property == "scaleX" ? "x" : "y", 1);
            if (scale.empty()) scale = f;
            else
                for (size_t i = 0; i < f.size() && i < scale.size(); ++i) scale[i].update(f[i]);
        }
    }
    if (!scale.empty()) body["scaleFrame"] = scale;

    Json armature;
    armature["name"] = s.name;
    armature["type"] = "Armature";
    armature["frameRate"] = FRAME_RATE;
    // The box is centred on the skeleton's origin, as the one slot is centred on its bone.
    armature["aabb"] = {{"x", -width(s) / 2}, {"y", -height(s) / 2}, {"width", width(s)}, {"height", height(s)}};
    armature["bone"] = Json::array({{{"name", "root"}}, {{"name", "body"}, {"parent", "root"}}});
    armature["slot"] = Json::array({{{"name", "body"}, {"parent", "body"}}});
    armature["skin"] = Json::array(
        {{{"slot", Json::array({{{"name", "body"}, {"display", Json::array({{{"name", s.name}, {"type", "image"}}})}}})}}});
    armature["animation"] = Json::array(
        {{{"name", s.animation}, {"duration", frames(m.duration)}, {"playTimes", 0}, {"bone", Json::array({body})}}});

    Json out;
    out["name"] = s.name;
    out["version"] = "1";
    out["frameRate"] = FRAME_RATE;
    out["armature"] = Json::array({armature});
    return out;
}

Json jsonAtlas(const Skeleton& s) {
    Json out;
    out["name"] = s.name;
    out["imagePath"] = atlasImage(s);
    out["width"] = width(s);
    out["height"] = height(s);
    out["SubTexture"] = Json::array({{{"name", s.name}, {"x", 0}, {"y", 0}, {"width", width(s)}, {"height", height(s)}}});
    return out;
}

// Skeleton layout: y points up, times in seconds, animations keyed by name.
Json skeletonFile(const Skeleton& s, const Motion& m) {
    Json body = Json::object();
    for (const Timeline& t : m.timelines) {
        const char* group = t.property == "rotation" ? "rotate" : t.property == "y" ? "translate" : "scale";
        const char* field = t.property == "rotation" ? "angle" : t.property == "scaleX" ? "x" : "y";
        // Rotation in this layout is counter-clockwise.
        double sign = t.property == "rotation" ? -1 : 1;
        Json& keys = body[group];
        for (size_t i = 0; i < t.keys.size(); ++i) {
            if (keys.size() <= i) keys.push_back({{"time", t.keys[i].time}});
            keys[i][field] = t.keys[i].value * sign + 0.0;
        }
    }
    Json out;
    out["name"] = s.name;
    out["skeleton"] = {{"width", width(s)}, {"height", height(s)}, {"x", -width(s) / 2}, {"y", -height(s) / 2}};
    out["bones"] = Json::array({{{"name", "root"}}, {{"name", "body"}, {"parent", "root"}}});
    out["slots"] = Json::array({{{"name", "body"}, {"bone", "body"}, {"attachment", s.name}}});
    out["skins"] = Json::array(
        {{{"name", "default"},
          {"attachments", {{"body", {{s.name, {{"width", width(s)}, {"height", height(s)}}}}}}}}});
    out["animations"] = {{s.animation, {{"bones", {{"body", body}}}}}};
    return out;
}

std::string textAtlas(const Skeleton& s) {
    std::string w = std::to_string(width(s)), h = std::to_string(height(s));
    return atlasImage(s) + "\nsize: " + w + "," + h + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n" +
           s.name + "\n  rotate: false\n  xy: 0, 0\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h +
           "\n  offset: 0, 0\n  index: -1\n";
}

}  // namespace

bool SkeletonWriter::knowsMotion(const std::string& motion) {
    return motion == "pulse" || motion == "spin" || motion == "bob";
}

bool SkeletonWriter::textAtlasForm(const Skeleton& s) {
    return std::filesystem::path(s.atlas).extension() == ".atlas";
}

std::string SkeletonWriter::skeleton(const Skeleton& s) {
    Motion m = motionOf(s);
    return (textAtlasForm(s) ? skeletonFile(s, m) : armatureFile(s, m)).dump(2) + "\n";
}

std::string SkeletonWriter::atlas(const Skeleton& s) {
    return textAtlasForm(s) ? textAtlas(s) : jsonAtlas(s).dump(2) + "\n";
}

}  // namespace resgen
