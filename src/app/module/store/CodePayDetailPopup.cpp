#include "app/module/store/CodePayDetailPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"

namespace rdv {

CodePayDetailPopup::CodePayDetailPopup(const Json&, const Json& info) : Panel({WIDTH, HEIGHT}, PanelFrame::BG) {
    setName("CodePayDetailPopup");
    PanelFrame::dress(*this, PopupKit::text("MALL", "MALL_TITLE"));
    PanelFrame::addText(*this, "orderId", "No. order: " + field<std::string>(info, "t_id"), 100);
    PanelFrame::addText(*this, "payerName", "Nama: " + field<std::string>(info, "name"), 40);
    PanelFrame::addText(*this, "payMethod", "Payment Method: " + field<std::string>(info, "payMethod"), -20);
    PanelFrame::addText(*this, "vaNumber", "No. Pembayaran Anda: " + field<std::string>(info, "vaNumber"), -80);
}

}  // namespace rdv
