/*
 * Lays out a summary from two sources: the order item gives the amount and the phone number under
 * `ovo`, while the reply's info gives the payer's name, the order number and the payment number.
 * All values are read in the constructor, and neither JSON argument is kept.
 */
#include "app/module/store/OvoPayPopupDetail.h"

#include "app/module/store/PayFormKit.h"
#include "core/util/JsonField.h"

namespace rdv {

OvoPayPopupDetail::OvoPayPopupDetail(const Json& item, const Json& info)
    : Panel({PayFormKit::WIDTH, PayFormKit::HEIGHT}, std::string(PayFormKit::BG)) {
    setName("OvoPayPopupDetail");
    PayFormKit::dress(*this, PayFormKit::DETAIL_TITLE);
    PayFormKit::addPayerLine(*this, item, info, 120);
    PayFormKit::addLine(*this, "No. order:", "orderId", field<std::string>(info, "t_id"), 70);
    PayFormKit::addLine(*this, "No. HP yg akun OVO:", "phone", field<std::string>(jsonMember(item, "ovo"), "mobile"), 20);
    PayFormKit::addLine(*this, "PT Pembayaran:", "vaNumber", field<std::string>(info, "vaNumber"), -36, 30);
    const char* lines[] = {"*Silakan dibayar order dari MERVANTO di OVO,setelah Anda dibayar",
                           "dengan sukses, top up akan disukseskan!"};
    for (int i = 0; i < 2; ++i) {
        auto notice = engine::Label::create(lines[i], "", 16);
        notice->setName(i == 0 ? "notice1" : "notice2");
        notice->setAnchorPoint({0.5f, 0.5f});
        // The frame's bottom edge is at -213, so the two lines stand at -133 and -157.
        notice->setPosition(0, -PayFormKit::HEIGHT / 2 + 80 - 24 * i);
        addChild(notice);
    }
}

void OvoPayPopupDetail::show() { PayFormKit::showRaised(*this); }

}  // namespace rdv
