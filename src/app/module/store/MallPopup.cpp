#include "app/module/store/MallPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

MallPopup::MallPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("MallPopup");
    PanelFrame::dress(*this, PopupKit::text("MALL", "MALL_TITLE"));
    PanelFrame::addText(*this, "message", PopupKit::text("MALL", "NO_COIN_LABEL"), 0);
}

}  // namespace rdv
