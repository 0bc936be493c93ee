#pragma once
// Packs the frames of one sprite sheet into a texture and writes the texture with its frame list:
// format 2 frame lists, as the engine's sheet cache reads them, frames never rotated or trimmed.
#include <string>
#include <vector>

#include "Canvas.h"
#include "engine/Status.h"

namespace resgen {

class SheetWriter {
public:
    struct Frame {
        std::string name;
        Canvas picture;
    };
    struct Placement {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Rows of frames, tallest first, two pixels apart so that filtering never bleeds one frame
    // into the next. The placements come back in the frames' own order.
    static std::vector<Placement> pack(const std::vector<Frame>& frames, int& width, int& height);
    // The frame list's text; `textureFileName` is relative to the list's folder.
    static std::string frameList(const std::vector<Placement>& placements, int width, int height,
                                 const std::string& textureFileName);

    // Writes both files; the texture and the list must share a folder.
    static engine::Status write(const std::vector<Frame>& frames, const std::string& plistPath,
                                const std::string& texturePath, int& width, int& height);
};

}  // namespace resgen
