/*
 * A two-half switch with a sliding knob. Tap areas on the halves lead to toggle, which animates
 * the knob, updates checked_, swaps the halves' drawing order after a delay and calls the new
 * state's callback. setChecked reaches the same end state at once and calls nothing. Both stop any
 * motion under way first, so a late swap from an earlier toggle cannot undo the newer state.
 */
#include "app/pokerUI/SlidingButton.h"

#include "app/common/Res.h"
#include "engine/Actions.h"

namespace rdv {

namespace {
// The tags let stopMotion end just these two actions: the move runs on the knob, the swap on this
// node.
constexpr int KNOB_MOVE_TAG = 0x51DE;
constexpr int SWAP_TAG = 0x5A9;
constexpr int KNOB_Z = 2;
}  // namespace

SlidingButton::SlidingButton(SlidingButtonOptions options)
    : options_(std::move(options)),
      knobOn_(options_.btnImgOn.value_or(std::string(ResTable::menu_check_btn))),
      knobOff_(options_.btnImgOff.value_or(std::string(ResTable::menu_check_btn))) {
    onHalf_ = engine::Sprite::create(options_.onImg.value_or(std::string(ResTable::menu_check_on)));
    offHalf_ = engine::Sprite::create(options_.offImg.value_or(std::string(ResTable::menu_check_off)));
    float onW = onHalf_->getContentSize().width, offW = offHalf_->getContentSize().width;
    // The halves meet at the node's origin, on to the left and off to the right. A positive
    // imgOffsetX pushes them over each other, and then the z-order decides which one shows in the
    // overlap.
    onHalf_->setPosition(-onW / 2 + options_.imgOffsetX, 0);
    offHalf_->setPosition(offW / 2 - options_.imgOffsetX, 0);
    addChild(onHalf_, 1);
    addChild(offHalf_, 0);
    onButton_ = addTouchArea(onHalf_, true);
    offButton_ = addTouchArea(offHalf_, false);

    knob_ = engine::Sprite::create(knobOn_);
    knob_->setPosition(knobPlace(true));
    addChild(knob_, KNOB_Z);
    setContentSize({onW + offW, knob_->getContentSize().height});
}

UIButtonPtr SlidingButton::addTouchArea(const engine::SpritePtr& half, bool onHalf) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    // When on, the knob sits over the off half, so a tap on the on half (onHalf and checked_ both
    // true) switches to off.
    o.callback = [this, onHalf](UIButton&) {
        // Only the half that the knob leaves free switches.
        if (onHalf == checked_) toggle(!checked_);
    };
    auto area = UIButton::create(std::move(o));
    area->setScale9Enabled(true);
    engine::Size size = half->getContentSize();
    area->setContentSize(size);
    area->setPosition(size.width / 2, size.height / 2);
    half->addChild(area);
    return area;
}

// With both halves 60 wide and btnOffsetX 5, the knob stands at x = 25 when on and -25 when off.
engine::Vec2 SlidingButton::knobPlace(bool state) const {
    float onW = onHalf_->getContentSize().width, offW = offHalf_->getContentSize().width;
    return state ? engine::Vec2{offW / 2 - options_.btnOffsetX, options_.btnOffsetY}
                 : engine::Vec2{-onW / 2 + options_.btnOffsetX, options_.btnOffsetY};
}

void SlidingButton::putStateHalfOnTop(bool state) {
    onHalf_->setLocalZOrder(state ? 1 : 0);
    offHalf_->setLocalZOrder(state ? 0 : 1);
}

void SlidingButton::stopMotion() {
    knob_->stopAllActionsByTag(KNOB_MOVE_TAG);
    stopAllActionsByTag(SWAP_TAG);
}

// Unlike setChecked, this does not return early for the current state: it runs the motion and the
// callback again.
void SlidingButton::toggle(bool state) {
    stopMotion();
    auto move = engine::MoveTo::create(KNOB_MOVE_TIME, knobPlace(state));
    move->setTag(KNOB_MOVE_TAG);
    knob_->runAction(move);
    knob_->setImage(state ? knobOn_ : knobOff_);
    // Set before the slide ends, so a tap during the motion is judged by the new state.
    checked_ = state;
    auto swap = engine::Sequence::create({engine::DelayTime::create(SWAP_DELAY),
                                          engine::CallFunc::create([this, state] { putStateHalfOnTop(state); })});
    swap->setTag(SWAP_TAG);
    runAction(swap);
    // Copied so that the callback may replace its own member while running.
    Callback callback = state ? onCallback_ : offCallback_;
    if (callback) callback();
}

void SlidingButton::setChecked(bool state) {
    // Returning before stopMotion lets a toggle already heading for this state finish its slide.
    if (state == checked_) return;
    stopMotion();
    knob_->setPosition(knobPlace(state));
    knob_->setImage(state ? knobOn_ : knobOff_);
    putStateHalfOnTop(state);
    checked_ = state;
}

}  // namespace rdv
