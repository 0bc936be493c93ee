#include "app/popup/MessagePopup.h"

#include "app/keys/EventNames.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/utils/PushCenter.h"

namespace rdv {

MessagePopup::MessagePopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("MessagePopup");
    PanelFrame::dress(*this, PopupKit::text("MESSAGE", "MEESAGE_TITLE"));
    PanelFrame::addText(*this, "message", PopupKit::text("MESSAGE", "NO_MESSAGE"), 0);
}

void MessagePopup::onShowPopUp() { PushCenter::pushEvent(EVENT_NAMES.EVT_NEW); }

}  // namespace rdv
