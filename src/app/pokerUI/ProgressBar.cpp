/*
 * Resizes a nine-slice fill over a fixed background; the constructor works out the widest fill,
 * and setValue takes a share of it.
 */
#include "app/pokerUI/ProgressBar.h"

#include <algorithm>

namespace rdv {

// A 200 by 20 background with a fill 14 high leaves margins of 3, so the fill is at most 194 wide.
ProgressBar::ProgressBar(const std::string& background, const std::string& fill, ProgressBarSizes sizes)
    : sizes_(sizes), maxFillWidth_(sizes.bgWidth - (sizes.bgHeight - sizes.fillHeight)) {
    bg_ = engine::Scale9Sprite::create(background);
    bg_->setContentSize({sizes.bgWidth, sizes.bgHeight});
    bg_->setAnchorPoint({0, 0.5f});
    bg_->setPosition(0, 0);
    addChild(bg_);
    fill_ = engine::Scale9Sprite::create(fill);
    fill_->setContentSize({sizes.fillWidth, sizes.fillHeight});
    fill_->setAnchorPoint({0, 0.5f});
    fill_->setPosition((sizes.bgHeight - sizes.fillHeight) / 2, 0);
    addChild(fill_);
}

ProgressBar& ProgressBar::setValue(double v) {
    value_ = std::clamp(v, 0.0, 1.0);
    fill_->setVisible(value_ > 0);
    // With fillWidth 14 and a maximum of 194, values up to about 0.072 show 14, and 0.5 shows 97.
    if (value_ <= sizes_.fillWidth / maxFillWidth_) {
        fill_->setContentSize({sizes_.fillWidth, sizes_.fillHeight});
    } else {
        fill_->setContentSize({static_cast<float>(maxFillWidth_ * value_), sizes_.fillHeight});
    }
    return *this;
}

}  // namespace rdv
