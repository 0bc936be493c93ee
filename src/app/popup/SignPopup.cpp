#include "app/popup/SignPopup.h"

#include "app/Qz.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {
constexpr float DAY_SPACING = 112;
}  // namespace

long long SignPopup::todaysReward(const Json& data) {
    const int signedDays = field<int>(jsonMember(data, "reward_info"), "num");
    Json config = jsonMember(data, "config");
    if (!config.is_array() || signedDays < 0 || static_cast<size_t>(signedDays) >= config.size()) return 0;
    return field<long long>(config[static_cast<size_t>(signedDays)], "money");
}

SignPopup::SignPopup(Json data, Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)), data_(std::move(data)), closeCallback_(std::move(closeCallback)) {
    setName("SignPopup");
    PanelFrame::dress(*this, PopupKit::text("SIGN", "REWARD"));
    PanelFrame::addText(*this, "prompt", PopupKit::text("SIGN", "PROMT"), 130, 24);
    const int signedDays = field<int>(jsonMember(data_, "reward_info"), "num");
    Json config = jsonMember(data_, "config");
    for (int day = 0; day < DAYS; ++day) {
        const float x = (static_cast<float>(day) - (DAYS - 1) / 2.f) * DAY_SPACING;
        auto title = PanelFrame::addText(*this, "day" + std::to_string(day + 1),
                                         PopupKit::text("SIGN", "DAY") + " " + std::to_string(day + 1), 40, 22);
        title->setPositionX(x);
        title->setDimensions(DAY_SPACING - 8, 0);
        const Json reward = config.is_array() && static_cast<size_t>(day) < config.size()
                                ? jsonMember(config[static_cast<size_t>(day)], "money")
                                : Json(0);
        auto amount = PanelFrame::addText(*this, "reward" + std::to_string(day + 1), MoneyUtil::splitMoney(reward), 0, 22);
        amount->setPositionX(x);
        amount->setDimensions(DAY_SPACING - 8, 0);
        // Days already signed are dimmed.
        if (day < signedDays) amount->setOpacity(128);
    }
    PanelFrame::addButton(*this, "signBtn", PopupKit::text("SIGN", "REWARD"), {0, -HEIGHT / 2 + 80}, [this] { onSign(); });
}

void SignPopup::onSign() {
    busyRequest({.params = {{"cmd", "Sign-reward"}, {"param", Json::object()}},
                 .onReply = [this](const Json& reply) { onSignReply(reply); }});
}

void SignPopup::onSignReply(const Json& reply) {
    const auto ret = fieldIf<int>(reply, "ret");
    if (ret == 0) {
        const long long reward = todaysReward(data_);
        auto& player = *qz().PlayerManager;
        Json info = jsonMember(reply, "info");
        player.setMoney(fieldIf<long long>(info, "money").value_or(player.getMoney() + reward));
        PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
        rewarded_ = true;
        // The queue goes on when the reward has gone from the screen.
        qz().AnimManager->playMoneyAnimation(reward, nullptr, nullptr,
                                            [] { PushCenter::pushEvent(EVENT_NAMES.EVT_SYS_NOTICE); });
    } else if (ret == 1) {
        PopupKit::showTip("SIGN", "GET");
    }
    hide();
}

void SignPopup::onClearPopup() {
    if (rewarded_) return;
    if (auto callback = closeCallback_) callback();
}

}  // namespace rdv
