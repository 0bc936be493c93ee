#include "app/module/store/AlmsPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

AlmsPopup::AlmsPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("AlmsPopup");
    PanelFrame::dress(*this, PopupKit::text("ALMS", "TITLE"));
    PanelFrame::addText(*this, "message", PopupKit::text("ALMS", "FREE"), 0);
}

}  // namespace rdv
