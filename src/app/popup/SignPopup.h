#pragma once
// The daily sign-in, one step of the lobby's login popup queue: the six-day track with the days
// claimed so far (reward_info.num), today's card lit, and the claim button, which posts
// "Sign-reward" (every tap sends). A success sets the balances from the reply, marks today signed,
// plays the reward with the reply's amounts and, once the reward has gone from the screen,
// publishes EVT_SYS_NOTICE, which moves the lobby's queue on; ret 1 tips "SIGN" "GET". Every reply
// that decodes closes the popup, and its close callback runs only when no reward was shown, so the
// queue moves on exactly once. A reply that arrives after the popup closed is still applied.
#include <functional>
#include <memory>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class SignPopup : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int DAYS = 6;
    static constexpr float DAY_SPACING = 176;

    SignPopup(Json data, Callback closeCallback = nullptr);

    void show() override;
    void onShowPopUp() override;
    void onClearPopup() override;

    // The claim button.
    void requestPHPRewardSign();
    // What a decoded "Sign-reward" reply does: applyReply, then the close.
    void onRewardCallBack(const Json& data);
    // The reply's effect on the player (balances, the reward, the tip); true when it paid.
    static bool applyReply(const Json& data);

    // Today's card, 1 to 6: num + 1, and 6 from then on.
    static int today(const Json& data);
    // What a day's amount area shows: "RANDOM1" / "RANDOM2" for days 3 and 6, the digits of the
    // day's chips when above 0, else "".
    static std::string dayAmount(const Json& data, int day);
    bool isShowReward() const { return isShowReward_; }

    // The day-numbered picture of a day: the picture's name with the day (or digit) before ".png",
    // or after a name without one.
    static std::string dayPicture(std::string_view picture, int day);
    // The names of the numbered pictures, to which dayPicture adds the number.
    static constexpr const char* DAY_TITLE = "image/popup/daily_login/daily_login_day";
    static constexpr const char* DIGIT = "image/popup/daily_login/daily_login_num_";
    static constexpr const char* CLAIMED_COVER = "image/popup/daily_login/daily_login_cover.png";

private:
    void addDay(int day, int todayCard, int signedDays);

    Json data_;
    Callback closeCallback_;
    bool isShowReward_ = false;
    struct Twinkle {
        engine::NodePtr star;
        float in, out, pause;
    };
    engine::NodePtr todayLight_;
    std::vector<Twinkle> twinkles_;
    std::shared_ptr<TimeoutNotice> timeout_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
