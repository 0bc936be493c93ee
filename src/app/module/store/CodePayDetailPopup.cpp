/*
 * Lays out a read-only panel entirely in the constructor, from the order item and the reply's
 * info, and keeps neither of them afterwards.
 */
#include "app/module/store/CodePayDetailPopup.h"

#include "app/module/store/PayFormKit.h"
#include "app/pokerUI/CopyLink.h"
#include "core/util/JsonField.h"

namespace rdv {

CodePayDetailPopup::CodePayDetailPopup(const Json& item, const Json& info)
    : Panel({PayFormKit::WIDTH, PayFormKit::HEIGHT}, std::string(PayFormKit::BG)) {
    setName("CodePayDetailPopup");
    PayFormKit::dress(*this, PayFormKit::DETAIL_TITLE);
    PayFormKit::addPayerLine(*this, item, info, 120);
    PayFormKit::addLine(*this, "No. order:", "orderId", field<std::string>(info, "t_id"), 76);
    // A payment method that yields no text leaves the value blank instead of failing.
    PayFormKit::addLine(*this, "Payment Method:", "payMethod", jsonText(jsonMember(info, "payMethod")).value_or(""), 32);
    const std::string vaNumber = field<std::string>(info, "vaNumber");
    auto number = PayFormKit::addLine(*this, "No. Pembayaran Anda:", "vaNumber", vaNumber, -12);
    auto copy = CopyLink::plain("Salin", vaNumber);
    copy->setName("copyLink");
    copy->setAnchorPoint({0, 0.5f});
    // The link follows the number's measured width, so it must be placed after the number has its
    // text; a longer number pushes it right.
    copy->setPosition(number->getPosition().x + number->getContentSize().width + PayFormKit::GAP, -12);
    addChild(copy);
    auto guide = engine::Label::create(field<std::string>(info, "guide"), "", 18, {GUIDE_WIDTH, 0});
    guide->setName("guide");
    // The anchor at the top edge fixes where the guide begins, so a longer text grows downwards,
    // away from the number.
    guide->setAnchorPoint({0.5f, 1});
    guide->setPosition(0, -44);
    addChild(guide);
}

void CodePayDetailPopup::show() { PayFormKit::showRaised(*this); }

}  // namespace rdv
