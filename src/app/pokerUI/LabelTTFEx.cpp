#include "app/pokerUI/LabelTTFEx.h"

namespace rdv {

LabelTTFEx::LabelTTFEx(const std::string& text, const std::string& font, float size, engine::Color3B color)
    : color_(color) {
    // The font library takes a font file when the path names one and maps any other name to the
    // machine's family, so the name goes to the label as it is.
    label_ = engine::Label::create(text, font, size);
    label_->setTextColor(engine::Color4B(color_, 255));
    label_->setAnchorPoint({0.5f, 0.5f});
    engine::Size s = label_->getContentSize();
    setContentSize(s);
    setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_);
}

LabelTTFEx& LabelTTFEx::enableUnderLine() {
    if (line_) return *this;
    engine::Size s = getContentSize();
    float thickness = label_->getContentSize().height * UNDERLINE_SHARE;
    line_ = engine::DrawNode::create();
    // A line centred half its thickness above the bottom edge: the band from 0 to the thickness.
    line_->drawSolidRect({0, 0}, {s.width, thickness}, engine::Color4F(engine::Color4B(color_, 255)));
    addChild(line_);
    return *this;
}

LabelTTFEx& LabelTTFEx::enableItalics() {
    label_->setSkewX(ITALIC_SKEW);
    engine::Size s = getContentSize();
    s.width *= ITALIC_WIDEN;
    setContentSize(s);
    label_->setPosition(s.width / 2, s.height / 2);
    return *this;
}

LabelTTFEx& LabelTTFEx::enableBold() {
    label_->enableShadow(engine::Color4B(color_, 255), {BOLD_OFFSET, 0}, 0);
    return *this;
}

}  // namespace rdv
