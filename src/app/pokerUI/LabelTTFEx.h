#pragma once
// A label node that can be underlined, slanted and emboldened; the rich text draws its text runs
// with it. The node holds one label centred in it: the node is as large as the label and anchored
// at its centre. The font is a font file when one of that path exists, else a system font of that
// name (a font of another platform falls back to the machine's own family).
#include <memory>
#include <string>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace rdv {

class LabelTTFEx : public engine::Node {
public:
    // The engine's default label font and size.
    static constexpr float DEFAULT_SIZE = 24;
    // Underline thickness as a share of the label's height, the italic slant and widening, and
    // the bold shadow's offset.
    static constexpr float UNDERLINE_SHARE = 1.f / 18;
    static constexpr float ITALIC_SKEW = 12;
    static constexpr float ITALIC_WIDEN = 1.02f;
    static constexpr float BOLD_OFFSET = 0.9f;

    explicit LabelTTFEx(const std::string& text, const std::string& font = "", float size = DEFAULT_SIZE,
                        engine::Color3B color = engine::Color3B::WHITE());
    static std::shared_ptr<LabelTTFEx> create(const std::string& text, const std::string& font = "",
                                              float size = DEFAULT_SIZE,
                                              engine::Color3B color = engine::Color3B::WHITE()) {
        return std::make_shared<LabelTTFEx>(text, font, size, color);
    }

    // A line as thick as the label's height / 18 along the bottom edge, in the text colour. A
    // second call on an underlined node changes nothing.
    LabelTTFEx& enableUnderLine();
    // Leans the label 12 degrees to the right and widens the node by 2 %.
    LabelTTFEx& enableItalics();
    // A shadow in the text colour, offset (0.9, 0), without blur.
    LabelTTFEx& enableBold();

    const engine::Color3B& getTextColor() const { return color_; }
    const std::shared_ptr<engine::Label>& getLabel() const { return label_; }
    // The underline, or null before enableUnderLine.
    const std::shared_ptr<engine::DrawNode>& getLine() const { return line_; }

private:
    engine::Color3B color_;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::DrawNode> line_;
};

using LabelTTFExPtr = std::shared_ptr<LabelTTFEx>;

}  // namespace rdv
