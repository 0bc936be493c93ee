/*
 * Builds the dial once in the constructor and afterwards changes only the number, through a
 * repeating call in pool_ that runs tick() until it returns false. Pointer, hub and number are
 * children of the circle, so their positions are in the circle's own coordinates.
 */
#include "app/anim/CountDownAnim.h"

#include "app/common/Res.h"
#include "core/util/Printf.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

namespace {

NumberImage::GlyphMap digitGlyphs() {
    NumberImage::GlyphMap map;
    for (int d = 0; d <= 9; ++d) map[static_cast<char>('0' + d)] = sprintf("#dice_result_add_%d.png", d);
    return map;
}

}  // namespace

CountDownAnim::CountDownAnim(int count) : count_(count) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    circle_ = engine::Sprite::create(std::string(ResTable::count_down_circle_big));
    circle_->setPosition(win.width / 2, win.height / 2 + 76);
    addChild(circle_);

    engine::Size big = circle_->getContentSize();
    engine::Vec2 centre{big.width / 2, big.height / 2};
    pointer_ = engine::Sprite::create(std::string(ResTable::count_down_circle_pointer));
    pointer_->setPosition(centre + engine::Vec2{0, 5});
    circle_->addChild(pointer_);
    // Added after the pointer, so it is drawn over it.
    auto hub = engine::Sprite::create(std::string(ResTable::count_down_circle_small));
    hub->setPosition(pointer_->getPosition());
    circle_->addChild(hub);

    number_ = NumberImage::create(digitGlyphs());
    number_->setNumber(count_);
    number_->setAnchorPoint({0.5f, 0.5f});
    number_->setPosition(centre + engine::Vec2{1, 26});
    circle_->addChild(number_);

    // One turn and one rest take 0.7 + 0.3 = 1 s, which keeps the pointer in step with the count.
    pointer_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::RotateBy::create(POINTER_TURN_TIME, 180)),
         engine::DelayTime::create(POINTER_REST_TIME)})));
    pool_.loopCall([this](SchedulerPool&, int) { return tick(); }, 1);
}

// From a count of 2 the ticks show 1, then 0; the third makes it -1, removes the dial and ends the
// loop.
bool CountDownAnim::tick() {
    --count_;
    if (count_ >= 0) {
        number_->setNumber(count_);
        return true;
    }
    // May be the last hold on this node: nothing of it is touched after.
    removeFromParent();
    return false;
}

}  // namespace rdv
