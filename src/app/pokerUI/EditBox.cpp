/*
 * Wraps the engine's edit box in a node: the constructor turns the options into a configured inner
 * box, puts the optional backgrounds below it and passes the end of editing on to the callback.
 * The inner box's listener captures this widget without owning it, so the destructor has to remove
 * it. The text is kept in the inner box alone.
 */
#include "app/pokerUI/EditBox.h"

#include <algorithm>

namespace rdv {

namespace {

// The fallback is used only when no colour is given at all. A colour with R -5 and G 300 and no B
// becomes (0, 255, 255), with full alpha.
engine::Color4B toColor(const std::optional<EditBoxColor>& c, engine::Color4B absent) {
    if (!c) return absent;
    auto part = [](const std::optional<int>& v) { return static_cast<uint8_t>(std::clamp(v.value_or(255), 0, 255)); };
    return {part(c->R), part(c->G), part(c->B), 255};
}

}  // namespace

EditBox::EditBox(EditBoxOptions options) : callback_(std::move(options.callback)) {
    float fontSize = options.fontSize.value_or(DEFAULT_FONT_SIZE);
    // With a text size of 30 and no sizes given, the box is 190 by 46.
    engine::Size boxSize{options.size ? options.size->width : DEFAULT_WIDTH, fontSize + HEIGHT_PADDING};
    if (options.contentSize) boxSize = *options.contentSize;

    box_ = engine::EditBox::create(boxSize);
    box_->setAnchorPoint({0, 0.5f});
    box_->setPosition(0, 0);
    box_->setFontSize(fontSize);
    box_->setFontColor(toColor(options.fontColor, {255, 255, 255, 255}));
    box_->setPlaceholderFontColor(toColor(options.holderColor, {0, 0, 0, 255}));
    box_->setPlaceHolder(options.placeHolder.value_or(""));
    box_->setMaxLength(options.maxLength.value_or(DEFAULT_MAX_LENGTH));
    if (options.inputFlag) box_->setInputFlag(*options.inputFlag);
    if (options.inputMode) box_->setInputMode(*options.inputMode);
    box_->setEventListener([this](engine::EditBox*, engine::EditBox::EventType type) {
        if (type != engine::EditBox::EventType::ENDED || !callback_) return;
        // The call runs on a copy, so replacing or destroying callback_ meanwhile does not destroy
        // the function that is running.
        auto callback = callback_;
        callback(1, *this);
    });

    engine::Vec2 offset = options.imageOffset.value_or(engine::Vec2{0, 0});
    if (options.image) {
        background_ = engine::Sprite::create(*options.image);
        background_->setPosition(offset);
        // The order -1 keeps the background beneath the box, which is added last with the default
        // order.
        addChild(background_, -1);
    }
    if (options.scale9Image) {
        scale9Background_ = engine::Scale9Sprite::create(*options.scale9Image);
        if (options.scale9ImageSize) scale9Background_->setPreferredSize(*options.scale9ImageSize);
        scale9Background_->setPosition(offset);
        addChild(scale9Background_, -1);
    }
    addChild(box_);
}

EditBox::~EditBox() {
    // Whoever still holds the inner box must not reach this widget through its listener.
    if (box_) box_->setEventListener(nullptr);
}

std::string EditBox::getText() const { return box_ ? box_->getText() : ""; }

EditBox& EditBox::setText(const std::optional<std::string>& text) {
    // No text clears the box, the same as an empty string.
    if (box_) box_->setText(text.value_or(""));
    return *this;
}

}  // namespace rdv
