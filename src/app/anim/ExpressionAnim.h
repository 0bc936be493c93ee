#pragma once
// The face expressions shown over a seat. The shared player shows none: `play` returns at once.
// `play_` is the showing itself, for a caller that brings its own frame animation.
#include <optional>

#include "engine/Animation.h"
#include "engine/Geometry.h"

namespace rdv {

class ExpressionAnim {
public:
    static constexpr float SHOW_TIME = 3;
    static constexpr float RAISE = 32;

    // Shows nothing, changes nothing and calls nothing back.
    void play(std::optional<engine::Vec2> pos, int expressionId);
    // A sprite at pos + the entry's offset (32 higher) on the running scene repeats the animation
    // until it is removed 3 s later. Nothing without a position, an entry or a running scene.
    void play_(std::optional<engine::Vec2> pos, int expressionId, const engine::AnimationPtr& animation);
};

}  // namespace rdv
