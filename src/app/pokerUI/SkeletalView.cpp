/*
 * Builds a pair of file paths from a prefix or a name; both ways end in playPair, which loads the
 * skeleton, puts it in place of the current one and loops the animation.
 */
#include "app/pokerUI/SkeletalView.h"

namespace rdv {

SkeletalView& SkeletalView::play(const std::string& pathPrefix, const std::string& animation) {
    return playPair(pathPrefix + ".json", pathPrefix + ".atlas", animation);
}

SkeletalView& SkeletalView::playNamed(const std::string& name, const std::string& animation) {
    const std::string prefix = std::string(ANIM_FOLDER) + name;
    return playPair(prefix + "_ske.json", prefix + "_tex.json", animation);
}

SkeletalView& SkeletalView::playPair(const std::string& skeletonFile, const std::string& atlasFile,
                                     const std::string& animation) {
    auto made = engine::SkeletonAnimation::create(skeletonFile, atlasFile);
    if (!made) {
        logger_.warn("skeleton not loaded:", skeletonFile, made.error);
        return *this;
    }
    // The old skeleton goes only after the new one has loaded, so a failed load leaves the
    // previous animation showing.
    if (skeleton_) skeleton_->removeFromParent();
    skeleton_ = made.value;
    skeleton_->setPosition(0, 0);
    addChild(skeleton_);
    if (!skeleton_->setAnimation(animation, true)) logger_.warn("no animation", animation, "in", skeletonFile);
    return *this;
}

}  // namespace rdv
