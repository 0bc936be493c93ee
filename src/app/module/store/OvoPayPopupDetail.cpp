#include "app/module/store/OvoPayPopupDetail.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"

namespace rdv {

OvoPayPopupDetail::OvoPayPopupDetail(const Json&, const Json& info) : Panel({WIDTH, HEIGHT}, PanelFrame::BG) {
    setName("OvoPayPopupDetail");
    PanelFrame::dress(*this, PopupKit::text("MALL", "MALL_TITLE"));
    PanelFrame::addText(*this, "orderId", "No. order: " + field<std::string>(info, "t_id"), 100);
    PanelFrame::addText(*this, "payerName", "Nama: " + field<std::string>(info, "name"), 40);
    PanelFrame::addText(*this, "vaNumber", "PT Pembayaran: " + field<std::string>(info, "vaNumber"), -20);
}

}  // namespace rdv
