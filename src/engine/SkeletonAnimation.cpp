/*
 * Loads skeleton files with their atlases into shared data and plays an animation from it on a
 * node. Loading picks one of two parsers by the shape of the skeleton JSON, and a cache lets nodes
 * share the result. On the node, setAnimation chooses what plays, update moves the time on, and
 * localAt and pose work out the bones for that time. Lengths and key times are in seconds and
 * angles in degrees, with y up, so the armature parser converts as it reads.
 */
#include "engine/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

using json = nlohmann::json;
using DataResult = Result<std::shared_ptr<SkeletonData>>;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Looks the file up in the search paths and then reads it. `what` only names the kind of file in
// the error, so that a failed load tells which of the two files was at fault.
Result<std::string> readText(const std::string& file, const char* what) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(file);
    if (full.empty()) return Result<std::string>::failure(std::string(what) + " not found: " + file);
    auto text = fu.getStringFromFile(full);
    if (!text) return Result<std::string>::failure(std::string(what) + " unreadable: " + file + ": " + text.error);
    return text;
}

// A value of the wrong type counts as missing, so a malformed number gives the fallback instead of
// an exception.
float number(const json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// The latest key time anywhere in an animation's timelines.
float latestTime(const json& j) {
    // Walks the whole tree, as timelines nest by bone and by property. Keys at 0, 0.5 and 1.5
    // anywhere below give 1.5; an animation without key times gives 0.
    float t = 0;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "time" && it->is_number()) t = std::max(t, it->get<float>());
            else t = std::max(t, latestTime(*it));
        }
    } else if (j.is_array()) {
        for (const auto& e : j) t = std::max(t, latestTime(e));
    }
    return t;
}

// A transform block of the armature form (y down, angles clockwise) in the node's convention.
BoneTransform armatureTransform(const json& owner) {
    BoneTransform t;
    auto it = owner.find("transform");
    if (it == owner.end() || !it->is_object()) return t;
    t.x = number(*it, "x");
    t.y = -number(*it, "y");
    // One angle stands for both skews: skX, or skY when skX is missing. An skX of 30 becomes -30,
    // because the file turns clockwise.
    t.rotation = -number(*it, "skX", number(*it, "skY"));
    t.scaleX = number(*it, "scX", 1);
    t.scaleY = number(*it, "scY", 1);
    return t;
}

// Key frames listed with how many frames each lasts, turned into keys at times in seconds.
std::vector<SkeletonKey> armatureKeys(const json& bone, const char* key, float fps, float flipY,
                                      const char* xKey, const char* yKey, float fallback) {
    // Durations of 6, 6 and 0 frames at 24 frames a second give keys at 0, 0.25 and 0.5 seconds.
    // `fallback` stands in for a missing component, so it must be the value that changes nothing:
    // 0 for offsets, 1 for scales. A negative duration counts as 0, which keeps the times from
    // running backwards.
    std::vector<SkeletonKey> keys;
    auto it = bone.find(key);
    if (it == bone.end() || !it->is_array()) return keys;
    float frame = 0;
    for (const auto& k : *it) {
        if (!k.is_object()) continue;
        keys.push_back({frame / fps, number(k, xKey, fallback), flipY * number(k, yKey, fallback)});
        frame += std::max(0.f, number(k, "duration", 0));
    }
    return keys;
}

// The bones, slots, regions and timelines of an armature. Leaves `drawable` false for anything the
// runtime cannot show faithfully, so the node falls back to its placeholder.
void parseArmaturePose(SkeletonData& d, const json& arm, const json& atlas, float fps) {
    if (auto bones = arm.find("bone"); bones != arm.end() && bones->is_array()) {
        for (const auto& b : *bones) {
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return;
            SkeletonBone bone;
            bone.name = b["name"].get<std::string>();
            if (auto p = b.find("parent"); p != b.end() && p->is_string()) {
                // Only bones already added can be found here, so a parent's index is lower than
                // its child's. pose() depends on that order.
                bone.parent = d.boneIndex(p->get<std::string>());
                if (bone.parent < 0) return;  // parents come first; anything else is not a tree we can walk
            }
            bone.setup = armatureTransform(b);
            d.bones.push_back(std::move(bone));
        }
    }
    if (auto subs = atlas.find("SubTexture"); subs != atlas.end() && subs->is_array()) {
        for (const auto& r : *subs) {
            if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) continue;
            d.regions[r["name"].get<std::string>()] = {number(r, "x"), number(r, "y"), number(r, "width"),
                                                       number(r, "height")};
        }
    }
    // The first skin's display lists by slot name.
    std::map<std::string, const json*> displays;
    // The map points into `arm` instead of copying the lists, which holds because `arm` outlives
    // this call.
    if (auto skins = arm.find("skin"); skins != arm.end() && skins->is_array() && !skins->empty()) {
        const json& skin = (*skins)[0];
        if (auto ss = skin.find("slot"); ss != skin.end() && ss->is_array()) {
            for (const auto& s : *ss) {
                if (s.is_object() && s.contains("name") && s["name"].is_string() && s.contains("display") &&
                    s["display"].is_array())
                    displays[s["name"].get<std::string>()] = &s["display"];
            }
        }
    }
    // An unsupported display clears this flag but does not stop the reading: bones and timelines
    // still get filled in, so boneTransform keeps working for a skeleton that is not drawn.
    bool known = true;
    if (auto slots = arm.find("slot"); slots != arm.end() && slots->is_array()) {
        for (const auto& s : *slots) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return;
            SkeletonSlot slot;
            slot.name = s["name"].get<std::string>();
            slot.bone = d.boneIndex(s.value("parent", std::string()));
            if (slot.bone < 0) return;
            int shown = static_cast<int>(number(s, "displayIndex", 0));
            auto list = displays.find(slot.name);
            // A displayIndex of -1 is how a slot says it is hidden; such a slot is left out and
            // does not spoil the rest.
            if (shown < 0 || list == displays.end()) continue;  // a slot showing nothing
            if (shown >= static_cast<int>(list->second->size())) return;
            const json& disp = (*list->second)[static_cast<size_t>(shown)];
            if (!disp.is_object()) return;
            std::string type = disp.value("type", std::string("image"));
            // The region is named by "path" when the display has one, since several displays can
            // then share a picture under names of their own.
            std::string region = disp.value("path", disp.value("name", std::string()));
            if (type != "image" || !d.regions.count(region)) known = false;
            slot.region = region;
            slot.display = armatureTransform(disp);
            d.slots.push_back(std::move(slot));
        }
    }
    if (auto anims = arm.find("animation"); anims != arm.end() && anims->is_array()) {
        for (const auto& a : *anims) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
            auto& lines = d.timelines[a["name"].get<std::string>()];
            auto bones = a.find("bone");
            if (bones == a.end() || !bones->is_array()) continue;
            for (const auto& b : *bones) {
                if (!b.is_object()) continue;
                int bone = d.boneIndex(b.value("name", std::string()));
                if (bone < 0) continue;  // a timeline for a bone we do not have moves nothing
                SkeletonBoneTimeline line;
                line.bone = bone;
                // The -1 turns the file's downward y offsets upward. Rotation keys need one number
                // only, so "rotate" is read for both components and x is the one used later.
                line.translate = armatureKeys(b, "translateFrame", fps, -1, "x", "y", 0);
                line.rotate = armatureKeys(b, "rotateFrame", fps, 1, "rotate", "rotate", 0);
                for (auto& k : line.rotate) k.x = -k.x;  // clockwise in the file
                line.scale = armatureKeys(b, "scaleFrame", fps, 1, "x", "y", 1);
                lines.push_back(std::move(line));
            }
        }
    }
    // Reached only when no early return was taken, so a broken bone or slot list does not set it.
    d.drawable = known && !d.slots.empty();
}

// The value of a timeline at `t`: held before the first and after the last key, linear between.
SkeletonKey sample(const std::vector<SkeletonKey>& keys, float t) {
    // `keys` must not be empty, which localAt checks before it calls. Between a key at 0 with x 0
    // and one at 0.5 with x 10, time 0.2 gives a share of 0.4 and x 4. Of keys at the same time
    // the last one wins, as the loop passes over those already reached.
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t >= keys[i].time) continue;
        const SkeletonKey& a = keys[i - 1];
        const SkeletonKey& b = keys[i];
        float span = b.time - a.time;
        float k = span > 0 ? (t - a.time) / span : 1;
        return {t, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
    }
    return keys.back();
}

// Armatures with animations listed by name and lengths in frames; the atlas a JSON page list.
DataResult parseArmatureForm(SkeletonData& d, const json& ske, const std::string& atlasText) {
    // Fills `d` from the first armature; further ones in the file are ignored. The result carries
    // no data, only success or the reason for failure, since load() owns `d` and returns it
    // itself.
    auto arms = ske.find("armature");
    if (arms == ske.end() || !arms->is_array() || arms->empty() || !(*arms)[0].is_object())
        return DataResult::failure("skeleton " + d.skeletonFile + " has no armature");
    const json& arm = (*arms)[0];
    d.armatureName = arm.value("name", std::string());
    // The armature's own rate goes before the file's, and 24 stands in for a missing, zero or
    // negative one because the rate is a divisor below.
    float fps = number(arm, "frameRate", number(ske, "frameRate", 24));
    if (fps <= 0) fps = 24;
    if (auto box = arm.find("aabb"); box != arm.end() && box->is_object()) {
        float x = number(*box, "x"), y = number(*box, "y"), w = number(*box, "width"), h = number(*box, "height");
        d.size = {w, h};
        // The lower edge of the box becomes its origin: y -20 and height 100 reach down to 80, so
        // the origin's y is -80.
        d.origin = {x, -(y + h)};  // the file's box is y down
    }
    if (auto anims = arm.find("animation"); anims != arm.end() && anims->is_array()) {
        for (const auto& a : *anims) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
            std::string name = a["name"].get<std::string>();
            d.animations.push_back(name);
            // 48 frames at 24 a second last 2 seconds.
            d.durations[name] = number(a, "duration", 0) / fps;
        }
    }
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    json atlas = json::parse(atlasText, nullptr, false);
    if (atlas.is_discarded() || !atlas.is_object())
        return DataResult::failure("texture atlas " + d.atlasFile + " is not JSON");
    if (!atlas.contains("imagePath") || !atlas["imagePath"].is_string() || !atlas.contains("SubTexture") ||
        !atlas["SubTexture"].is_array())
        return DataResult::failure("texture atlas " + d.atlasFile + " has no imagePath or SubTexture list");
    d.atlasImage = atlas["imagePath"].get<std::string>();
    // The picture's name is relative to the atlas: "a/b.json" with "c.png" gives "a/c.png".
    d.atlasPage = (std::filesystem::path(d.atlasFile).parent_path() / d.atlasImage).generic_string();
    parseArmaturePose(d, arm, atlas, fps);
    return DataResult::success(nullptr);
}

// A skeleton with a box and animations keyed by name; the atlas a text file of pages and regions.
DataResult parseSkeletonForm(SkeletonData& d, const json& ske, const std::string& atlasText) {
    // Takes only the name, the box, the animation lengths and the page picture from this form. No
    // bones, slots or timelines are filled in. The box is used as written, without the flip of the
    // other form.
    auto sk = ske.find("skeleton");
    if (sk == ske.end() || !sk->is_object()) return DataResult::failure("skeleton " + d.skeletonFile + " has no skeleton block");
    d.armatureName = ske.value("name", std::string());
    d.size = {number(*sk, "width"), number(*sk, "height")};
    d.origin = {number(*sk, "x"), number(*sk, "y")};
    if (auto anims = ske.find("animations"); anims != ske.end() && anims->is_object()) {
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            d.animations.push_back(it.key());
            // This form states no length, so the last key's time serves as one.
            d.durations[it.key()] = latestTime(*it);
        }
    }
    std::istringstream lines(atlasText);
    std::string line;
    while (std::getline(lines, line)) {
        // For a blank line the search returns npos, and adding 1 wraps it to 0, so the whole line
        // is erased and the loop goes on to the next. The "\r" covers files with Windows line
        // ends.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty()) break;
    }
    std::string lower = line;
    // Lower case is for the ending test alone; the name is stored as written. The unsigned char
    // matters because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".webp"))
        return DataResult::failure("texture atlas " + d.atlasFile + " does not start with its page picture");
    d.atlasImage = line;
    return DataResult::success(nullptr);
}

// A static inside the function is built at its first use, so other static objects can call this
// during start-up.
std::map<std::string, std::shared_ptr<SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> c;
    return c;
}

}  // namespace

// Scales first, then turns, then moves. A rotation of 90 with scales 2 and 1 gives about {0, 2,
// -1, 0, x, y}.
AffineTransform BoneTransform::toAffine() const {
    float r = rotation * 3.14159265358979f / 180;
    float c = std::cos(r), s = std::sin(r);
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

// Returns the first bone of that name, or -1. The parser calls it while the list is still growing.
int SkeletonData::boneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

DataResult SkeletonData::load(const std::string& skeletonFile, const std::string& atlasFile) {
    auto skeText = readText(skeletonFile, "skeleton");
    if (!skeText) return DataResult::failure(skeText.error);
    auto atlasText = readText(atlasFile, "texture atlas");
    if (!atlasText) return DataResult::failure(atlasText.error);
    json ske = json::parse(skeText.value, nullptr, false);
    if (ske.is_discarded() || !ske.is_object()) return DataResult::failure("skeleton " + skeletonFile + " is not JSON");
    auto d = std::make_shared<SkeletonData>();
    d->skeletonFile = skeletonFile;
    d->atlasFile = atlasFile;
    // The "armature" key alone decides the form, and the atlas must be of the matching kind: JSON
    // for armatures, text otherwise.
    DataResult parsed = ske.contains("armature") ? parseArmatureForm(*d, ske, atlasText.value)
                                                 : parseSkeletonForm(*d, ske, atlasText.value);
    if (!parsed) return parsed;
    // Checked here once for both forms, so data that loads has at least one animation to play.
    if (d->animations.empty()) return DataResult::failure("skeleton " + skeletonFile + " has no animation");
    return DataResult::success(d);
}

DataResult SkeletonData::cached(const std::string& skeletonFile, const std::string& atlasFile) {
    auto it = cache().find(skeletonFile);
    // The key is the skeleton file alone. Asking for it with another atlas loads again and
    // replaces the entry, while nodes that hold the earlier data keep it. Failures are not stored,
    // so the next call tries the files again.
    if (it != cache().end() && it->second->atlasFile == atlasFile) return DataResult::success(it->second);
    auto r = load(skeletonFile, atlasFile);
    if (r) cache()[skeletonFile] = r.value;
    return r;
}

// Nodes share ownership of their data, so those already made go on working.
void SkeletonData::clearCache() { cache().clear(); }

Result<std::shared_ptr<SkeletonAnimation>> SkeletonAnimation::create(const std::string& skeletonFile,
                                                                     const std::string& atlasFile) {
    using R = Result<std::shared_ptr<SkeletonAnimation>>;
    auto data = SkeletonData::cached(skeletonFile, atlasFile);
    if (!data) return R::failure(data.error);
    auto node = std::make_shared<SkeletonAnimation>();
    node->data_ = data.value;
    return R::success(node);
}

// An unknown name returns false and leaves the current animation running. A known one starts from
// 0, even when it is already playing.
bool SkeletonAnimation::setAnimation(const std::string& name, bool loop) {
    if (!data_ || !data_->hasAnimation(name)) return false;
    current_ = name;
    loop_ = loop;
    time_ = 0;
    markVisualDirty();
    return true;
}

// Keys are changes to the setup pose: offsets and angles are added, scales multiplied. A setup
// angle of 10 with a key of 20 gives 30, and a scale of 2 with a key of 0.5 gives 1. Without
// timelines for the current animation the bone stays in its setup pose. `bone` must be a valid
// index, as it is not checked.
BoneTransform SkeletonAnimation::localAt(size_t bone) const {
    BoneTransform t = data_->bones[bone].setup;
    auto lines = data_->timelines.find(current_);
    if (lines == data_->timelines.end()) return t;
    for (const auto& line : lines->second) {
        if (line.bone != static_cast<int>(bone)) continue;
        if (!line.translate.empty()) {
            SkeletonKey k = sample(line.translate, time_);
            t.x += k.x;
            t.y += k.y;
        }
        if (!line.rotate.empty()) t.rotation += sample(line.rotate, time_).x;
        if (!line.scale.empty()) {
            SkeletonKey k = sample(line.scale, time_);
            t.scaleX *= k.x;
            t.scaleY *= k.y;
        }
    }
    return t;
}

// Gives one transform for each bone, relative to the node and in the order of the bone list. A
// single pass is enough because the parent's result is already in `world` when a child needs it.
std::vector<AffineTransform> SkeletonAnimation::pose() const {
    std::vector<AffineTransform> world;
    if (!data_) return world;
    world.reserve(data_->bones.size());
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        AffineTransform local = localAt(i).toAffine();
        int parent = data_->bones[i].parent;
        world.push_back(parent >= 0 ? world[static_cast<size_t>(parent)].concat(local) : local);
    }
    return world;
}

// Gives the bone relative to its parent, not to the node as pose() does. `out` is left alone when
// the result is false.
bool SkeletonAnimation::boneTransform(const std::string& bone, BoneTransform& out) const {
    int i = data_ ? data_->boneIndex(bone) : -1;
    if (i < 0) return false;
    out = localAt(static_cast<size_t>(i));
    return true;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // A name is set only by setAnimation, which requires data, so past this line `data_` can be
    // used without a test.
    if (current_.empty()) return;
    float length = data_->durations[current_];
    float before = time_;
    time_ += dt;
    // With length 2, time 1.9 and a delta of 0.3, a loop goes on at 0.2 and a single run stops at
    // 2. The test for length also keeps fmod from dividing by 0.
    if (length > 0 && time_ > length) time_ = loop_ ? std::fmod(time_, length) : length;
    // A single run held at its end no longer changes its time, so it asks for no more redraws.
    if (data_->drawable && time_ != before) markVisualDirty();
}

void SkeletonAnimation::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    // Passes itself to the renderer, which does the drawing; a node without data draws nothing.
    if (data_) r.drawCustom(*this, world, state);
}

}  // namespace engine
