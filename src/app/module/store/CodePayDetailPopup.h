#pragma once
// The details of an order created for a code payment (pay modes 24 and 30), opened by the order
// dispatch with the order item and the order reply's info. It sends nothing. So far it shows the
// order number, the payer's name and the payment number.
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class CodePayDetailPopup : public Panel {
public:
    static constexpr float WIDTH = 720;
    static constexpr float HEIGHT = 460;

    CodePayDetailPopup(const Json& item, const Json& info);
};

}  // namespace rdv
