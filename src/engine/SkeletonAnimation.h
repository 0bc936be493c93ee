#pragma once
// Skeletal animations from a skeleton file and its texture-atlas file. Two naming forms are in use:
// "name_ske.json" with "name_tex.json", and "prefix.json" with "prefix.atlas". The data are checked
// and their armature size and animation names read; without a skeleton runtime on this machine a
// playing animation is drawn as a placeholder of the skeleton's size titled with the animation's
// name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

struct SkeletonData {
    std::string skeletonFile, atlasFile;  // as asked for
    std::string armatureName;
    Size size;                            // the armature's box
    Vec2 origin;                          // the box's lower left relative to the skeleton's origin
    std::vector<std::string> animations;  // in file order
    std::map<std::string, float> durations;  // seconds
    std::string atlasImage;               // the page picture the atlas names

    bool hasAnimation(const std::string& name) const { return durations.count(name) != 0; }

    // Parses both files; fails with the reason when either is missing or malformed.
    static Result<std::shared_ptr<SkeletonData>> load(const std::string& skeletonFile, const std::string& atlasFile);
    // Parsed pairs by skeleton file, each read once (the start-up preload fills it).
    static Result<std::shared_ptr<SkeletonData>> cached(const std::string& skeletonFile, const std::string& atlasFile);
    static void clearCache();
};

class SkeletonAnimation : public Node {
public:
    // Null with the reason when the pair is missing or malformed.
    static Result<std::shared_ptr<SkeletonAnimation>> create(const std::string& skeletonFile,
                                                             const std::string& atlasFile);
    // Plays one named animation on the first track; false when the skeleton has no such animation.
    bool setAnimation(const std::string& name, bool loop = true);
    const std::string& getCurrentAnimation() const { return current_; }
    bool isLooping() const { return loop_; }
    // Seconds into the current animation (wrapped when looping).
    float getAnimationTime() const { return time_; }
    const SkeletonData& getData() const { return *data_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    std::shared_ptr<SkeletonData> data_;
    std::string current_;
    bool loop_ = true;
    float time_ = 0;
};

using SkeletonAnimationPtr = std::shared_ptr<SkeletonAnimation>;

}  // namespace engine
