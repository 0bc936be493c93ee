#pragma once
// The reward panel in which every claim ends: a box for each amount received (chips, points,
// gold), a light show with the reward sound, and one button that closes it or leads on to the
// claim's follow-up (`target`): "room" enters that game, "poinshopMsisdn" opens the phone-card
// confirmation, "poinshopAddress" the delivery-address form, whose OK exchanges the goods. It
// changes no balance (the claimer set them), closes by itself 10 s after it was shown and runs the
// caller's callback once as it leaves the screen. It covers the whole design screen (1560 x 720),
// so no tap beside it closes it; it opens through the popup stack without the dimmer and without
// the show animation.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace rdv {

class GetRewardPopup : public Panel {
public:
    using Callback = std::function<void()>;

    static constexpr float WIDTH = 1560;
    static constexpr float HEIGHT = 720;
    static constexpr float BOX_SIZE = 124;
    static constexpr float SELF_CLOSE_TIME = 10;
    static constexpr float SOUND_DELAY = 0.2f;
    static constexpr std::array<float, 12> RAY_ANGLES = {35, 57, 101, 139, 164, 176, 216, 245, 260, 289, 308, 321};
    // The frame of a box, behind its picture.
    static constexpr const char* BOX_FRAME = "image/popup/get_reward/get_reward_box.png";

    // Amounts are numbers or numeric texts; a missing one counts as 0 and only those above 0
    // count. `gold` is in hundredths. A VIP bonus shows nowhere (chips with it show one box).
    GetRewardPopup(const Json& money, const Json& points = nullptr, const Json& gold = nullptr,
                   Callback callback = nullptr, Json target = nullptr, const Json& vipMoney = nullptr);

    void show() override;
    void hide() override;
    void onShowPopUp() override;
    void onEnter() override;
    void onExit() override;

    // The boxes, left to right: "money", "points", "gold", or one "" when nothing counts.
    const std::vector<std::string>& boxes() const { return boxes_; }
    const UIButtonPtr& getButton() const { return button_; }
    // The seed the constructor gave the random generator.
    unsigned seed() const { return seed_; }

    // The box texts: "+" and plain digits for chips and points; gold as hundredths with two
    // decimals, grouped by threes when it stands alone.
    static std::string amountText(const std::string& kind, const Json& amount, bool alone);
    // The button's label for a target.
    static std::string buttonLabel(const Json& target);
    // Where a ray at `angle` degrees (clockwise from straight up) ends, from the popup's centre.
    static engine::Vec2 rayEnd(float angle, engine::Size screen);

    // What the button does for the target, before the panel closes.
    static void followTarget(const Json& target);
    // Sends "Pointshop-exchange" with the caller's record; success tips "FEEDBACK" "SUBMITSUCCESS".
    static int exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method);
    // Twinkles the three stars for ever. Nothing calls it, so they stay invisible.
    void playStarAnimation();

private:
    void addBox(const std::string& kind, const Json& amount, bool alone, float x);
    void startLightShow();
    void flyRay(const engine::SpritePtr& ray, float angle);

    Callback callback_;
    Json target_;
    std::vector<std::string> boxes_;
    UIButtonPtr button_;
    engine::NodePtr lights_;
    std::vector<engine::SpritePtr> rays_, stars_;
    unsigned seed_ = 0;
    bool callbackDone_ = false;
};

using GetRewardPopupPtr = std::shared_ptr<GetRewardPopup>;

}  // namespace rdv
