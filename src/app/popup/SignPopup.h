#pragma once
// The daily sign-in, opened by the login popup queue with the configuration's record: the days
// signed so far (reward_info.num) and each day's reward (config[i].money). Its button posts
// "Sign-reward". A success adds the day's reward to the record, tells the screens, plays the reward
// and, once the reward has gone from the screen, publishes EVT_SYS_NOTICE, which moves the lobby's
// queue on; a refusal (ret 1, signed already today) shows a tip. Either way it then closes. The
// close callback runs only when it closes without a reward, so the queue moves on exactly once.
#include <functional>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class SignPopup : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 860;
    static constexpr float HEIGHT = 500;
    static constexpr int DAYS = 7;

    SignPopup(Json data, Callback closeCallback = nullptr);

    // The sign button.
    void onSign();
    // What a "Sign-reward" reply does.
    void onSignReply(const Json& reply);
    void onClearPopup() override;

    // The reward of the day being signed now: config[num].money, 0 when the record has none.
    static long long todaysReward(const Json& data);
    bool rewarded() const { return rewarded_; }

private:
    Json data_;
    Callback closeCallback_;
    bool rewarded_ = false;
};

}  // namespace rdv
