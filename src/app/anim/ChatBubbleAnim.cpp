/*
 * Lays out a chat bubble as a small node tree: the background is the bubble's child, and the text
 * and, in one layout, an arrow are children of the background. Text and arrow positions are
 * therefore relative to the background, and the background's to the bubble node. The constructor
 * fits the text and uses the one-line layout; initCommonChat and initChat2 can then replace the
 * whole content, because every layout starts with clear().
 */
#include "app/anim/ChatBubbleAnim.h"

#include <cmath>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"

namespace rdv {

namespace {

constexpr float LINE_BACKGROUND_HEIGHT = 54;
constexpr float LINE_BACKGROUND_PADDING = 50;
// Where the background's centre lies beside the bubble node: the seat's avatar takes the first 52.
constexpr float LINE_BACKGROUND_X = 77;

bool isLeft(int direction) { return direction == qz().Const->DIRECTION_LEFT; }

}  // namespace

ChatBubbleAnim::ChatBubbleAnim(const std::string& text, int direction) {
    // Where the native layer cannot fit a text, it comes back unchanged.
    std::string fitted = qz().Native->getFixedWidthText("", static_cast<int>(TEXT_SIZE), text, FIT_WIDTH);
    layoutLine(fitted, direction, isLeft(direction) ? LEFT_BACKGROUND : RIGHT_BACKGROUND, TEXT_COLOR, TEXT_SIZE,
               LINE_BACKGROUND_HEIGHT / 2, LINE_BACKGROUND_HEIGHT / 2);
}

// The arrow pointer is dropped too, so getArrow() is null after a one-line layout.
void ChatBubbleAnim::clear() {
    removeAllChildren();
    bg_.reset();
    label_.reset();
    arrow_.reset();
}

void ChatBubbleAnim::layoutLine(const std::string& text, int direction, const std::string& background,
                                const engine::Color3B& color, float textSize, float textY, float backgroundY) {
    clear();
    label_ = engine::Label::create(text, "", textSize);
    label_->setTextColor(engine::Color4B(color));
    label_->setAnchorPoint({0.5f, 0.5f});
    float w = label_->getContentSize().width;

    bg_ = engine::Scale9Sprite::create(background);
    bg_->setContentSize({w + LINE_BACKGROUND_PADDING, LINE_BACKGROUND_HEIGHT});
    label_->setPosition(bg_->getContentSize().width / 2, textY);
    bg_->addChild(label_);
    // A bubble pointing up and right has no place of its own yet: its background stays on the node's
    // origin.
    if (isLeft(direction)) {
        // The background is 50 wider than the text, so its left edge stays at 52 whatever the
        // text: a width of 100 gives a centre of 127 and a background of 150, from 52 to 202.
        bg_->setPosition(w / 2 + LINE_BACKGROUND_X, backgroundY);
    } else if (direction == qz().Const->DIRECTION_RIGHT) {
        // Here the right edge is the fixed one, at 102, and longer text extends to the left.
        bg_->setPosition(LINE_BACKGROUND_X - w / 2, backgroundY);
    }
    addChild(bg_);
}

void ChatBubbleAnim::initCommonChat(const std::string& text, int direction, const std::string& background,
                                    const engine::Color3B& color) {
    layoutLine(text, direction, background, color, SMALL_TEXT_SIZE, 28, 32.5f);
}

void ChatBubbleAnim::initChat2(const std::string& text, int direction, const std::string& background,
                               const std::string& arrow, const engine::Color3B& color) {
    clear();
    engine::TextStyle wrapped;
    wrapped.fontSize = SMALL_TEXT_SIZE;
    wrapped.dimensions = {WRAP_WIDTH, 0};
    engine::TextStyle oneLine;
    oneLine.fontSize = SMALL_TEXT_SIZE;
    auto& measurer = engine::Label::getTextMeasurer();
    float lineHeight = measurer.measure("Ag", oneLine).height;
    float textHeight = measurer.measure(text, wrapped).height;
    // The wrapped height over the height of one line, rounded so that small measuring differences
    // do not change the count: 79 over 26 is 3.04, so 3 lines. A measured line height of 0 counts
    // as one line, which avoids dividing by it.
    int lines = lineHeight > 0 ? static_cast<int>(std::lround(textHeight / lineHeight)) : 1;

    float height = 100;
    label_ = engine::Label::create(text, "", SMALL_TEXT_SIZE);
    label_->setTextColor(engine::Color4B(color));
    label_->setAnchorPoint({0.5f, 0.5f});
    if (lines >= 3) {
        height = 130;
        label_->setDimensions(WRAP_WIDTH, 100);
        label_->setPosition(160, 59);
    } else if (lines == 2) {
        height = 130;
        label_->setDimensions(WRAP_WIDTH, 79);
        label_->setPosition(160, 61);
    } else {
        label_->setPosition(160, 51);
    }
    label_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label_->setVerticalAlignment(engine::TextVAlignment::CENTER);

    bg_ = engine::Scale9Sprite::create(background);
    bg_->setContentSize({WIDE_BUBBLE_WIDTH, height});
    bg_->addChild(label_);
    arrow_ = engine::Sprite::create(arrow);
    if (isLeft(direction)) {
        // Half the height plus 5 keeps the lower edge at 5 for both heights: 100 gives a centre of
        // 55, 130 gives 70.
        bg_->setPosition(237, height / 2 + 5);
        arrow_->setFlippedX(true);
        arrow_->setPosition(130, 21);
    } else {
        bg_->setPosition(-83, height / 2 + 5);
        if (direction == qz().Const->DIRECTION_TOP_RIGHT) {
            arrow_->setFlippedY(true);
            arrow_->setPosition(25, height - 10);
        } else {
            arrow_->setPosition(25, 21);
        }
    }
    bg_->addChild(arrow_);
    addChild(bg_);
}

void ChatBubbleAnim::show(const engine::NodePtr& parent, float x, float y) {
    auto self = shared_from_this();  // the old parent may be the last other holder
    // Passing false detaches the bubble without cleanup, so actions running on it survive the
    // move. With a null parent the bubble ends up detached.
    if (getParent()) removeFromParent(false);
    setPosition(x, y);
    if (parent) parent->addChild(self);
}

}  // namespace rdv
