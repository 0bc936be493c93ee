#pragma once
// Skeletal animations from a skeleton file and its texture-atlas file. Two naming forms are in use:
// "name_ske.json" with "name_tex.json", and "prefix.json" with "prefix.atlas". The armature form is
// posed and drawn: bones with their setup transforms, slots showing atlas regions, and bone timelines
// (translate, rotate, scale) interpolated linearly between key frames. Everything is kept in the
// node's space (y up, angles counter-clockwise in degrees) whatever the file's own convention. Data
// the runtime cannot draw (the other form, a missing page picture, no drawable slot) is drawn as a
// placeholder of the skeleton's size titled with the animation's name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

// A bone's transform relative to its parent.
struct BoneTransform {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;

    AffineTransform toAffine() const;
};

struct SkeletonBone {
    std::string name;
    int parent = -1;  // index into bones, always lower than the bone's own
    BoneTransform setup;
};

// A slot shows one atlas region centred on its bone (moved by the display's own transform).
struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string region;  // empty when the display is not a picture the runtime knows
    BoneTransform display;
};

// One key of a timeline: at `time` seconds the values are (x, y); rotate keys use x only.
struct SkeletonKey {
    float time = 0;
    float x = 0, y = 0;
};

// Offsets from a bone's setup pose: translations added, rotations added, scales multiplied.
struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey> translate, rotate, scale;
};

struct SkeletonData {
    std::string skeletonFile, atlasFile;  // as asked for
    std::string armatureName;
    Size size;                            // the armature's box
    Vec2 origin;                          // the box's lower left relative to the skeleton's origin
    std::vector<std::string> animations;  // in file order
    std::map<std::string, float> durations;  // seconds
    std::string atlasImage;               // the page picture the atlas names
    std::string atlasPage;                // that picture's path, relative to the atlas's folder resolved

    // What the runtime poses and draws; empty for data it can only show as a placeholder.
    std::vector<SkeletonBone> bones;       // parents first
    std::vector<SkeletonSlot> slots;       // in drawing order
    std::map<std::string, Rect> regions;   // atlas regions in page pixels, y down from the top-left
    std::map<std::string, std::vector<SkeletonBoneTimeline>> timelines;  // by animation
    bool drawable = false;                 // every slot shows a region the atlas has
    int boneIndex(const std::string& name) const;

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

    // Each bone's world transform in the node's space at the current time, in bone order.
    std::vector<AffineTransform> pose() const;
    // One bone's transform relative to its parent at the current time; the setup pose when no
    // animation plays. False when the skeleton has no such bone.
    bool boneTransform(const std::string& bone, BoneTransform& out) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    BoneTransform localAt(size_t bone) const;

    std::shared_ptr<SkeletonData> data_;
    std::string current_;
    bool loop_ = true;
    float time_ = 0;
};

using SkeletonAnimationPtr = std::shared_ptr<SkeletonAnimation>;

}  // namespace engine
