#pragma once
// The first-purchase offer, opened by its lobby icon, the login popup queue and the launch target
// "firstPay". Its close callback runs when it leaves the popup stack, however that happens. So far
// it shows the offer's title and its pay button, which leads to the shop.
#include <functional>

#include "app/pokerUI/Panel.h"

namespace rdv {

class FirstPay : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 900;
    static constexpr float HEIGHT = 560;

    explicit FirstPay(Callback closeCallback = nullptr);
    void onClearPopup() override;

private:
    Callback closeCallback_;
};

}  // namespace rdv
