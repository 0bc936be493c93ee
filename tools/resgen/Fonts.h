#pragma once
// Text drawn into pictures with the system's TrueType fonts. A text is drawn with the first font
// that has every one of its characters; with no usable font at all, texts are left out and the
// pictures keep their shapes.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Canvas.h"
#include "Color.h"

typedef struct _TTF_Font TTF_Font;

namespace resgen {

class Fonts {
public:
    struct Style {
        bool bold = false;
        std::optional<Color> outline;  // a dark rim keeps light text readable on any background
        // true: the text's own ink fills the box (a single sign); false: letters and digits share
        // one height, so "1", "8" and "." of one set line up on a common baseline.
        bool fitInk = false;
        float fill = 0.86f;  // the part of the box the text may take
    };

    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool available() const { return !regular_.empty(); }
    // A picture of `width` x `height` with the text centred in it; transparent when no font has
    // the text's characters.
    Canvas render(const std::string& text, const Color& color, int width, int height, const Style& style);

private:
    std::string fontFor(const std::string& text, bool bold);
    TTF_Font* open(const std::string& file, int size, int outline);
    Canvas draw(const std::string& file, int size, const std::string& text, const Color& color,
                const std::optional<Color>& outline, int outlinePx);

    bool ready_ = false;
    std::vector<std::string> regular_;
    std::vector<std::string> bold_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace resgen
