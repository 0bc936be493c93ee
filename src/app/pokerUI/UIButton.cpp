/*
 * Builds a button from one set of options and turns the engine's touch events into the option
 * callbacks. The constructor loads the pictures, adds the caption and registers onTouch, which
 * keeps the time of the press and of the last release and from them picks a long press, a tap or
 * nothing. Shrinking and growing back both go through targetScaleTo. The caption methods do
 * nothing on a button made without text.
 */
#include "app/pokerUI/UIButton.h"

#include "app/common/Audio.h"
#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "engine/Actions.h"
#include "core/util/CoreHelpers.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {
// Tags the press animation so that a release restarts it rather than racing the press.
constexpr int SCALE_ACTION_TAG = 0x5CA1E;
constexpr int CAPTION_Z = 1;

double now() { return CoreHelpers::getTime(); }
}  // namespace

UIButton::UIButton(UIButtonOptions options)
    : options_(std::move(options)), scale_(options_.scale), isNeedAnim_(options_.isNeedAnim), sound_(options_.sound) {
    if (options_.normal.empty()) throw engine::Error("UIButton needs a normal picture");
    // Must precede the caption, which is centred on getContentSize() when options_.size is absent.
    loadTextures(options_.normal, options_.press.value_or(options_.normal), options_.disable.value_or(options_.normal));
    setScale(scale_);
    if (options_.text) {
        label_ = engine::Label::create(*options_.text, "", options_.textSize);
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setTextColor(engine::Color4B(options_.textColor.value_or(engine::Color3B::WHITE()), 255));
        if (options_.align) label_->setHorizontalAlignment(*options_.align);
        engine::Size box = options_.size.value_or(getContentSize());
        label_->setPosition(box.width / 2 + options_.offset.x, box.height / 2 + options_.offset.y);
        addChild(label_, CAPTION_Z);
        fitCaption();
    }
    addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) { onTouch(type); });
}

// Only buttons with popModel are held back; those from createCaptioned leave it off and so still
// answer inside a popup. Without a PopupManager no touch is ignored.
bool UIButton::ignoresTouches() const {
    if (!options_.popModel) return false;
    const auto& popups = qz().PopupManager;
    return popups && popups->holdsScene();
}

void UIButton::onTouch(engine::Widget::TouchEventType type) {
    using T = engine::Widget::TouchEventType;
    if (ignoresTouches()) return;
    // A callback may drop the last owner of this button (a popup closing itself).
    auto self = shared_from_this();
    switch (type) {
        case T::BEGAN:
            pressTime_ = now();
            if (sound_ == 0) {
                if (const auto& sounds = qz().SoundManager) sounds->playSound(AudioTable::Effects.CLICK_BUTTON);
            }
            // Relative to the button's own scale: at 0.8 it shrinks to 0.95 * 0.8 = 0.76.
            if (!options_.noAnim) targetScaleTo(*this, PRESS_SCALE * scale_);
            if (options_.precallback) options_.precallback();
            break;
        case T::MOVED:
            if (options_.moveCallback) options_.moveCallback();
            break;
        case T::ENDED: {
            targetScaleTo(*this, scale_);
            double t = now();
            // Pressed at 10.0 s and released at 12.0 s, this is a long press, and the double-tap
            // guard is not asked. Without a longcallback the same release is judged as a tap.
            if (options_.longcallback && t - pressTime_ >= LONG_PRESS_TIME) {
                auto fn = options_.longcallback;
                fn(*this);
            } else if (t - lastReleaseTime_ >= DOUBLE_TAP_GUARD && options_.callback) {
                // Runs from a copy, because the handler may call setParam, which replaces
                // options_.callback while it is still executing.
                auto fn = options_.callback;
                fn(*this);
            }
            // Every release counts for the double-tap guard, also one that called nothing.
            lastReleaseTime_ = t;
            break;
        }
        // lastReleaseTime_ stays as it was, so a tap straight after a lost touch is not held back
        // by the guard.
        case T::ENDED_OUTSIDE:
        case T::CANCELED:
            if (options_.releaseCallback) options_.releaseCallback();
            targetScaleTo(*this, scale_);
            break;
    }
}

void UIButton::targetScaleTo(engine::Node& node, float scale) {
    if (isNeedAnim_ != 0) return;
    node.stopActionByTag(SCALE_ACTION_TAG);
    auto action = engine::ScaleTo::create(SCALE_TIME, scale);
    action->setTag(SCALE_ACTION_TAG);
    node.runAction(action);
}

// Acts like a release at this moment: a tap ending less than 0.1 s later calls nothing.
void UIButton::setLastClickTime() { lastReleaseTime_ = now(); }

void UIButton::setButtonLabelString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    fitCaption();
}

void UIButton::fitCaption() {
    if (!label_ || !options_.fitMargin) return;
    const float room = options_.size.value_or(getContentSize()).width - 2 * *options_.fitMargin;
    const float width = label_->getContentSize().width;
    // With a width of 200 and a margin of 10 the room is 180: a caption 240 wide gets 0.75, one
    // 120 wide stays at 1. Margins that leave no room also give 1, so the scale is never zero or
    // negative.
    label_->setScale(width > room && room > 0 ? room / width : 1);
}

UIButton& UIButton::enableShadow(const engine::Color4B& color, engine::Size offset) {
    if (label_) label_->enableShadow(color, offset);
    return *this;
}

UIButton& UIButton::setDimensions(float width, float height) {
    if (label_) label_->setDimensions(width, height);
    return *this;
}

void UIButton::updateImage(const std::string& path) { loadTextures(path, path, path); }

// Both branches load from options_, so a picture set by updateImage is lost. Enabling does not
// bring back a caption that disabling replaced; callers set it again.
UIButton& UIButton::setButtonEnabled(bool state) {
    if (state) {
        if (label_ && options_.textColor) label_->setTextColor(engine::Color4B(*options_.textColor, 255));
        loadTextures(options_.normal, options_.press.value_or(options_.normal),
                     options_.disable.value_or(options_.normal));
    } else {
        if (label_) {
            if (options_.textDisableColor) label_->setTextColor(engine::Color4B(*options_.textDisableColor, 255));
            // Callers rely on this: a disabled button shows its own caption again.
            label_->setString(options_.text.value_or(""));
            fitCaption();
        }
        // value_or returns a temporary; the const reference keeps it alive until the block ends.
        const std::string& off = options_.disable.value_or(options_.normal);
        loadTextures(off, off, off);
    }
    setEnabled(state);
    return *this;
}

}  // namespace rdv
