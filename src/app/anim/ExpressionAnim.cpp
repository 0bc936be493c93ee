/*
 * Puts a looping face sprite over a seat for a fixed time through play_(), while play() does
 * nothing.
 */
#include "app/anim/ExpressionAnim.h"

#include "app/anim/ExpressionConfig.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace rdv {

void ExpressionAnim::play(std::optional<engine::Vec2>, int) {}

void ExpressionAnim::play_(std::optional<engine::Vec2> pos, int expressionId, const engine::AnimationPtr& animation) {
    const ExpressionEntry* entry = ExpressionConfig::getConfig(expressionId);
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (!pos || !entry || !animation || !scene) return;
    auto face = engine::Sprite::create();
    face->setPosition(pos->x + entry->adjustX, pos->y + entry->adjustY + RAISE);
    scene->addChild(face);
    // The loop does not finish by itself, so the removal runs beside it as a second action; placed
    // after the loop in one sequence, it would not be reached.
    face->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    face->runAction(engine::Sequence::create({engine::DelayTime::create(SHOW_TIME), engine::RemoveSelf::create()}));
}

}  // namespace rdv
