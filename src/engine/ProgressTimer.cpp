/*
 * Holds the settings for showing part of a sprite and marks the node for redraw when they are set;
 * the cutting itself is left to the renderer, which draw calls with this node.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<ProgressTimer> ProgressTimer::create(const std::shared_ptr<Sprite>& sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(const std::shared_ptr<Sprite>& s) {
    sprite_ = s;
    // A null sprite leaves the earlier content size in place.
    if (s) setContentSize(s->getContentSize());
    markVisualDirty();
}

void ProgressTimer::setType(Type t) {
    type_ = t;
    markVisualDirty();
}

void ProgressTimer::setPercentage(float p) {
    p = std::clamp(p, 0.f, 100.f);
    // Compared after clamping, so going from 100 to 120 causes no redraw.
    if (p == percentage_) return;
    percentage_ = p;
    markVisualDirty();
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
    markVisualDirty();
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    barChangeRate_ = r;
    markVisualDirty();
}

void ProgressTimer::setReverseDirection(bool r) {
    reverse_ = r;
    markVisualDirty();
}

void ProgressTimer::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    // At 0 percent nothing would show, so the renderer is not called.
    if (sprite_ && percentage_ > 0) r.drawProgressTimer(*this, world, state);
}

}  // namespace engine
