#pragma once
// The details of an order created for a code payment (pay modes 24 and 30), opened by the order
// dispatch with the order item and the order reply's info: the payer, the order number, the
// payment method and the payment number, whose "Salin" link copies it, over the payment guide. It
// sends nothing.
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class CodePayDetailPopup : public Panel {
public:
    static constexpr float GUIDE_WIDTH = 580;

    CodePayDetailPopup(const Json& item, const Json& info);

    void show() override;
};

}  // namespace rdv
