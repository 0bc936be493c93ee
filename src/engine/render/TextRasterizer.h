#pragma once
// Draws laid-out text into a transparent surface: shadow, outline, then the letters, each run with
// its own face on the line's baseline.
#include <SDL.h>

#include <string>

#include "engine/render/TextLayout.h"

namespace engine {

struct TextLook {
    Color4B color{255, 255, 255, 255};
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 128};
    Size shadowOffset{2, -2};  // design units, y up
    int outline = 0;           // design units
    Color4B outlineColor{0, 0, 0, 255};
};

struct TextRaster {
    SDL_Surface* surface = nullptr;  // owned by the caller
    int boxX = 0, boxY = 0;          // where the text box's top left sits in the surface
    int boxW = 0, boxH = 0;          // the box's size in pixels
};

class TextRasterizer {
public:
    explicit TextRasterizer(TextLayout& layout) : layout_(layout) {}
    // Null surface when there is no font or nothing to draw.
    TextRaster render(const std::string& text, const TextStyle& style, const TextLook& look, float scale);

private:
    void drawRuns(SDL_Surface* dst, const ShapedText& t, int ox, int oy, Color4B color, int outline);
    TextLayout& layout_;
};

}  // namespace engine
