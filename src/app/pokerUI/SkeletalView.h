#pragma once
// A holder that plays one looping animation of a skeletal-animation file pair: named by a path
// prefix (prefix + ".json" for the skeleton and prefix + ".atlas" for its texture atlas), or by the
// name of a pair in the shared animation folder ("name_ske.json" with "name_tex.json").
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
    // The same for the pair `name` of ANIM_FOLDER.
    SkeletalView& playNamed(const std::string& name, const std::string& animation);
    static constexpr const char* ANIM_FOLDER = "resource/anim/";

    const engine::SkeletonAnimationPtr& getSkeleton() const { return skeleton_; }

private:
    SkeletalView& playPair(const std::string& skeletonFile, const std::string& atlasFile, const std::string& animation);

    engine::SkeletonAnimationPtr skeleton_;
    Logger logger_{"SkeletalView"};
};

using SkeletalViewPtr = std::shared_ptr<SkeletalView>;

}  // namespace rdv
