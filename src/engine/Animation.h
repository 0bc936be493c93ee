#pragma once
// Frame animations: a list of sheet frames shown in turn on a sprite, cached by name.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Actions.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation {
public:
    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames, float delayPerUnit, unsigned loops = 1);
    // Frames named prefix + number + suffix for each number from `first` to `last` (both included),
    // taken from the loaded sheets; numbers without a frame are skipped.
    static std::shared_ptr<Animation> createWithNumberedFrames(const std::string& prefix, int first, int last,
                                                               const std::string& suffix, float delayPerUnit,
                                                               unsigned loops = 1);
    const std::vector<SpriteFramePtr>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delay_ * frames_.size(); }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

using AnimationPtr = std::shared_ptr<Animation>;

class AnimationCache {
public:
    void addAnimation(const AnimationPtr& a, const std::string& name) { byName_[name] = a; }
    AnimationPtr getAnimation(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    void removeAnimation(const std::string& name) { byName_.erase(name); }
    void removeAll() { byName_.clear(); }

private:
    std::unordered_map<std::string, AnimationPtr> byName_;
};

// Plays an animation on a sprite target.
class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(const AnimationPtr& animation);
    explicit Animate(const AnimationPtr& a);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

private:
    AnimationPtr animation_;
    SpriteFramePtr original_;
    int lastIndex_ = -1;
};

}  // namespace engine
