/*
 * Wraps an engine progress timer of the bar type. The constructor turns the direction into a
 * midpoint and a change rate once, and setProgress afterwards only changes the percentage.
 */
#include "app/pokerUI/Progress.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace rdv {

namespace {
// `midpoint` is the spot in the picture, 0 to 1 on each axis, that the bar grows from; a `rate` of
// 0 keeps that axis at full size.
struct Growth {
    engine::Vec2 midpoint, rate;
};

Growth growthOf(int direction) {
    switch (direction) {
        case Progress::RIGHT_TO_LEFT: return {{1, 0.5f}, {1, 0}};
        case Progress::TOP_TO_BOTTOM: return {{0.5f, 1}, {0, 1}};
        case Progress::BOTTOM_TO_TOP: return {{0.5f, 0}, {0, 1}};
        case Progress::CIRCUL: return {{0.5f, 1}, {1, 1}};
        // LEFT_TO_RIGHT and unlisted numbers both end here.
        default: return {{0, 0.5f}, {1, 0}};
    }
}
}  // namespace

Progress::Progress(const std::string& fill, int direction) {
    timer_ = engine::ProgressTimer::create(engine::Sprite::create(fill));
    timer_->setType(engine::ProgressTimer::Type::BAR);
    Growth g = growthOf(direction);
    timer_->setMidpoint(g.midpoint);
    timer_->setBarChangeRate(g.rate);
    timer_->setPercentage(100);
    timer_->setPosition(0, 0);
    addChild(timer_);
}

void Progress::setProgress(float percent) { timer_->setPercentage(std::clamp(percent, 0.f, 100.f)); }

Progress& Progress::opacity(uint8_t value) {
    timer_->setOpacity(value);
    return *this;
}

}  // namespace rdv
