/*
 * Fills its panel once, in the constructor, with a title and a message from the MALL texts, and
 * keeps no state.
 */
#include "app/module/store/PointsMallPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

PointsMallPopup::PointsMallPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("PointsMallPopup");
    PanelFrame::dress(*this, PopupKit::text("MALL", "VIP_TOP_UP_DAILI"));
    PanelFrame::addText(*this, "message", PopupKit::text("MALL", "DAILI_TIP_1"), 0);
}

}  // namespace rdv
