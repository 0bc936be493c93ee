/*
 * Builds the elements that RichText lays out: each factory starts from the fields shared by all
 * types and adds those its own type uses, leaving the rest at their defaults.
 */
#include "engine/ui/RichElement.h"

namespace engine {

namespace {
RichElement base(RichElement::Type type, int tag, Color3B color, uint8_t opacity) {
    RichElement e;
    e.type = type;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    return e;
}
}  // namespace

RichElement RichElement::makeText(int tag, Color3B color, uint8_t opacity, std::string text, std::string fontName,
                                  float fontSize) {
    RichElement e = base(Type::TEXT, tag, color, opacity);
    e.text = std::move(text);
    e.fontName = std::move(fontName);
    e.fontSize = fontSize;
    return e;
}

// The sizes are stored unchecked; RichText's makeImage reads zero or less as the picture's own
// size.
RichElement RichElement::makeImage(int tag, Color3B color, uint8_t opacity, std::string image, float width,
                                   float height) {
    RichElement e = base(Type::IMAGE, tag, color, opacity);
    e.image = std::move(image);
    e.width = width;
    e.height = height;
    return e;
}

// The element shares ownership of the node. A null node is accepted and takes no place in the
// layout.
RichElement RichElement::makeCustomNode(int tag, Color3B color, uint8_t opacity, std::shared_ptr<Node> node) {
    RichElement e = base(Type::CUSTOM, tag, color, opacity);
    e.node = std::move(node);
    return e;
}

// The layout only starts a new row for this type and does not read its tag, colour or opacity.
RichElement RichElement::makeNewLine(int tag, Color3B color, uint8_t opacity) {
    return base(Type::NEWLINE, tag, color, opacity);
}

}  // namespace engine
