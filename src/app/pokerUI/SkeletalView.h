#pragma once
// A holder that plays one looping animation of a skeletal-animation file pair named by a path
// prefix: prefix + ".json" for the skeleton and prefix + ".atlas" for its texture atlas.
#include <memory>
#include <string>

#include "core/util/Logger.h"
#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"

namespace rdv {

class SkeletalView : public engine::Node {
public:
    static std::shared_ptr<SkeletalView> create() { return std::make_shared<SkeletalView>(); }

    // Adds the animation at (0, 0) and loops `animation` on its first track. A pair that is missing
    // or malformed, or an animation the skeleton lacks, is logged and shows nothing.
    SkeletalView& play(const std::string& pathPrefix, const std::string& animation);

    const engine::SkeletonAnimationPtr& getSkeleton() const { return skeleton_; }

private:
    engine::SkeletonAnimationPtr skeleton_;
    Logger logger_{"SkeletalView"};
};

using SkeletalViewPtr = std::shared_ptr<SkeletalView>;

}  // namespace rdv
