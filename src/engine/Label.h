#pragma once
// A text label: text, font, size, colour, alignment, an optional wrap box, shadow and outline. Its
// content size is the measured text (or the wrap box). Measuring goes through a text measurer that
// the renderer installs (real font metrics); without one a fixed estimate stands in.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontName;
    float fontSize = 24;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    Size dimensions;  // 0 width: no wrapping; 0 height: as tall as the text
    bool operator==(const TextStyle&) const = default;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size the text takes in the style, wrapped at dimensions.width when that is above 0.
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
};

// Counts code points: half the font size per character, 1.25 font sizes per line.
class EstimatingTextMeasurer : public TextMeasurer {
public:
    Size measure(const std::string& utf8, const TextStyle& style) override;
};

class Label : public Node {
public:
    Label();
    static std::shared_ptr<Label> create(const std::string& text = "", const std::string& fontName = "",
                                         float fontSize = 24, const Size& dimensions = {},
                                         TextHAlignment h = TextHAlignment::LEFT,
                                         TextVAlignment v = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return style_.dimensions; }
    void setTextColor(const Color4B& c);
    const Color4B& getTextColor() const { return textColor_; }
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, Size offset = {2, -2}, int blur = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    Size getShadowOffset() const { return shadowOffset_; }
    void enableOutline(const Color4B& color, int size);
    void disableOutline();
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    const TextStyle& getStyle() const { return style_; }

    // Raised whenever what the text looks like changes, so a renderer knows when to rasterise again.
    uint64_t getContentVersion() const { return version_; }

    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

    // The renderer's raster of this text (an uploaded texture); dropped with the label.
    mutable std::shared_ptr<void> rendererData;

    static void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    static TextMeasurer& getTextMeasurer();

private:
    void relayout();

    std::string text_;
    TextStyle style_;
    Color4B textColor_{255, 255, 255, 255};
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_{2, -2};
    int outlineSize_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    uint64_t version_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

// Number of code points in a UTF-8 text (bytes that are not continuation bytes).
size_t utf8Length(const std::string& s);

}  // namespace engine
