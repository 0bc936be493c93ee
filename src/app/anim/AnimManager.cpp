/*
 * Starts the shared visual effects, mainly by putting a node on the running scene with an action
 * sequence that ends in its removal, so no list of them is kept. The reward panel is held in
 * moneyPop so that the next one can close it, and the banker heart and the mail animate nodes of
 * the caller. Both amount effects finish in rise(). playSendGift waits for a picture before it
 * flies, and goes through callBackLater when the catalogue has none.
 */
#include "app/anim/AnimManager.h"

#include <cmath>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "core/http/ImageLoader.h"
#include "app/anim/ChatBubbleAnim.h"
#include "app/popup/GetRewardPopup.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

NumberImage::GlyphMap risingAmountGlyphs() {
    NumberImage::GlyphMap map;
    for (char c = '0'; c <= '9'; ++c) map[c] = std::string("#add_num_") + c + ".png";
    map['k'] = "#add_num_k.png";
    map['m'] = "#add_num_m.png";
    map['.'] = "#add_num_pot.png";
    map['+'] = "#add_num_plus.png";
    return map;
}

}  // namespace

// The prop sound reaches the sound service through qz() at each call instead of a stored pointer,
// because a rebuild replaces that service.
AnimManager::AnimManager()
    : chipNumberPath1(risingAmountGlyphs()), hddjAnim_([](int propId) {
          if (qz().SoundManager) qz().SoundManager->playHddjSound(propId);
      }) {}

AnimManager::~AnimManager() {
    // Calls still pending from callBackLater are registered under this owner, so they are dropped
    // here and their callbacks do not run.
    if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler().unscheduleAllForOwner(this);
}

void AnimManager::callBackLater(Callback callback) {
    if (!callback) return;
    // The delay of 0 puts the callback on a later scheduler pass, so it does not run inside the
    // caller's own call.
    engine::Director::getInstance()->getScheduler().scheduleOnce([callback](float) { callback(); }, this, 0);
}

void AnimManager::playMoneyAnimation(const Json& money, const Json& points, const Json& gold, Callback callback,
                                     const Json& target, const Json& vipMoney) {
    // One reward panel of this manager at a time; one that closed by itself is left alone.
    if (moneyPop && poker().checkNodeExist(moneyPop)) moneyPop->hide();
    moneyPop = std::make_shared<GetRewardPopup>(money, points, gold, std::move(callback), target, vipMoney);
    moneyPop->show();
}

void AnimManager::playChatMsg(std::optional<engine::Vec2> pos, const std::string& text, int direction) {
    const Const& c = *qz().Const;
    if (!pos) return;
    if (direction != c.DIRECTION_LEFT && direction != c.DIRECTION_RIGHT && direction != c.DIRECTION_TOP_RIGHT) return;
    auto scene = qz().runningScene();
    if (!scene) return;
    auto bubble = ChatBubbleAnim::create(text, direction);
    // A left speaker at (100, 200) gets the bubble at (108, 208), a right or top-right one at (92,
    // 208).
    float dx = direction == c.DIRECTION_LEFT ? CHAT_OFFSET : -CHAT_OFFSET;
    bubble->setPosition(pos->x + dx, pos->y + CHAT_OFFSET);
    scene->addChild(bubble);
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(CHAT_TIME), engine::RemoveSelf::create()}));
}

void AnimManager::playSendGift(engine::Vec2 fromPos, engine::Vec2 toPos, const Json& giftId,
                               Callback completeCallback) {
    // An id that is not a number becomes 0 and finds no entry. The id is cut to a whole number for
    // the key, so 12.0 is looked up as "12"; std::to_string on the double itself would give
    // "12.000000".
    double id = jsonNumber(giftId).value_or(0);
    Json catalogue = Json::parse(qz().GameState->getString(Const::KEY_GIFT_INFO, ""), nullptr, false);
    std::string key = std::to_string(static_cast<long long>(id));
    Json entry = id > 0 ? field<Json>(catalogue, key.c_str()) : Json();
    auto img = exactFieldIf<std::string>(entry, "img");
    if (!img || img->empty()) {
        callBackLater(std::move(completeCallback));
        return;
    }
    auto& loader = *qz().ImageLoader;
    std::string url = qz().PlayerManager->getImgUrl() + *img;
    loader.loadAndCacheImage(
        loader.nextLoaderId(), url,
        [fromPos, toPos, completeCallback](const ImageLoader::LoadResult& result) {
            // The scene is looked up when the picture arrives, since it may have changed during
            // the load. This lambda captures no pointer to the manager, so it does not need the
            // manager that started the load to be alive still.
            auto scene = qz().runningScene();
            if (!result.success || !result.sprite || !scene) {
                if (completeCallback) completeCallback();
                return;
            }
            auto gift = result.sprite;
            gift->setPosition(fromPos);
            gift->setScale(GIFT_SCALE);
            scene->addChild(gift);
            // A strong pointer in the callback would let the gift's own action keep the gift
            // alive.
            std::weak_ptr<engine::Node> weakGift = gift;
            gift->runAction(engine::Sequence::create(
                {engine::MoveTo::create(GIFT_FLIGHT_TIME, toPos), engine::CallFunc::create([weakGift, completeCallback] {
                     if (auto g = weakGift.lock()) g->removeFromParent();
                     if (completeCallback) completeCallback();
                 })}));
        },
        ImageLoader::CACHE_TYPE_GIFT);
}

engine::NodePtr AnimManager::playHddj(engine::Vec2 fromPos, engine::Vec2 toPos, int hddjId, Callback completeCallback) {
    return hddjAnim_.playHddj(fromPos, toPos, hddjId, std::move(completeCallback));
}

void AnimManager::playExpression(std::optional<engine::Vec2> pos, int expressionId) {
    expressionAnim_.play(pos, expressionId);
}

void AnimManager::playBankerHeartAnim(const engine::NodePtr& node, const engine::AnimationPtr& animation) {
    if (!node || !animation) return;
    // Spawn lasts as long as its longer part, so the node is hidden once both the frames and the 1
    // s fade are over. It stays in its parent with its opacity at zero: a caller that shows it
    // again must restore the opacity as well as the visibility.
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::Animate::create(animation), engine::FadeOut::create(BANKER_HEART_FADE_TIME)}),
         engine::CallFunc::create([weak = std::weak_ptr<engine::Node>(node)] {
             auto n = weak.lock();
             if (!n) return;
             n->stopAllActions();
             n->setVisible(false);
         })}));
}

void AnimManager::mailerAnim(const engine::NodePtr& mailer, engine::Vec2 toPos) {
    if (!mailer) return;
    mailer->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseSineOut::create(engine::MoveTo::create(MAIL_FLIGHT_TIME, toPos)),
                                engine::RotateTo::create(MAIL_FLIGHT_TIME, 180)}),
         engine::FadeOut::create(MAIL_FADE_TIME), engine::RemoveSelf::create()}));
}

void AnimManager::rise(const std::shared_ptr<NumberImage>& number, float x, float y, std::optional<float> scale) {
    auto scene = qz().runningScene();
    if (!scene) return;
    number->setPosition(x, y);
    if (scale) number->setScale(*scale);
    scene->addChild(number);
    // The move is relative to where the number stands when the action starts, so the position is
    // set first: from y 100 it ends at 130.
    number->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::MoveBy::create(RISE_TIME, {0, RISE_HEIGHT})), engine::RemoveSelf::create()}));
}

void AnimManager::playAddMoney(const Json& money, float x, float y, std::optional<float> scale) {
    auto amount = jsonNumber(money);
    if (!amount) return;
    // The sign is chosen before fabs drops it: 1500 gets a leading plus, -1500 shows the same
    // amount with no sign, and 0 counts as positive.
    std::string text = (*amount >= 0 ? "+" : "") + MoneyUtil::splitMoney(std::fabs(*amount));
    auto number = NumberImage::create(chipNumberPath1);
    number->setNumber(text);
    number->setAnchorPoint({0.5f, 0.5f});
    rise(number, x, y, scale);
}

void AnimManager::playDiceMoneyResult(const NumberImage::GlyphMap& glyphs, const std::string& text, float x, float y,
                                      std::optional<float> scale, int direction) {
    auto number = NumberImage::create(glyphs);
    number->setNumber(text);
    // The anchor decides which way the text extends from x: an unscaled number 80 wide at x 200
    // covers 120 to 200 for direction 1, 200 to 280 for 2 and 160 to 240 for 3. Another value
    // keeps the anchor the number was created with.
    if (direction == 1) number->setAnchorPoint({1, 0.5f});
    else if (direction == 2) number->setAnchorPoint({0, 0.5f});
    else if (direction == 3) number->setAnchorPoint({0.5f, 0.5f});
    rise(number, x, y, scale);
}

}  // namespace rdv
