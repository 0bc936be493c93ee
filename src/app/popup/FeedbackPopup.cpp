#include "app/popup/FeedbackPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

FeedbackPopup::FeedbackPopup(std::optional<int> type) : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)), type_(type) {
    setName("FeedbackPopup");
    PanelFrame::dress(*this, PopupKit::text("FEEDBACK", "TITLE"));
    PanelFrame::addText(*this, "message", PopupKit::text("FEEDBACK", "NOFEEDBACK"), 0);
}

}  // namespace rdv
