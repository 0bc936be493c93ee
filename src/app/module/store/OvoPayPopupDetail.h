#pragma once
// The details of an order created for a e-wallet payment (pay mode 31), opened by the order
// dispatch with the order item and the order reply's info. It sends nothing. So far it shows the
// order number, the payer's name and the payment number.
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class OvoPayPopupDetail : public Panel {
public:
    static constexpr float WIDTH = 720;
    static constexpr float HEIGHT = 460;

    OvoPayPopupDetail(const Json& item, const Json& info);
};

}  // namespace rdv
