#include "engine/TextureCache.h"

#include <cstdio>

#include "engine/FileUtils.h"

namespace engine {

TexturePtr TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = byKey_.find(path);
    if (it != byKey_.end()) return it->second;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    int w = 0, h = 0;
    if (full.empty() || !readImageSize(full, w, h)) {
        if (missing_.insert(path).second) {
            std::string line = (full.empty() ? "picture not found: " : "picture does not decode: ") + path;
            if (log_) log_(line);
            else std::fprintf(stderr, "%s\n", line.c_str());
        }
        return nullptr;
    }
    missing_.erase(path);
    auto tex = std::make_shared<Texture>(full, w, h);
    byKey_[path] = tex;
    return tex;
}

TexturePtr TextureCache::getTextureForKey(const std::string& path) const {
    auto it = byKey_.find(path);
    return it == byKey_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) { byKey_.erase(path); }

void TextureCache::removeAllTextures() {
    byKey_.clear();
    missing_.clear();
}

}  // namespace engine
