#pragma once
// Where the 1280 x 720 design lands in a frame of pixels. At 16:9 and wider the design height stays
// 720 and the design widens with the frame (fixed height). A frame narrower than 16:9 would cut the
// layouts, which stand at offsets from the centre made for 1280 wide, so there the whole 1280 x 720
// design is scaled to the frame's width and centred, with bands above and below (fixed width).
// The renderer draws through this mapping and the pointer input maps back through it.
#include "engine/Geometry.h"

namespace engine {

struct Viewport {
    static constexpr float DESIGN_WIDTH = 1280;
    static constexpr float DESIGN_HEIGHT = 720;

    float scale = 1;        // pixels per design unit
    Size design{DESIGN_WIDTH, DESIGN_HEIGHT};
    float bandHeight = 0;   // whole pixels of band below (and above) the design area
    bool fixedWidth = false;

    static Viewport forFrame(Size frame);

    // A pixel of the frame (origin top left, y down) in design coordinates (origin bottom left, y up).
    Vec2 toDesign(Vec2 pixel, float frameHeight) const {
        return {pixel.x / scale, (frameHeight - bandHeight - pixel.y) / scale};
    }
    // The design rectangle's pixels in the frame (origin top left, y down), as x, y, width, height.
    Rect pixelRect(float frameHeight) const {
        return {0, frameHeight - bandHeight - design.height * scale, design.width * scale, design.height * scale};
    }
};

}  // namespace engine
