#include "engine/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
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

Result<std::string> readText(const std::string& file, const char* what) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(file);
    if (full.empty()) return Result<std::string>::failure(std::string(what) + " not found: " + file);
    auto text = fu.getStringFromFile(full);
    if (!text) return Result<std::string>::failure(std::string(what) + " unreadable: " + file + ": " + text.error);
    return text;
}

float number(const json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// The latest key time anywhere in an animation's timelines.
float latestTime(const json& j) {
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

// Armatures with animations listed by name and lengths in frames; the atlas a JSON page list.
DataResult parseArmatureForm(SkeletonData& d, const json& ske, const std::string& atlasText) {
    auto arms = ske.find("armature");
    if (arms == ske.end() || !arms->is_array() || arms->empty() || !(*arms)[0].is_object())
        return DataResult::failure("skeleton " + d.skeletonFile + " has no armature");
    const json& arm = (*arms)[0];
    d.armatureName = arm.value("name", std::string());
    float fps = number(arm, "frameRate", number(ske, "frameRate", 24));
    if (fps <= 0) fps = 24;
    if (auto box = arm.find("aabb"); box != arm.end() && box->is_object()) {
        float x = number(*box, "x"), y = number(*box, "y"), w = number(*box, "width"), h = number(*box, "height");
        d.size = {w, h};
        d.origin = {x, -(y + h)};  // the file's box is y down
    }
    if (auto anims = arm.find("animation"); anims != arm.end() && anims->is_array()) {
        for (const auto& a : *anims) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
            std::string name = a["name"].get<std::string>();
            d.animations.push_back(name);
            d.durations[name] = number(a, "duration", 0) / fps;
        }
    }
    json atlas = json::parse(atlasText, nullptr, false);
    if (atlas.is_discarded() || !atlas.is_object())
        return DataResult::failure("texture atlas " + d.atlasFile + " is not JSON");
    if (!atlas.contains("imagePath") || !atlas["imagePath"].is_string() || !atlas.contains("SubTexture") ||
        !atlas["SubTexture"].is_array())
        return DataResult::failure("texture atlas " + d.atlasFile + " has no imagePath or SubTexture list");
    d.atlasImage = atlas["imagePath"].get<std::string>();
    return DataResult::success(nullptr);
}

// A skeleton with a box and animations keyed by name; the atlas a text file of pages and regions.
DataResult parseSkeletonForm(SkeletonData& d, const json& ske, const std::string& atlasText) {
    auto sk = ske.find("skeleton");
    if (sk == ske.end() || !sk->is_object()) return DataResult::failure("skeleton " + d.skeletonFile + " has no skeleton block");
    d.armatureName = ske.value("name", std::string());
    d.size = {number(*sk, "width"), number(*sk, "height")};
    d.origin = {number(*sk, "x"), number(*sk, "y")};
    if (auto anims = ske.find("animations"); anims != ske.end() && anims->is_object()) {
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            d.animations.push_back(it.key());
            d.durations[it.key()] = latestTime(*it);
        }
    }
    std::istringstream lines(atlasText);
    std::string line;
    while (std::getline(lines, line)) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty()) break;
    }
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".webp"))
        return DataResult::failure("texture atlas " + d.atlasFile + " does not start with its page picture");
    d.atlasImage = line;
    return DataResult::success(nullptr);
}

std::map<std::string, std::shared_ptr<SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> c;
    return c;
}

}  // namespace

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
    DataResult parsed = ske.contains("armature") ? parseArmatureForm(*d, ske, atlasText.value)
                                                 : parseSkeletonForm(*d, ske, atlasText.value);
    if (!parsed) return parsed;
    if (d->animations.empty()) return DataResult::failure("skeleton " + skeletonFile + " has no animation");
    return DataResult::success(d);
}

DataResult SkeletonData::cached(const std::string& skeletonFile, const std::string& atlasFile) {
    auto it = cache().find(skeletonFile);
    if (it != cache().end() && it->second->atlasFile == atlasFile) return DataResult::success(it->second);
    auto r = load(skeletonFile, atlasFile);
    if (r) cache()[skeletonFile] = r.value;
    return r;
}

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

bool SkeletonAnimation::setAnimation(const std::string& name, bool loop) {
    if (!data_ || !data_->hasAnimation(name)) return false;
    current_ = name;
    loop_ = loop;
    time_ = 0;
    markVisualDirty();
    return true;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (current_.empty()) return;
    float length = data_->durations[current_];
    time_ += dt;
    if (length > 0 && time_ > length) time_ = loop_ ? std::fmod(time_, length) : length;
}

void SkeletonAnimation::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    if (data_) r.drawCustom(*this, world, state);
}

}  // namespace engine
