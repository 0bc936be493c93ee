#pragma once
// A rectangle of a texture with the trimming facts of a sprite-sheet frame.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    TexturePtr texture;          // null when the sheet's picture is missing
    std::string texturePath;     // the sheet's picture, as named by the frame list
    Rect rect;                   // in the texture, in pixels (unrotated size)
    bool rotated = false;        // stored turned 90 degrees clockwise in the sheet
    Vec2 offset;                 // centre offset of the trimmed rectangle
    Size originalSize;           // the untrimmed size

    static std::shared_ptr<SpriteFrame> create(TexturePtr tex, Rect r) {
        auto f = std::make_shared<SpriteFrame>();
        f->texture = tex;
        if (tex) f->texturePath = tex->getPath();
        f->rect = r;
        f->originalSize = r.size;
        return f;
    }
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
