#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// "{{x,y},{w,h}}" or "{x,y}": every number in order.
std::vector<float> numbers(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            if (end == p) ++p;
            else p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// A plist <dict> as key -> value node.
std::vector<std::pair<std::string, pugi::xml_node>> entries(pugi::xml_node dict) {
    std::vector<std::pair<std::string, pugi::xml_node>> out;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (!v) break;
        out.emplace_back(k.text().as_string(), v);
    }
    return out;
}

pugi::xml_node lookup(pugi::xml_node dict, const char* key) {
    for (auto& [k, v] : entries(dict))
        if (k == key) return v;
    return {};
}

std::string text(pugi::xml_node dict, const char* key) { return lookup(dict, key).text().as_string(); }
bool flag(pugi::xml_node dict, const char* key) { return std::string(lookup(dict, key).name()) == "true"; }
float number(pugi::xml_node dict, const char* key) { return lookup(dict, key).text().as_float(); }

std::string dirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

bool SpriteFrameCache::parsePlist(const std::string& xml, std::vector<SpriteFramePtr>& frames, std::string& textureName) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) return false;
    pugi::xml_node framesDict = lookup(root, "frames");
    if (!framesDict) return false;
    pugi::xml_node meta = lookup(root, "metadata");
    int format = meta ? static_cast<int>(number(meta, "format")) : 0;
    if (meta) {
        textureName = text(meta, "textureFileName");
        if (textureName.empty()) textureName = text(meta, "realTextureFileName");
    }
    for (auto& [name, fd] : entries(framesDict)) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = name;
        if (format == 0) {
            f->rect = Rect(number(fd, "x"), number(fd, "y"), number(fd, "width"), number(fd, "height"));
            f->offset = {number(fd, "offsetX"), number(fd, "offsetY")};
            f->originalSize = {number(fd, "originalWidth"), number(fd, "originalHeight")};
        } else if (format == 1 || format == 2) {
            auto r = numbers(text(fd, "frame"));
            auto o = numbers(text(fd, "offset"));
            auto s = numbers(text(fd, "sourceSize"));
            if (r.size() < 4) return false;
            f->rect = Rect(r[0], r[1], r[2], r[3]);
            if (o.size() >= 2) f->offset = {o[0], o[1]};
            f->rotated = format == 2 && flag(fd, "rotated");
            f->originalSize = s.size() >= 2 ? Size(s[0], s[1]) : f->rect.size;
        } else if (format == 3) {
            auto r = numbers(text(fd, "textureRect"));
            auto o = numbers(text(fd, "spriteOffset"));
            auto s = numbers(text(fd, "spriteSourceSize"));
            if (r.size() < 4) return false;
            f->rect = Rect(r[0], r[1], r[2], r[3]);
            if (o.size() >= 2) f->offset = {o[0], o[1]};
            f->rotated = flag(fd, "textureRotated");
            f->originalSize = s.size() >= 2 ? Size(s[0], s[1]) : f->rect.size;
        } else {
            return false;
        }
        if (f->originalSize.width == 0 || f->originalSize.height == 0) f->originalSize = f->rect.size;
        frames.push_back(f);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (byFile_.count(plist)) return true;
    auto& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plist);
    if (full.empty()) {
        std::fprintf(stderr, "sprite sheet not found: %s\n", plist.c_str());
        return false;
    }
    auto content = files.getStringFromFile(full);
    std::vector<SpriteFramePtr> frames;
    std::string textureName;
    if (!content.ok || !parsePlist(content.value, frames, textureName)) {
        std::fprintf(stderr, "sprite sheet unreadable: %s\n", plist.c_str());
        return false;
    }
    std::string texPath = textureFile;
    if (texPath.empty()) {
        // The list names its picture relative to its own folder.
        texPath = textureName.empty() ? plist.substr(0, plist.rfind('.')) + ".png" : dirOf(plist) + textureName;
    }
    TexturePtr tex = Director::getInstance()->getTextureCache().addImage(texPath);
    auto& names = byFile_[plist];
    for (auto& f : frames) {
        f->texture = tex;
        f->texturePath = texPath;
        frames_[f->name] = f;
        names.push_back(f->name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = byFile_.find(plist);
    if (it == byFile_.end()) return;
    for (auto& n : it->second) frames_.erase(n);
    byFile_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(const SpriteFramePtr& frame, const std::string& name) {
    if (!frame) return;
    frame->name = name;
    frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    byFile_.clear();
}

}  // namespace engine
