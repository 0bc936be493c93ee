/*
 * Measures through TextLayout, rounded up to whole units, or through the estimate when no font is
 * available.
 */
#include "engine/render/TtfTextMeasurer.h"

#include <cmath>

namespace engine {

Size TtfTextMeasurer::measure(const std::string& utf8, const TextStyle& style) {
    if (!layout_.available()) return estimate_.measure(utf8, style);
    Size s = layout_.measure(utf8, style);
    return {std::ceil(s.width), std::ceil(s.height)};
}

}  // namespace engine
