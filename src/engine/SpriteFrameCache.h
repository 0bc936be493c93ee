#pragma once
// Frames of the loaded sprite sheets by name. Sheets are ".plist" frame lists with their texture;
// they are added and removed by file name.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    // Loads the frame list; the texture is the one the list names, or `textureFile` when given,
    // or the list's name with ".png". False when the list is missing or unreadable.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return byFile_.count(plist) != 0; }
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(const SpriteFramePtr& frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeAll();
    size_t size() const { return frames_.size(); }

    // Parses a frame list's text; the frames carry no texture yet. Exposed for tests and tools.
    static bool parsePlist(const std::string& xml, std::vector<SpriteFramePtr>& frames, std::string& textureName);

private:
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    std::unordered_map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace engine
