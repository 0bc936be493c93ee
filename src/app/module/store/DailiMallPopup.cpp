/*
 * Builds a static panel in its constructor: the shared frame with a title, then one text message
 * inside it.
 */
#include "app/module/store/DailiMallPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

DailiMallPopup::DailiMallPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("DailiMallPopup");
    PanelFrame::dress(*this, PopupKit::text("MALL", "DAILI_HELP"));
    PanelFrame::addText(*this, "message", PopupKit::text("MALL", "DAILI_TIP_1"), 0);
}

}  // namespace rdv
