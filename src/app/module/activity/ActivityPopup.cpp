#include "app/module/activity/ActivityPopup.h"

#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

ActivityPopup::ActivityPopup(std::optional<int> activityId, Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)),
      activityId_(activityId),
      closeCallback_(std::move(closeCallback)) {
    setName("ActivityPopup");
    PanelFrame::dress(*this, PopupKit::text("ACTIVITY", "TITLE"));
    const bool giftCode = activityId_ == GIFT_CODE_PAGE;
    PanelFrame::addText(*this, "page", PopupKit::text("ACTIVITY", giftCode ? "CODETIPS" : "REWARD_DETAIL"), 0);
}

void ActivityPopup::onClearPopup() {
    if (auto callback = closeCallback_) callback();
}

}  // namespace rdv
