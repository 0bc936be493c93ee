#include "app/pokerUI/NumberImage.h"

#include "engine/Sprite.h"

namespace rdv {

NumberImage::NumberImage(GlyphMap glyphs) : glyphs_(std::move(glyphs)) {}

NumberImage& NumberImage::setNumber(const std::string& text, float spacing) {
    removeAllChildren();
    float x = 0;
    for (char c : text) {
        auto it = glyphs_.find(c);
        if (it == glyphs_.end() || it->second.empty()) continue;
        auto glyph = engine::Sprite::create(it->second);
        // A picture that cannot be made leaves no box in the amount: the character is skipped.
        if (glyph->isPlaceholder()) continue;
        glyph->setAnchorPoint({0, 0.5f});
        glyph->setPosition(x, 0);
        addChild(glyph);
        engine::Size size = glyph->getContentSize();
        x += size.width + spacing;
        setContentSize({x - spacing, size.height});
    }
    return *this;
}

NumberImage& NumberImage::setNumber(long long number, float spacing) {
    return setNumber(std::to_string(number), spacing);
}

}  // namespace rdv
