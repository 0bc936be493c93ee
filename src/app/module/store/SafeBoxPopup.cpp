#include "app/module/store/SafeBoxPopup.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

SafeBoxPopup::SafeBoxPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("SafeBoxPopup");
    PanelFrame::dress(*this, PopupKit::text("SAFEBOX", "TITLE"));
    amount_ = PanelFrame::addText(*this, "amount", "", 0);
}

void SafeBoxPopup::onShowPopUp() {
    amount_->setString(PopupKit::text("SAFEBOX", "INPUT_TIP") + " " +
                       MoneyUtil::splitMoneyForThree(qz().PlayerManager->getSafebox()));
}

}  // namespace rdv
