/*
 * Places a corner panel and animates its background on opening and closing. Both animations first
 * stop the running one, so a close in mid-opening starts from the scale and opacity reached so
 * far.
 */
#include "app/module/redorevroom/popup/CornerPanelMotion.h"

#include <cmath>

#include "core/util/CoreHelpers.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

engine::Vec2 CornerPanelMotion::topLeft(const Panel& panel) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    return {panel.width() / 2, screen.height - panel.height() / 2};
}

void CornerPanelMotion::show(Panel& panel) {
    panel.showPanel_({.modal = false, .animated = false, .at = topLeft(panel)});
}

void CornerPanelMotion::playIn(engine::Node& background) {
    background.stopAllActions();
    // Lets the fade reach what lies on the background, not just the background itself.
    CoreHelpers::setAllCascadeOpacityEnabled(background.shared_from_this());
    background.setScale(SMALL_SCALE);
    // Opacity is a whole byte, so 216.75 is rounded to 217.
    background.setOpacity(static_cast<uint8_t>(std::lround(START_OPACITY)));
    background.runAction(engine::Spawn::create(
        {engine::FadeTo::create(FADE_TIME, 255), engine::ScaleTo::create(GROW_TIME, 1)}));
}

// Stopping the background's actions before the end also drops `done`, which is the last step of
// the sequence.
void CornerPanelMotion::playOut(engine::Node& background, std::function<void()> done) {
    background.stopAllActions();
    background.runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(FADE_TIME), engine::ScaleTo::create(FADE_TIME, SMALL_SCALE)}),
         engine::CallFunc::create(std::move(done))}));
}

}  // namespace rdv
