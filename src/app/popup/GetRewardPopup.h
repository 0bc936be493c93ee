#pragma once
// The reward panel: one slot for each amount above 0 (chips, points, gold, the VIP chips) and a
// button that closes it. It opens through the popup stack without the dimmer and without the show
// animation, plays the reward sound once it is on screen, closes itself 10 s after it was shown and
// runs the caller's callback as it leaves the screen.
#include <functional>
#include <memory>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class GetRewardPopup : public Panel {
public:
    using Callback = std::function<void()>;
    // Follows the reward's follow-up record (a table to enter, say). The features that give
    // rewards with one install it; without it the button only closes the panel.
    using TargetHandler = std::function<void(const Json& target)>;

    static constexpr float WIDTH = 700;
    static constexpr float HEIGHT = 300;
    static constexpr float SELF_CLOSE_TIME = 10;
    static constexpr float SOUND_DELAY = 0.2f;

    // Amounts are numbers or numeric texts; a missing one counts as 0. `gold` is in hundredths.
    GetRewardPopup(const Json& money, const Json& points = nullptr, const Json& gold = nullptr,
                   Callback callback = nullptr, Json target = nullptr, const Json& vipMoney = nullptr);

    void show() override;
    void hide() override;
    void onShowPopUp() override;
    void onEnter() override;
    void onExit() override;

    // The slots shown, in order: "money", "points", "gold", "vipMoney".
    const std::vector<std::string>& slots() const { return slots_; }
    const UIButtonPtr& getButton() const { return button_; }

    static TargetHandler targetHandler;

private:
    void addSlot(const std::string& name, const std::string& icon, const std::string& amount, float x);

    Callback callback_;
    Json target_;
    std::vector<std::string> slots_;
    UIButtonPtr button_;
    bool callbackDone_ = false;
};

using GetRewardPopupPtr = std::shared_ptr<GetRewardPopup>;

}  // namespace rdv
