#include "app/pokerUI/SkeletalView.h"

namespace rdv {

SkeletalView& SkeletalView::play(const std::string& pathPrefix, const std::string& animation) {
    auto made = engine::SkeletonAnimation::create(pathPrefix + ".json", pathPrefix + ".atlas");
    if (!made) {
        logger_.warn("skeleton not loaded:", pathPrefix, made.error);
        return *this;
    }
    if (skeleton_) skeleton_->removeFromParent();
    skeleton_ = made.value;
    skeleton_->setPosition(0, 0);
    addChild(skeleton_);
    if (!skeleton_->setAnimation(animation, true)) logger_.warn("no animation", animation, "in", pathPrefix);
    return *this;
}

}  // namespace rdv
