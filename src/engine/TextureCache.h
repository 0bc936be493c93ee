#pragma once
// Pictures by path, each loaded once. A picture that is missing or does not decode gives no
// texture (the caller draws a placeholder) and is logged once.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Texture.h"

namespace engine {

class TextureCache {
public:
    // Looks the name up through the search paths. Null when missing or undecodable.
    TexturePtr addImage(const std::string& path);
    TexturePtr getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t size() const { return byKey_.size(); }
    bool wasReportedMissing(const std::string& path) const { return missing_.count(path) != 0; }
    // Where the missing-picture line goes (stderr by default).
    void setLogger(std::function<void(const std::string&)> log) { log_ = std::move(log); }

private:
    std::unordered_map<std::string, TexturePtr> byKey_;
    std::unordered_set<std::string> missing_;
    std::function<void(const std::string&)> log_;
};

}  // namespace engine
