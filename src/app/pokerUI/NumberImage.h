#pragma once
// A text drawn glyph by glyph from pictures: amounts, countdown digits, the table's hand-type signs.
// Each character of the map names its picture ("#frame" or a file); characters without one, or
// whose picture cannot be made, are skipped without a gap.
#include <map>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace rdv {

class NumberImage : public engine::Node {
public:
    using GlyphMap = std::map<char, std::string>;

    explicit NumberImage(GlyphMap glyphs);
    static std::shared_ptr<NumberImage> create(GlyphMap glyphs) { return std::make_shared<NumberImage>(std::move(glyphs)); }

    // Lays the text out from x = 0, each glyph anchored at its left middle, `spacing` between
    // neighbours. The node's size becomes the glyphs' width by the last glyph's height; a text with
    // no drawable glyph leaves the size as it was.
    NumberImage& setNumber(const std::string& text, float spacing = 0);
    NumberImage& setNumber(long long number, float spacing = 0);

    const GlyphMap& getGlyphs() const { return glyphs_; }

private:
    GlyphMap glyphs_;
};

using NumberImagePtr = std::shared_ptr<NumberImage>;

}  // namespace rdv
