#pragma once
// A rich text of text runs, pictures and line breaks, built from an element markup read by the
// engine's tag parser:
//
//   <t c="#6cec5e" s="24" id="copy">Copy</t> <i s="#icon.png" w="30" h="30" id="gift"></i> <br/>
//
// `t` is a text run (f: font file or system font name, default "0_UIPic/gamefont.TTF"; s: size,
// default 24; c: "#rgb" or "#rrggbb", white when absent and black when malformed; id: touchable and
// underlined); `i` a picture (s: a file, or "#name" for a sheet frame; w, h: the shown size; id:
// touchable); `br` a line break. Only top-level elements count, in document order; the text between
// them (the spaces and line breaks callers write around the markup) is ignored, and so are elements
// of other names. Markup that does not read as well formed (a missing end tag, a stray "<") also
// shows its top-level text that is more than blanks, as plain white runs, so that nothing the
// server filled in disappears.
//
// The node is itself the engine's rich text: one custom-node element per markup element, laid out
// left to right without wrapping, `br` starting a new line. A tap on a touchable element calls
// callback(id, content): the run's text, or the picture's name without its "#".
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/ui/RichText.h"

namespace rdv {

class RichTextEx : public engine::RichText {
public:
    using Callback = std::function<void(const std::string& id, const std::string& content)>;

    static constexpr const char* DEFAULT_FONT = "0_UIPic/gamefont.TTF";
    static constexpr float DEFAULT_SIZE = 24;
    // Sizes and picture sides beyond these are taken as these.
    static constexpr float MAX_FONT_SIZE = 512;
    static constexpr float MAX_IMAGE_SIDE = 4096;
    // The name of the transparent widget that takes a touchable element's touches.
    static constexpr const char* TOUCH_AREA_NAME = "RichTextEx.touch";

    explicit RichTextEx(const std::string& markup, Callback callback = {});
    static std::shared_ptr<RichTextEx> create(const std::string& markup, Callback callback = {}) {
        return std::make_shared<RichTextEx>(markup, std::move(callback));
    }

    // The content size of the last touchable element made; 0 when there is none.
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

    // "#rgb" (each digit doubled) or "#rrggbb"; anything else is black.
    static engine::Color3B parseColor(const std::string& value);

private:
    void addText(const std::string& content, const std::string& font, float size, engine::Color3B color,
                 const std::string* id);
    void addImage(const std::string& source, float width, float height, const std::string* id);
    void makeTouchable(const std::shared_ptr<engine::Node>& node, const std::string& id, const std::string& content);

    // Shared with the elements' touch areas, which may outlive a callback that drops the text.
    std::shared_ptr<Callback> callback_;
    float width_ = 0;
    float height_ = 0;
};

using RichTextExPtr = std::shared_ptr<RichTextEx>;

}  // namespace rdv
