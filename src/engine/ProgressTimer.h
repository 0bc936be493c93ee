#pragma once
// Shows a part of a sprite: a bar growing along an axis, or a radial sweep from 12 o'clock.
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static std::shared_ptr<ProgressTimer> create(const std::shared_ptr<Sprite>& sprite);
    void setType(Type t);
    Type getType() const { return type_; }
    // 0..100
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Where the bar starts or the sweep turns around, in 0..1 of the sprite.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Which axes a bar grows along: (1,0) horizontal, (0,1) vertical.
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool r);
    bool isReverseDirection() const { return reverse_; }
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }
    void setSprite(const std::shared_ptr<Sprite>& s);

    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

}  // namespace engine
