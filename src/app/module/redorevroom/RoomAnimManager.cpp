#include "app/module/redorevroom/RoomAnimManager.h"

#include <memory>

#include "app/Qz.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PlayerAvatar.h"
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
constexpr float BUBBLE_PADDING = 20;
constexpr int HEART_FRAMES = 15;
constexpr int SHINE_FRAMES = 8;
constexpr float SHINE_FRAME_TIME = 0.1f;
constexpr float VS_START = 480;
constexpr float VS_OVERSHOOT = 250;
constexpr float VS_REST = 264;
constexpr float VS_LIFT = 20;
constexpr float VS_CARD_STACK = 36;
constexpr float VS_CARD_GAP = 56;
constexpr float VS_AVATAR_X = 182;
constexpr float VS_AVATAR_SIZE = 126;


engine::Vec2 screenCentre() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return {size.width / 2, size.height / 2};
}

// A user-info record as a packet carries it: an object, or its text.
Json userInfoOf(const Json& user) {
    if (!user.contains("userinfo")) return Json::object();
    const Json& info = user["userinfo"];
    if (info.is_object()) return info;
    if (info.is_string()) {
        Json decoded = json::decode(info.get<std::string>());
        if (decoded.is_object()) return decoded;
    }
    return Json::object();
}

}  // namespace

RoomAnimManager::RoomAnimManager() { RoomSheets::load(SHEETS); }

void RoomAnimManager::createNodes() {
    auto& layer = ctx->scene->nodes.animNode;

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
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        emitters[i] = engine::ParticleSystem::create(i < 3 ? WIN_PARTICLES : COMMON_PARTICLES);
        emitters[i]->setName("emitter" + std::to_string(i + 1));
        emitters[i]->setPosition(places[i]);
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
    bannerTimers_.clear();
    RoomSheets::release(SHEETS);
    qz().SchedulerPool->clearAll();
}

// ---------------------------------------------------------------- the you-win banner

void RoomAnimManager::clearBannerTimers() {
    auto& pool = *qz().SchedulerPool;
    for (int id : bannerTimers_) pool.clear(id);
    bannerTimers_.clear();
}

void RoomAnimManager::showYouWin() {
    if (!youWin) return;
    clearBannerTimers();
    youWin->stopAllActions();
    youWin->setScale(BANNER_SCALE);
    youWin->setVisible(true);
    youWin->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(BANNER_SHRINK_TIME, 1)));

    auto& pool = *qz().SchedulerPool;
    bannerTimers_.push_back(pool.delayCall(
        [this](SchedulerPool& p) {
            emitters[3]->setVisible(true);
            emitters[3]->resetSystem();
            bannerTimers_.push_back(p.delayCall(
                [this](SchedulerPool&) {
                    // A banner hidden before its shine's turn keeps it hidden.
                    if (youWin->isVisible()) {
                        winFrame->stopAllActions();
                        winFrame->setVisible(true);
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
    winLight->setOpacity(0);
    winLight->setVisible(true);
    winLight->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f),
                                  engine::FadeOut::create(0.5f), engine::DelayTime::create(0.4f)})));

    if (qz().SoundManager) qz().SoundManager->playSound(AudioTable::VICTORY);
}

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
    if (fixSeatId < 0 || fixSeatId >= static_cast<int>(RoomViewPosition::DeliverCardPosition.size())) return;
    const Vec2 from = RoomViewPosition::DeliverCardPosition[static_cast<std::size_t>(fixSeatId)];
    // Spot 1 sits at the right edge: its cards lie leftwards.
    const float direction = fixSeatId == 1 ? -1.f : 1.f;
    const Vec2 dealer{0, RoomViewPosition::TOP_EDGE - FOLD_TARGET_BELOW_TOP};
    for (int i = 1; i <= cardNum; ++i) {
        auto back = engine::Sprite::create(RedorevRes::cardback);
        back->setName("foldCard");
        back->setPosition(from.x + direction * static_cast<float>(i - 1) * 10, from.y);
        ctx->scene->nodes.animNode->addChild(back);
        const float time = 0.3f + 0.01f * static_cast<float>(i);
        back->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(time, dealer), engine::FadeTo::create(time, 127)}),
             engine::RemoveSelf::create()}));
    }
}

void RoomAnimManager::playSendChipAnimation(Vec2 fromPos, Vec2 toPos, long long chips, long long uid,
                                            long long tuid) {
    auto chip = engine::Sprite::create(MoneyUtil::isGoldGame() ? "#roomchip_gold.png" : "#roomchip_chip.png");
    chip->setName("tipChip");
    chip->setPosition(fromPos);
    auto amount = engine::Label::create(MoneyUtil::splitMoney(MoneyUtil::formatGold(chips)), "", 19);
    amount->setTextColor({252, 222, 152, 255});
    amount->setAnchorPoint({0.5f, 1});
    amount->setPosition(chip->getContentSize().width / 2, -12);
    chip->addChild(amount);
    ctx->scene->nodes.animNode->addChild(chip);
    std::weak_ptr<engine::Sprite> weak = chip;
    chip->runAction(engine::Sequence::create(
        {engine::EaseExponentialInOut::create(engine::MoveTo::create(TIP_FLIGHT_TIME, toPos)),
         engine::CallFunc::create([this, weak, uid, tuid] {
             if (auto c = weak.lock()) c->removeFromParent();
             hiloHeart();
             if (ctx->roomManager) ctx->roomManager->bank_head_anim();
             if (ctx->seatManager) ctx->seatManager->showProp({{"uid", uid}, {"tuid", tuid}, {"id", 1}});
         })}));
}

void RoomAnimManager::hiloHeart() {
    if (!hiloHeartNode) return;
    hiloHeartNode->stopAllActions();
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
    ctx->scene->nodes.animNode->addChild(mailer);
    if (qz().AnimManager) qz().AnimManager->mailerAnim(mailer, toPos);
}

// ---------------------------------------------------------------- bubbles and arrows

void RoomAnimManager::playOperMsg(const std::string& bgRes, std::optional<Vec2> pos, const std::string& text) {
    if (!pos) return;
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
    if (textWidth + BUBBLE_PADDING > imageWidth) {
        // Only the middle column stretches, so the tail and the rounded ends keep their shape.
        auto wide = engine::Scale9Sprite::create(bgRes, engine::Rect{imageWidth / 2, 21, 1, 1});
        wide->setPreferredSize({textWidth + BUBBLE_PADDING, BUBBLE_HEIGHT});
        bubble = wide;
        label(*bubble);
    }
    bubble->setName("operMsg");
    bubble->setPosition(screenCentre() + *pos);
    ctx->scene->addChild(bubble, BUBBLE_Z);
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(BUBBLE_TIME), engine::RemoveSelf::create()}));
}

void RoomAnimManager::playSeatMove(Vec2 pos) {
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
        const Vec2 start = pos + a.dir * SEAT_MOVE_REACH;
        const Vec2 step = a.dir * -SEAT_MOVE_STEP;
        arrow->setPosition(start);
        ctx->scene->nodes.animNode->addChild(arrow);
        arrow->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, step), engine::Hide::create(), engine::Place::create(start),
             engine::DelayTime::create(0.2f), engine::Show::create(), engine::MoveBy::create(0.5f, step),
             engine::RemoveSelf::create()}));
    }
}

// ---------------------------------------------------------------- the duel panel

void RoomAnimManager::updateVsHeader(const engine::NodePtr& node, const engine::SpritePtr& tex) {
    if (!node) return;
    node->removeAllChildren();
    auto header = HeaderNode::create(tex, std::string(RedorevRes::vs_circle), VS_AVATAR_SIZE, VS_AVATAR_SIZE);
    header->setName("vsHeader");
    node->addChild(header);
}

void RoomAnimManager::loadVsHeader(const engine::NodePtr& avatar, const Json& userinfo) {
    const int gender = field<int>(userinfo, "gender", 0);
    auto fallback = [this, gender](const engine::NodePtr& node) {
        updateVsHeader(node, engine::Sprite::create(HeaderNode::defaultPicturePath(gender)));
    };
    const auto url = PlayerAvatar::iconAddress(field<std::string>(userinfo, "icon"), field<int>(userinfo, "lid", 0));
    if (!url || !qz().ImageLoader) {
        fallback(avatar);
        return;
    }
    // The panel may be gone by the time the picture arrives.
    std::weak_ptr<engine::Node> weak = avatar;
    qz().ImageLoader->loadImage(
        *url,
        [this, weak, fallback](const ImageLoader::LoadResult& result) {
            auto node = weak.lock();
            if (!node) return;
            if (result.success && result.sprite)
                updateVsHeader(node, result.sprite);
            else
                fallback(node);
        },
        ImageLoader::CACHE_TYPE_USER_HEAD_IMG);
}

engine::NodePtr RoomAnimManager::vsPanel(const Json& user, bool own) {
    const float side = own ? -1.f : 1.f;  // towards the panel's outer edge
    auto panel = engine::Sprite::create(own ? RedorevRes::vs_bg_blue : RedorevRes::vs_bg_red);
    panel->setName(own ? "vsPanelMe" : "vsPanelOppo");
    panel->setCascadeOpacityEnabled(true);
    const engine::Size size = panel->getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};

    auto letter = engine::Sprite::create(own ? RedorevRes::vs_v : RedorevRes::vs_s);
    letter->setPosition(centre + Vec2{own ? 228.f : -222.f, 0});
    panel->addChild(letter);

    const Json info = userInfoOf(user);
    auto avatar = engine::Node::create();
    avatar->setName("vsAvatar");
    avatar->setCascadeOpacityEnabled(true);
    avatar->setPosition(centre + Vec2{side * VS_AVATAR_X, 6});
    panel->addChild(avatar);
    loadVsHeader(avatar, info);

    auto name = engine::Label::create(field<std::string>(info, "nickName"), "", 30);
    name->setName("vsName");
    name->setPosition(centre + Vec2{side * VS_AVATAR_X, -78});
    panel->addChild(name);

    const Json cards = user.contains("cards") && user["cards"].is_array() ? user["cards"] : Json::array();
    const bool known = cards.size() == 3;
    // Own fan: stack, +20, +76; the opponent's mirrors it.
    const std::array<float, 3> fan{-VS_CARD_STACK, -VS_CARD_STACK + VS_CARD_GAP, -VS_CARD_STACK + 2 * VS_CARD_GAP};
    for (std::size_t i = 0; i < 3; ++i) {
        auto card = PokerCard::create();
        card->setName("vsCard" + std::to_string(i));
        if (known) card->setCard(cards[i].get<int>());
        card->setPosition(centre + Vec2{side * VS_CARD_STACK, 0});
        panel->addChild(card);
        const float x = own ? fan[i] : -fan[2 - i];
        std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(VS_SLIDE_TIME + VS_SETTLE_TIME + VS_SHIFT_TIME),
                                                   engine::MoveTo::create(VS_FAN_TIME, centre + Vec2{x, 0})};
        if (known) {
            std::weak_ptr<PokerCard> weak = card;
            steps.push_back(engine::CallFunc::create([weak] {
                if (auto c = weak.lock()) c->flip(VS_FLIP_TIME);
            }));
        }
        card->runAction(engine::Sequence::create(steps));
    }

    auto lose = engine::Sprite::create(RedorevRes::vs_lose);
    lose->setName("vsLose");
    lose->setPosition(centre + Vec2{side * VS_AVATAR_X, 100});
    lose->setOpacity(0);
    lose->setVisible(false);
    panel->addChild(lose);
    return panel;
}

void RoomAnimManager::playVsAnim(const Json& mUser, const Json& oppoUser, long long winUid) {
    const auto myUid = fieldIf<long long>(mUser, "uid");
    const auto oppoUid = fieldIf<long long>(oppoUser, "uid");
    for (bool own : {true, false}) {
        auto panel = vsPanel(own ? mUser : oppoUser, own);
        const float side = own ? -1.f : 1.f;
        panel->setOpacity(0);
        panel->setPosition(side * VS_START, 0);
        ctx->scene->nodes.animNode->addChild(panel);
        panel->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::FadeIn::create(VS_SLIDE_TIME),
                                    engine::MoveTo::create(VS_SLIDE_TIME, Vec2{side * VS_OVERSHOOT, 0})}),
             engine::MoveTo::create(VS_SETTLE_TIME, Vec2{side * VS_REST, 0}),
             engine::MoveBy::create(VS_SHIFT_TIME, Vec2{0, own ? VS_LIFT : -VS_LIFT}),
             engine::DelayTime::create(VS_END_AT - VS_SLIDE_TIME - VS_SETTLE_TIME - VS_SHIFT_TIME),
             engine::RemoveSelf::create()}));
        // The loser wears the badge; a winner outside the duel leaves both bare.
        const bool loses = own ? (oppoUid && winUid == *oppoUid) : (myUid && winUid == *myUid);
        if (loses) {
            auto lose = panel->getChildByName("vsLose");
            lose->runAction(engine::Sequence::create(
                {engine::DelayTime::create(VS_LOSE_AT), engine::Show::create(), engine::FadeIn::create(0.2f)}));
        }
    }
}

}  // namespace rdv
