#pragma once
// The details of an order created for an e-wallet payment (pay mode 31), opened by the order
// dispatch with the order item and the order reply's info: the payer, the order number, the phone
// number typed in the form and the payment number, over a fixed notice. It sends nothing.
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class OvoPayPopupDetail : public Panel {
public:
    OvoPayPopupDetail(const Json& item, const Json& info);

    void show() override;
};

}  // namespace rdv
