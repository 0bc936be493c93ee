#pragma once
// The shared animations (registry entry AnimManager): the reward panel after a reward, chat
// bubbles, gift pictures and throwable props flying from seat to seat, the banker-heart frames, the
// flying mail and rising amounts. Every effect goes on the running scene (or the caller's node) at
// the default depth, so popups cover it, and goes with that scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/anim/ExpressionAnim.h"
#include "app/anim/HddjAnim.h"
#include "app/pokerUI/NumberImage.h"
#include "core/util/Json.h"
#include "engine/Animation.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace rdv {

class GetRewardPopup;

class AnimManager {
public:
    using Callback = std::function<void()>;

    static constexpr float CHAT_TIME = 5;
    static constexpr float CHAT_OFFSET = 8;
    static constexpr float GIFT_SCALE = 0.55f;
    static constexpr float GIFT_FLIGHT_TIME = 0.5f;
    static constexpr float RISE_TIME = 1.8f;
    static constexpr float RISE_HEIGHT = 30;
    static constexpr float MAIL_FLIGHT_TIME = 1;
    static constexpr float MAIL_FADE_TIME = 0.2f;
    static constexpr float BANKER_HEART_FADE_TIME = 1;

    AnimManager();
    ~AnimManager();
    AnimManager(const AnimManager&) = delete;
    AnimManager& operator=(const AnimManager&) = delete;

    // Closes the reward panel opened last when it is still on screen, then opens a new one with the
    // same values. Amounts are numbers or numeric texts; missing ones count as 0.
    void playMoneyAnimation(const Json& money, const Json& points = nullptr, const Json& gold = nullptr,
                            Callback callback = nullptr, const Json& target = nullptr,
                            const Json& vipMoney = nullptr);
    // A chat bubble beside the point for 5 s; nothing without a point or for a direction other
    // than left, right and top right (of Const).
    void playChatMsg(std::optional<engine::Vec2> pos, const std::string& text, int direction);
    // The gift's picture (from the gift catalogue, through the gift picture cache) flies from one
    // point to the other, then `completeCallback` runs. When there is no picture to fly (no such
    // gift, no catalogue, a picture that does not load) nothing shows and the callback runs at the
    // next frame, so that no caller waits for a flight that cannot happen.
    void playSendGift(engine::Vec2 fromPos, engine::Vec2 toPos, const Json& giftId, Callback completeCallback);
    engine::NodePtr playHddj(engine::Vec2 fromPos, engine::Vec2 toPos, int hddjId, Callback completeCallback);
    // Shows nothing.
    void playExpression(std::optional<engine::Vec2> pos, int expressionId);
    // Plays the frames once on the node while it fades out over 1 s; then stops its actions and
    // hides it.
    void playBankerHeartAnim(const engine::NodePtr& node, const engine::AnimationPtr& animation);
    // The mail sprite flies to `toPos` turning half a round in 1 s, fades in 0.2 s and goes.
    void mailerAnim(const engine::NodePtr& mailer, engine::Vec2 toPos);
    // "+" and the short money form of the amount (no sign for a negative one), rising 30 from
    // (x, y) over 1.8 s; nothing without an amount.
    void playAddMoney(const Json& money, float x, float y, std::optional<float> scale = std::nullopt);
    // The same rise for the caller's glyphs; direction 1 anchors the right edge's middle, 2 the
    // left edge's, 3 the centre.
    void playDiceMoneyResult(const NumberImage::GlyphMap& glyphs, const std::string& text, float x, float y,
                             std::optional<float> scale, int direction);
    void dispose() {}

    HddjAnim& getHddjAnim() { return hddjAnim_; }
    ExpressionAnim& getExpressionAnim() { return expressionAnim_; }

    // The reward panel opened last.
    std::shared_ptr<GetRewardPopup> moneyPop;
    // The glyphs of the rising amounts.
    const NumberImage::GlyphMap chipNumberPath1;

private:
    void rise(const std::shared_ptr<NumberImage>& number, float x, float y, std::optional<float> scale);
    void callBackLater(Callback callback);

    HddjAnim hddjAnim_;
    ExpressionAnim expressionAnim_;
};

}  // namespace rdv
