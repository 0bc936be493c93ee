#pragma once
// A chat bubble: a nine-slice background with one line (or a box) of text, pointing left or right
// from the speaker's seat. The default layout fits the text to 300 pixels through the native layer;
// two further layouts take the background and colour from the caller.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

class ChatBubbleAnim : public engine::Node {
public:
    static constexpr const char* LEFT_BACKGROUND = "image/commonroom/chat_bubble_left.png";
    static constexpr const char* RIGHT_BACKGROUND = "image/commonroom/chat_bubble_right.png";
    static constexpr engine::Color3B TEXT_COLOR{68, 70, 127};
    static constexpr int FIT_WIDTH = 300;
    static constexpr float TEXT_SIZE = 24;
    static constexpr float SMALL_TEXT_SIZE = 22;
    static constexpr float WRAP_WIDTH = 270;
    static constexpr float WIDE_BUBBLE_WIDTH = 320;

    // The default layout.
    ChatBubbleAnim(const std::string& text, int direction);
    static std::shared_ptr<ChatBubbleAnim> create(const std::string& text, int direction) {
        return std::make_shared<ChatBubbleAnim>(text, direction);
    }

    // Takes the bubble out of any parent, places it at (x, y) and adds it to `parent`.
    void show(const engine::NodePtr& parent, float x, float y);

    // The default layout with the caller's background and colour, the text at size 22 and not fitted.
    void initCommonChat(const std::string& text, int direction, const std::string& background,
                        const engine::Color3B& color);
    // A bubble 320 wide with a separate arrow, the text at size 22 wrapped in a box of 270.
    void initChat2(const std::string& text, int direction, const std::string& background, const std::string& arrow,
                   const engine::Color3B& color);

    const engine::Scale9SpritePtr& getBackground() const { return bg_; }
    const engine::LabelPtr& getLabel() const { return label_; }
    const engine::SpritePtr& getArrow() const { return arrow_; }

private:
    void clear();
    // One line of text in a background 50 wider and 54 high, beside the seat.
    void layoutLine(const std::string& text, int direction, const std::string& background,
                    const engine::Color3B& color, float textSize, float textY, float backgroundY);

    engine::Scale9SpritePtr bg_;
    engine::LabelPtr label_;
    engine::SpritePtr arrow_;
};

using ChatBubbleAnimPtr = std::shared_ptr<ChatBubbleAnim>;

}  // namespace rdv
