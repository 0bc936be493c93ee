/*
 * Keeps a label's text and style, and turns changes to them into a content size and a new content
 * version. Setters that can affect layout go through relayout, which asks the shared measurer for
 * a size; colour, shadow and outline changes only raise the version and mark the node for
 * redrawing. Drawing itself is handed to the renderer.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

namespace {
// One slot serves all labels. As a function-local static it is filled on first use, so it works
// whatever order static objects are built in.
std::shared_ptr<TextMeasurer>& measurerSlot() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<EstimatingTextMeasurer>();
    return m;
}
}  // namespace

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Size EstimatingTextMeasurer::measure(const std::string& utf8, const TextStyle& style) {
    float charW = style.fontSize * 0.5f;
    float lineH = style.fontSize * 1.25f;
    float maxW = 0;
    int lines = 0;
    size_t start = 0;
    // The piece after the last newline is counted too, so an empty text or a trailing newline
    // still adds one line of height.
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string line = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        float w = utf8Length(line) * charW;
        if (style.dimensions.width > 0 && w > style.dimensions.width) {
            int wraps = static_cast<int>(std::ceil(w / style.dimensions.width));
            lines += wraps;
            maxW = std::max(maxW, style.dimensions.width);
        } else {
            lines += 1;
            maxW = std::max(maxW, w);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {std::ceil(maxW), std::ceil(lines * lineH)};
}

void Label::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    // Null brings the estimate back, so the slot is not left empty. Existing labels keep their old
    // size until their next relayout.
    measurerSlot() = measurer ? std::move(measurer) : std::make_shared<EstimatingTextMeasurer>();
}

TextMeasurer& Label::getTextMeasurer() { return *measurerSlot(); }

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->style_.fontName = fontName;
    l->style_.fontSize = fontSize;
    l->style_.dimensions = dimensions;
    l->style_.hAlign = h;
    l->style_.vAlign = v;
    // The fields are set directly above, so the text is measured once here instead of once per
    // setter.
    l->relayout();
    return l;
}

void Label::relayout() {
    // Raised even if the measured size stays the same: "ab" and "cd" may be equally large but need
    // different rasters.
    ++version_;
    Size measured = getTextMeasurer().measure(text_, style_);
    Size s = measured;
    if (style_.dimensions.width > 0) s.width = style_.dimensions.width;
    if (style_.dimensions.height > 0) s.height = style_.dimensions.height;
    setContentSize(s);
    // setContentSize returns early for an equal size, so the redraw is requested separately.
    markVisualDirty();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    if (name == style_.fontName) return;
    style_.fontName = name;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    style_.hAlign = h;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    style_.vAlign = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    style_.dimensions = {width, height};
    relayout();
}

void Label::setTextColor(const Color4B& c) {
    if (c == textColor_) return;
    textColor_ = c;
    // Colour does not change the measured size, so there is no relayout, but the raster is out of
    // date.
    ++version_;
    markVisualDirty();
}

void Label::enableShadow(const Color4B& color, Size offset, int) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    ++version_;
    markVisualDirty();
}

void Label::disableShadow() {
    shadow_ = false;
    ++version_;
    markVisualDirty();
}

void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = size;
    ++version_;
    markVisualDirty();
}

void Label::disableOutline() {
    // Size 0 stands for no outline; the colour is kept.
    outlineSize_ = 0;
    ++version_;
    markVisualDirty();
}

void Label::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    if (!text_.empty()) r.drawLabel(*this, world, state);
}

}  // namespace engine
