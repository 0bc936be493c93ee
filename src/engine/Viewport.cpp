#include "engine/Viewport.h"

#include <cmath>

namespace engine {

Viewport Viewport::forFrame(Size frame) {
    Viewport v;
    if (frame.width <= 0 || frame.height <= 0) return v;
    // Compared crosswise, so that 1280 x 720 and 1920 x 1080 are 16:9 exactly.
    if (frame.width * DESIGN_HEIGHT >= frame.height * DESIGN_WIDTH) {
        v.scale = frame.height / DESIGN_HEIGHT;
        v.design = {frame.width / v.scale, DESIGN_HEIGHT};
        return v;
    }
    v.fixedWidth = true;
    v.scale = frame.width / DESIGN_WIDTH;
    v.design = {DESIGN_WIDTH, DESIGN_HEIGHT};
    // Whole pixels, so that the design area's edges fall on pixel edges.
    v.bandHeight = std::floor((frame.height - DESIGN_HEIGHT * v.scale) / 2);
    return v;
}

}  // namespace engine
