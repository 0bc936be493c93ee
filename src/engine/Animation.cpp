/*
 * Builds lists of sprite frames and plays them on a sprite. Animate is an interval action whose
 * length covers all loops, so the fraction given to update determines both the loop and the frame.
 * It remembers the sprite's frame at the start so that stop can put it back when the animation
 * asks for that.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delayPerUnit, unsigned loops) {
    auto a = std::make_shared<Animation>();
    for (auto& f : frames)
        if (f) a->frames_.push_back(f);
    a->delay_ = delayPerUnit;
    // Zero loops would give Animate no length, so at least one is kept.
    a->loops_ = std::max(1u, loops);
    return a;
}

std::shared_ptr<Animation> Animation::createWithNumberedFrames(const std::string& prefix, int first, int last,
                                                               const std::string& suffix, float delayPerUnit,
                                                               unsigned loops) {
    std::vector<SpriteFramePtr> frames;
    auto& cache = Director::getInstance()->getSpriteFrameCache();
    for (int i = first; i <= last; ++i) {
        if (auto f = cache.getSpriteFrameByName(prefix + std::to_string(i) + suffix)) frames.push_back(f);
    }
    return create(std::move(frames), delayPerUnit, loops);
}

std::shared_ptr<Animate> Animate::create(const AnimationPtr& animation) { return std::make_shared<Animate>(animation); }

Animate::Animate(const AnimationPtr& a)
    : ActionInterval(a ? a->getDuration() * a->getLoops() : 0), animation_(a) {}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No frame has this key, so the first update always sets one.
    lastIndex_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(t)) original_ = s->getSpriteFrame();
}

void Animate::stop() {
    if (animation_ && animation_->getRestoreOriginalFrame() && original_) {
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    const size_t n = frames.size();
    float loops = static_cast<float>(animation_->getLoops());
    float inLoop = t * loops;
    float frac = inLoop - static_cast<float>(static_cast<int>(inLoop));
    // At the very end the fraction would wrap to 0 and show the first frame again; this holds the
    // last one.
    if (t >= 1) frac = 1;
    size_t index = std::min(n - 1, static_cast<size_t>(frac * n));
    // Numbers frames across loops. With 4 frames and 2 loops, t 0.5 gives loop 1, index 0 and key
    // 4. An unchanged key skips setting the same frame again.
    int key = static_cast<int>(static_cast<int>(inLoop) * n + index);
    if (key == lastIndex_) return;
    lastIndex_ = key;
    sprite->setSpriteFrame(frames[index]);
}

}  // namespace engine
