#pragma once
// What the tests of the generated resources share: the build's resource folder, the merged
// manifest the generator wrote there, the frames of a generated sheet, and which frames make the
// face of a card.
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/ResourceManifest.h"

struct SDL_Surface;

namespace toolstest {

class GeneratedResources {
public:
    // The build's resource folder, with a trailing "/".
    static std::string folder();
    static std::string path(const std::string& name) { return folder() + name; }
    // The merged manifest, read once; a test fails at once when it does not read.
    static const engine::ResourceManifest& manifest();
    // The manifest files of the source tree, read fresh.
    static engine::ResourceManifest sourceManifest();

    // A generated sheet's frames by name; `texture` becomes the texture's path in the folder.
    static std::map<std::string, engine::Rect> frames(const std::string& plist, std::string& texture);

    // The frames of a card's face, chosen by the card byte as the card widget chooses them.
    struct Face {
        std::string value, smallSuit, bigPicture;
    };
    static Face faceOf(int cardByte);
    // The centre of the large picture on a face of 91 x 124 centred on the origin (y upwards):
    // its right edge 10 inside the card's, its bottom 14 above the card's.
    static engine::Vec2 bigPictureCentre(engine::Size picture) {
        return {35.5f - picture.width / 2, picture.height / 2 - 48};
    }
    static constexpr engine::Vec2 SMALL_SUIT_AT{-22, -1};
    static constexpr engine::Vec2 VALUE_AT{-22, 29};
    static constexpr float CARD_WIDTH = 91, CARD_HEIGHT = 124;
};

}  // namespace toolstest
