#pragma once
// Lays text out the way the labels draw it: split into lines (at line breaks and, inside a wrap
// width, at spaces or between Chinese characters), each line split into runs by direction
// (the bidirectional algorithm) and by the face that covers the run's script, Arabic runs shaped
// right to left, runs ordered visually and set on one baseline. The same layout serves measuring
// (design units) and drawing (pixels at the frame's scale), so both agree with or without a window.
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/render/FontLibrary.h"

namespace engine {

struct ShapedRun {
    std::string text;  // logical order; the shaper turns a right-to-left run around itself
    FontFace face = FontFace::Latin;
    bool rtl = false;
    int x = 0;         // from the line's left edge, visual order
    int width = 0;
};

struct ShapedLine {
    std::vector<ShapedRun> runs;  // in visual order, left to right
    int x = 0, y = 0;             // top left in the block, after alignment
    int width = 0;
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
    int height() const { return ascent + descent; }
};

struct ShapedText {
    std::vector<ShapedLine> lines;
    int width = 0, height = 0;  // the box the lines were aligned in
    int textWidth = 0, textHeight = 0;
    int pixelSize = 0;
    const FontFamily* family = nullptr;
};

class TextLayout {
public:
    explicit TextLayout(FontLibrary& library = FontLibrary::shared()) : fonts_(library) {}

    bool available() const { return fonts_.available(); }
    // The lines a text breaks into at the style's design size and wrap width, in logical order.
    std::vector<std::string> breakLines(const std::string& utf8, const TextStyle& style);
    // One line shaped at a pixel size.
    ShapedLine shapeLine(const std::string& line, const FontFamily& family, int pixelSize);
    // The whole text at `scale` pixels per design unit, aligned in the style's box.
    ShapedText layout(const std::string& utf8, const TextStyle& style, float scale);
    // The size the text takes in design units.
    Size measure(const std::string& utf8, const TextStyle& style);

    FontLibrary& fonts() { return fonts_; }
    // Sets the script and direction a run is shaped with on its font.
    static void prepareFont(TTF_Font* font, FontFace face, bool rtl);

private:
    int widthOf(const std::string& text, const FontFamily& family, int pixelSize);

    FontLibrary& fonts_;
};

// UTF-8 helpers shared by the text code.
std::vector<uint32_t> decodeUtf8(const std::string& s, std::vector<size_t>* byteOffsets = nullptr);

// Where a wrapped line may end, for every text that wraps: after a space, and on either side of a
// Chinese character, so that a text without spaces still breaks between its characters.
bool isBreakingSpace(uint32_t codePoint);
bool breaksAroundCharacter(uint32_t codePoint);

}  // namespace engine
