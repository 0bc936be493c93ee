#pragma once
// Measures label text with the real fonts (the same layout the renderer draws), whether or not a
// window is open. Falls back to the estimate when no font is on the machine.
#include "engine/Label.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TtfTextMeasurer : public TextMeasurer {
public:
    Size measure(const std::string& utf8, const TextStyle& style) override;

private:
    TextLayout layout_;
    EstimatingTextMeasurer estimate_;
};

}  // namespace engine
