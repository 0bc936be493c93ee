#pragma once
// One element of a rich text: a run of text in a font, size and colour; a picture (a file or
// "#frame") shown at its own size or at a given one; a node of the caller's; or a line break.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

struct RichElement {
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };

    Type type = Type::TEXT;
    int tag = 0;
    Color3B color;
    uint8_t opacity = 255;
    std::string text;      // TEXT
    std::string fontName;  // TEXT
    float fontSize = 24;   // TEXT
    std::string image;     // IMAGE
    float width = 0;       // IMAGE: 0 keeps the picture's own width
    float height = 0;      // IMAGE: 0 keeps the picture's own height
    std::shared_ptr<Node> node;  // CUSTOM

    static RichElement makeText(int tag, Color3B color, uint8_t opacity, std::string text, std::string fontName,
                                float fontSize);
    static RichElement makeImage(int tag, Color3B color, uint8_t opacity, std::string image, float width = 0,
                                 float height = 0);
    static RichElement makeCustomNode(int tag, Color3B color, uint8_t opacity, std::shared_ptr<Node> node);
    static RichElement makeNewLine(int tag, Color3B color, uint8_t opacity);
};

}  // namespace engine
