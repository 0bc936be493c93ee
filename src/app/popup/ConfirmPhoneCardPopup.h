#pragma once
// The phone-card confirmation of a goods prize: "spend this to exchange for that card?". OK
// exchanges the card through ActivityUtil with {msisdn, telco} and the prize's method; opened from
// the reward panel (flag 1) it first tells the app (EVT_EXCHANGE_CARD) and then exchanges the same
// way, since nothing else would exchange it and the prize, already claimed, would be lost. Cancel,
// the close mark and a tap beside it close it without exchanging.
#include <memory>
#include <string>

#include "app/module/activity/ActivityUtil.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/RichTextEx.h"
#include "core/util/Json.h"

namespace rdv {

class ConfirmPhoneCardPopup : public Panel {
public:
    static constexpr float WIDTH = 648;
    static constexpr float HEIGHT = 430;
    static constexpr int FROM_REWARD = 1;
    static constexpr int FROM_ACTIVITY = 2;
    static constexpr const char* COIN_ICON = "resource/common/coin.png";

    ConfirmPhoneCardPopup(Json goodsId, Json telco, std::string goodName, std::string msisdn, int flag,
                          std::string method);

    void show() override;
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    // OK: what it sends and pushes, then the close.
    void onConfirm();
    // The text's markup: the amount (none is known), the currency icon and the goods' name.
    static std::string tipMarkup(const std::string& method, const std::string& goodName);
    const RichTextExPtr& tip() const { return tip_; }

private:
    Json goodsId_, telco_;
    std::string goodName_, msisdn_;
    int flag_;
    std::string method_;
    RichTextExPtr tip_;
    std::shared_ptr<ActivityUtil> util_ = std::make_shared<ActivityUtil>();
};

}  // namespace rdv
