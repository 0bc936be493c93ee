#include "app/module/gold/UserInfoPopup.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv::gold {

UserInfoPopup::UserInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("GoldUserInfoPopup");
    PanelFrame::dress(*this, PopupKit::text("USERINFO", "INFO_TITLE"));
    id_ = PanelFrame::addText(*this, "uid", "", 90);
    balance_ = PanelFrame::addText(*this, "balance", "", 30);
    // The withdraw page, as the list's cash-out button opens it.
    PanelFrame::addButton(*this, "withdrawBtn", PopupKit::text("COMMON", "WITHDRAW"), {0, -150},
                          [] { qz().PlayerManager->requestExchangeCash(); });
}

void UserInfoPopup::onShowPopUp() {
    const auto& player = *qz().PlayerManager;
    id_->setString(PopupKit::text("USERINFO", "ID") + ": " + std::to_string(player.getUid()));
    balance_->setString(PopupKit::text("COMMON", "TOTAL_BALANCE") + " " +
                        MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(player.getGold(), true)));
}

}  // namespace rdv::gold
