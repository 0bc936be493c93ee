/*
 * Plays the room's effects on nodes of the animation layer, except the bubbles, which hang on the
 * scene root. The banner set and the heart are built once by createNodes and reused, so each new
 * showing first stops what the last one left running; the other effects make fresh sprites per
 * call. The banner is driven by timers of the room's pool, whose ids are collected so that hideWin
 * can cancel them together, while the rest runs on action sequences. The constructor must load the
 * sheets before createNodes takes pictures from them, and `ctx` must be set by then.
 */
#include "app/module/redorevroom/RoomAnimManager.h"

#include <memory>

#include "app/Qz.h"
#include "core/util/SchedulerPool.h"
#include "app/anim/AnimManager.h"
#include "app/manager/SoundManager.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PokerCard.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

using engine::Vec2;

// Above every layer of the room scene, below the change-table mask.
constexpr int BUBBLE_Z = 100;
// The room for both sides together: the text is centred, so a stretched bubble keeps 10 on the
// left and 10 on the right.
constexpr float BUBBLE_PADDING = 20;
// Also the divisor of the frame time in hiloHeart, so one run of the frames takes one second
// whatever their number.
constexpr int HEART_FRAMES = 15;
constexpr int SHINE_FRAMES = 8;
constexpr float SHINE_FRAME_TIME = 0.1f;


engine::Vec2 screenCentre() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return {size.width / 2, size.height / 2};
}


}  // namespace

// The win frame and the heart use frames of these sheets, so they are loaded on construction;
// dispose releases the same list.
RoomAnimManager::RoomAnimManager() { RoomSheets::load(SHEETS); }

void RoomAnimManager::createNodes() {
    // The duel panel is a member that has no context of its own until this line, so playVsAnim may
    // be called only after createNodes.
    ctx->exportTo(duel_);
    auto& layer = ctx->layers.animNode;

    youWin = engine::Sprite::create(RedorevRes::PokDeng_youwin);
    youWin->setName("youWin");
    youWin->setPosition(0, 36);
    youWin->setScale(BANNER_SCALE);
    youWin->setVisible(false);
    layer->addChild(youWin);

    winFrame = engine::Sprite::create("#pok_win_01.png");
    winFrame->setName("winFrame");
    winFrame->setPosition(0, 36);
    winFrame->setVisible(false);
    layer->addChild(winFrame);

    winLight = engine::Sprite::create(RedorevRes::PokDeng_win_light);
    winLight->setName("winLight");
    winLight->setPosition(78, 62);
    winLight->setVisible(false);
    layer->addChild(winLight);

    const std::array<Vec2, 4> places{Vec2{-143, 69}, Vec2{143, 89}, Vec2{89, 3}, Vec2{0, 25}};
    // The first three are the win particles, which start one after another; the fourth uses the
    // common particles and starts when the banner has shrunk.
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        emitters[i] = engine::ParticleSystem::create(i < 3 ? WIN_PARTICLES : COMMON_PARTICLES);
        emitters[i]->setName("emitter" + std::to_string(i + 1));
        emitters[i]->setPosition(places[i]);
        // Stopped as well as hidden, so that nothing is emitted until showYouWin calls
        // resetSystem.
        emitters[i]->stopSystem();
        emitters[i]->setVisible(false);
        layer->addChild(emitters[i]);
    }

    hiloHeartNode = engine::Sprite::create("#hilo_heart_1.png");
    hiloHeartNode->setName("hiloHeartNode");
    hiloHeartNode->setPosition(63, RoomViewPosition::TOP_EDGE - 65);
    hiloHeartNode->setVisible(false);
    layer->addChild(hiloHeartNode);
}

void RoomAnimManager::dispose() {
    // Only forgets the ids. The pool belongs to the controller, which cancels its timers when the
    // room closes.
    bannerTimers_.clear();
    RoomSheets::release(SHEETS);
}

// ---------------------------------------------------------------- the you-win banner

void RoomAnimManager::clearBannerTimers() {
    auto& pool = *ctx->timers;
    // The list also holds ids of timers that have already fired, since none is removed singly; it
    // is emptied as a whole here.
    for (int id : bannerTimers_) pool.clear(id);
    bannerTimers_.clear();
}

// Starts the banner from the beginning, even if one is still up. Counted from the call, the banner
// shrinks until 0.3 s, when the fourth emitter starts; the shine begins at 0.8 s and hideWin runs
// at 4.8 s. The other emitters start at 0.1, 0.5 and 0.9 s.
void RoomAnimManager::showYouWin() {
    // The whole banner set is made together in createNodes, so this one pointer stands for all of
    // it.
    if (!youWin) return;
    clearBannerTimers();
    youWin->stopAllActions();
    youWin->setScale(BANNER_SCALE);
    youWin->setVisible(true);
    // The back easing carries the scale a little below 1 before it settles there.
    youWin->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(BANNER_SHRINK_TIME, 1)));

    auto& pool = *ctx->timers;
    bannerTimers_.push_back(pool.delayCall(
        [this](SchedulerPool& p) {
            emitters[3]->setVisible(true);
            emitters[3]->resetSystem();
            // The inner timers exist only once the outer one has fired, so their ids are added
            // from inside it; otherwise clearBannerTimers would miss them and an old hide could
            // cut a new banner short.
            bannerTimers_.push_back(p.delayCall(
                [this](SchedulerPool&) {
                    // A banner hidden before its shine's turn keeps it hidden.
                    if (youWin->isVisible()) {
                        winFrame->stopAllActions();
                        winFrame->setVisible(true);
                        // The leading zero is part of the prefix, giving pok_win_01 to pok_win_08;
                        // this naming holds only up to frame 9.
                        auto shine = engine::Animation::createWithNumberedFrames("pok_win_0", 1, SHINE_FRAMES, ".png",
                                                                                 SHINE_FRAME_TIME);
                        winFrame->runAction(
                            engine::Sequence::create({engine::Animate::create(shine), engine::Hide::create()}));
                    }
                },
                SHINE_DELAY));
            bannerTimers_.push_back(p.delayCall([this](SchedulerPool&) { hideWin(); }, HIDE_DELAY));
        },
        BANNER_SHRINK_TIME));
    const std::array<float, 3> particleStarts{0.1f, 0.5f, 0.9f};
    for (std::size_t i = 0; i < particleStarts.size(); ++i)
        bannerTimers_.push_back(pool.delayCall(
            [this, i](SchedulerPool&) {
                emitters[i]->setVisible(true);
                emitters[i]->resetSystem();
            },
            particleStarts[i]));

    winLight->stopAllActions();
    // Starts transparent, so the first fade-in after the half-second wait comes from nothing. One
    // cycle lasts 0.5 + 0.5 + 0.5 + 0.4 = 1.9 s and repeats until hideWin or the next banner stops
    // it.
    winLight->setOpacity(0);
    winLight->setVisible(true);
    winLight->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f),
                                  engine::FadeOut::create(0.5f), engine::DelayTime::create(0.4f)})));

    if (qz().SoundManager) qz().SoundManager->playSound(AudioTable::VICTORY);
}

// Ends the banner at any stage, whether its own timer or a caller asks. The timers go first, so
// that no later step can show a part again after it has been hidden here.
void RoomAnimManager::hideWin() {
    if (!youWin) return;
    clearBannerTimers();
    youWin->stopAllActions();
    youWin->setVisible(false);
    youWin->setScale(BANNER_SCALE);
    winFrame->stopAllActions();
    winFrame->setVisible(false);
    winLight->stopAllActions();
    winLight->setVisible(false);
    for (auto& emitter : emitters) {
        emitter->stopSystem();
        emitter->setVisible(false);
    }
}

// ---------------------------------------------------------------- flights

void RoomAnimManager::playFoldCardAnim(int fixSeatId, std::optional<Vec2>, int cardNum) {
    // A spot outside the table, such as -1 for a player with no seat, shows nothing.
    if (fixSeatId < 0 || fixSeatId >= static_cast<int>(RoomViewPosition::DeliverCardPosition.size())) return;
    const Vec2 from = RoomViewPosition::DeliverCardPosition[static_cast<std::size_t>(fixSeatId)];
    // Spot 1 sits at the right edge: its cards lie leftwards.
    const float direction = fixSeatId == 1 ? -1.f : 1.f;
    const Vec2 dealer{0, RoomViewPosition::TOP_EDGE - FOLD_TARGET_BELOW_TOP};
    for (int i = 1; i <= cardNum; ++i) {
        auto back = engine::Sprite::create(RedorevRes::cardback);
        back->setName("foldCard");
        // The backs start 10 apart and each takes 0.01 s longer than the one before. Three cards
        // at spot 1 start at x, x - 10 and x - 20 and land after 0.31, 0.32 and 0.33 s, which
        // keeps them fanned out in flight.
        back->setPosition(from.x + direction * static_cast<float>(i - 1) * 10, from.y);
        ctx->layers.animNode->addChild(back);
        const float time = 0.3f + 0.01f * static_cast<float>(i);
        back->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(time, dealer), engine::FadeTo::create(time, 127)}),
             engine::RemoveSelf::create()}));
    }
}

void RoomAnimManager::playSendChipAnimation(Vec2 fromPos, Vec2 toPos, long long chips, std::function<void()> arrived) {
    auto chip = engine::Sprite::create(MoneyUtil::isGoldGame() ? "#roomchip_gold.png" : "#roomchip_chip.png");
    chip->setName("tipChip");
    chip->setPosition(fromPos);
    auto amount = engine::Label::create(MoneyUtil::splitMoney(MoneyUtil::formatGold(chips)), "", 19);
    amount->setTextColor({252, 222, 152, 255});
    amount->setAnchorPoint({0.5f, 1});
    // Hangs centred under the chip: the anchor is the label's top middle, placed 12 below the
    // chip's lower edge. As a child of the chip it flies along.
    amount->setPosition(chip->getContentSize().width / 2, -12);
    chip->addChild(amount);
    ctx->layers.animNode->addChild(chip);
    // The chip owns the action and the action owns the callback, so a strong pointer in there
    // would make a cycle that keeps the chip alive.
    std::weak_ptr<engine::Sprite> weak = chip;
    chip->runAction(engine::Sequence::create(
        {engine::EaseExponentialInOut::create(engine::MoveTo::create(TIP_FLIGHT_TIME, toPos)),
         engine::CallFunc::create([this, weak, arrived = std::move(arrived)] {
             if (auto c = weak.lock()) c->removeFromParent();
             hiloHeart();
             if (ctx->roomManager) ctx->roomManager->bank_head_anim();
             if (arrived) arrived();
         })}));
}

void RoomAnimManager::hiloHeart() {
    if (!hiloHeartNode) return;
    // A second tip within the half-second wait drops the first one's pending heart and starts the
    // wait anew.
    hiloHeartNode->stopAllActions();
    // The node is visible but fully transparent during the wait; the callback makes it opaque just
    // before the frames play.
    hiloHeartNode->setOpacity(0);
    hiloHeartNode->setVisible(true);
    hiloHeartNode->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
             hiloHeartNode->setOpacity(255);
             auto frames = engine::Animation::createWithNumberedFrames("hilo_heart_", 1, HEART_FRAMES, ".png",
                                                                       1.0f / HEART_FRAMES);
             if (qz().AnimManager) qz().AnimManager->playBankerHeartAnim(hiloHeartNode, frames);
         })}));
}

void RoomAnimManager::playAddFriendAnim(Vec2 fromPos, Vec2 toPos) {
    auto mailer = engine::Sprite::create(std::string(ResTable::mailer));
    mailer->setName("mailer");
    mailer->setPosition(fromPos);
    ctx->layers.animNode->addChild(mailer);
    // The letter is only placed here; its flight is left to the shared AnimManager.
    if (qz().AnimManager) qz().AnimManager->mailerAnim(mailer, toPos);
}

// ---------------------------------------------------------------- bubbles and arrows

void RoomAnimManager::playOperMsg(const std::string& bgRes, std::optional<Vec2> pos, const std::string& text) {
    if (!pos) return;
    // Used twice when the text is too wide: the first label belongs to the plain bubble that gets
    // thrown away, so the stretched one needs its own.
    auto label = [&](engine::Node& on) {
        auto l = engine::Label::create(text, "", 18);
        l->setName("operMsgText");
        l->setPosition(on.getContentSize().width / 2, on.getContentSize().height / 2 + 4);
        on.addChild(l);
        return l;
    };
    engine::NodePtr bubble = engine::Sprite::create(bgRes);
    const float imageWidth = bubble->getContentSize().width;
    const float textWidth = label(*bubble)->getContentSize().width;
    // For an image 100 wide, a text of 80 just fits in it, while one of 90 gives a bubble 110
    // wide.
    if (textWidth + BUBBLE_PADDING > imageWidth) {
        // Only the middle column stretches, so the tail and the rounded ends keep their shape.
        auto wide = engine::Scale9Sprite::create(bgRes, engine::Rect{imageWidth / 2, 21, 1, 1});
        wide->setPreferredSize({textWidth + BUBBLE_PADDING, BUBBLE_HEIGHT});
        bubble = wide;
        // Must follow setPreferredSize, because the label is centred from the node's current size.
        label(*bubble);
    }
    bubble->setName("operMsg");
    // `pos` is relative to the screen centre, like the layers, but the bubble hangs on the root,
    // so the centre has to be added.
    bubble->setPosition(screenCentre() + *pos);
    ctx->layers.root->addChild(bubble, BUBBLE_Z);
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(BUBBLE_TIME), engine::RemoveSelf::create()}));
}

void RoomAnimManager::playSeatMove(Vec2 pos) {
    // One arrow: the side of the point it stands on as a unit vector, and the flips that let two
    // pictures serve four directions.
    struct Arrow {
        const char* picture;
        Vec2 dir;
        bool flipX, flipY;
    };
    const std::array<Arrow, 4> arrows{Arrow{RedorevRes::seat_move_anim1, {-1, 0}, true, false},
                                      Arrow{RedorevRes::seat_move_anim1, {1, 0}, false, false},
                                      Arrow{RedorevRes::seat_move_anim, {0, 1}, false, false},
                                      Arrow{RedorevRes::seat_move_anim, {0, -1}, false, true}};
    for (const auto& a : arrows) {
        auto arrow = engine::Sprite::create(a.picture);
        arrow->setName("seatMoveArrow");
        arrow->setFlippedX(a.flipX);
        arrow->setFlippedY(a.flipY);
        // Starts 95 out from the point and moves 20 inwards. The left arrow goes from pos.x - 95
        // to pos.x - 75, and the minus sign in the step turns each direction towards the point.
        const Vec2 start = pos + a.dir * SEAT_MOVE_REACH;
        const Vec2 step = a.dir * -SEAT_MOVE_STEP;
        arrow->setPosition(start);
        ctx->layers.animNode->addChild(arrow);
        // Two inward strokes with a gap of 0.2 s, 1.2 s in all. Hide comes before Place so that
        // the jump back to the start is not seen.
        arrow->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, step), engine::Hide::create(), engine::Place::create(start),
             engine::DelayTime::create(0.2f), engine::Show::create(), engine::MoveBy::create(0.5f, step),
             engine::RemoveSelf::create()}));
    }
}

// ---------------------------------------------------------------- the duel panel

void RoomAnimManager::playVsAnim(const Json& mUser, const Json& oppoUser, long long winUid) {
    duel_.play(mUser, oppoUser, winUid);
}

}  // namespace rdv
