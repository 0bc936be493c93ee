/*
 * Slides a picture panel in from the left and back out. onShowPopUp puts the panel out of sight
 * before starting the slide in, and onRemovePopup slides it out and runs the remove callback only
 * at the end. Both directions go through slideTo.
 */
#include "app/module/redorevroom/popup/CardTypePopup.h"

#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

namespace {
float screenMiddle() { return engine::Director::getInstance()->getWinSize().height / 2; }
}  // namespace

CardTypePopup::CardTypePopup(const std::string& content) : Panel({WIDTH, HEIGHT}, std::string(BG)) {
    setName("CardTypePopup");
    content_ = engine::Sprite::create(content);
    content_->setName("content");
    addChild(content_);
}

// At rest the centre is at x = 15 + 223 = 238; hidden it is at -223, so the right edge just
// touches the screen's left edge.
engine::Vec2 CardTypePopup::restingPlace() { return {REST_MARGIN + WIDTH / 2, screenMiddle()}; }
engine::Vec2 CardTypePopup::hiddenPlace() { return {-WIDTH / 2, screenMiddle()}; }

void CardTypePopup::show() {
    // The closing strips are laid around the resting place, where the panel ends up; the slide
    // in onShowPopUp takes it there from out of sight.
    showPanel_({.modal = false, .animated = false, .at = restingPlace()});
}

void CardTypePopup::onShowPopUp() {
    setPosition(hiddenPlace());
    slideTo(restingPlace(), nullptr);
}

bool CardTypePopup::onRemovePopup(const RemoveFunc& removeFunc) {
    slideTo(hiddenPlace(), removeFunc);
    return true;
}

void CardTypePopup::onClearPopup() { stopAllActions(); }

void CardTypePopup::slideTo(engine::Vec2 place, RemoveFunc then) {
    // A close during the opening slide would otherwise leave two moves pulling at the same
    // position.
    stopAllActions();
    auto slide = engine::EaseOut::create(engine::MoveTo::create(SLIDE_TIME, place), SLIDE_EASE_RATE);
    if (!then) {
        runAction(slide);
        return;
    }
    runAction(engine::Sequence::create({slide, engine::CallFunc::create(std::move(then))}));
}

}  // namespace rdv
