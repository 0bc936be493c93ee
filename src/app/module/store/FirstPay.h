#pragma once
// The first-purchase offer, opened by its lobby icon, the login popup queue and the launch target
// "firstPay". Once it has appeared it loads the offer ("Pay-firstPay"): the chip amount, the price on
// the buy button and a struck-through reference amount when one is sent. The buy button orders the
// offer (whatever its pay mode, with no payer form); before the offer has come it does nothing.
// HIDE_FIRSTPAY_POPUP_AND_BUTTON closes it. Its close callback runs once, when it leaves the popup
// stack, however that happens.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/module/store/MallUtil.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class FirstPay : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 813;
    static constexpr float HEIGHT = 552;
    static constexpr const char* SHEET = "image/hall/firstpay/firstpay_buy.plist";
    static constexpr const char* SHEET_TEXTURE = "image/hall/firstpay/firstpay_buy.png";
    static constexpr const char* OFFER_PICTURE = "image/hall/firstpay/firstpay_icon.png";
    static constexpr const char* PARTICLES = "image/hall/market_partical.plist";
    static constexpr const char* BUY = "resource/common/green_btn.png";

    explicit FirstPay(Callback closeCallback = nullptr);

    void onShowPopUp() override;
    void onShowed() override;
    void onClearPopup() override;

    void updateInfo();
    void updateText(const Json& reply);
    void onBuy();

    // "$" and the price as sent for "USD"; else the price grouped by thousands and the code.
    static std::string priceText(const Json& offer);
    // The amount grouped by thousands, a blank and the chips' word.
    static std::string amountText(const Json& amount);

    const std::optional<Json>& offer() const { return offer_; }
    const std::shared_ptr<engine::Label>& amount() const { return amount_; }
    const std::shared_ptr<engine::Label>& price() const { return price_; }
    const std::shared_ptr<engine::Label>& delLine() const { return delLine_; }
    MallUtil& mallUtil() { return mall_; }

private:
    Callback closeCallback_;
    std::optional<Json> offer_;
    UIButtonPtr buy_;
    std::shared_ptr<engine::Label> amount_, price_, delLine_;
    MallUtil mall_;
};

}  // namespace rdv
