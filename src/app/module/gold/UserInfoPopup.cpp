#include "app/module/gold/UserInfoPopup.h"

#include "app/Qz.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv::gold {

UserInfoPopup::UserInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("GoldUserInfoPopup");
    PanelFrame::dress(*this, PopupKit::text("USERINFO", "INFO_TITLE"));
    id_ = PanelFrame::addText(*this, "uid", "", 90);
    balance_ = PanelFrame::addText(*this, "balance", "", 30);
    deposited_ = PanelFrame::addText(*this, "deposited", "", -30);
    withdrawable_ = PanelFrame::addText(*this, "withdrawable", "", -90);
}

void UserInfoPopup::onShowPopUp() {
    const auto& player = *qz().PlayerManager;
    const std::string gold = MoneyUtil::formatGold(player.getGold(), true);
    id_->setString(PopupKit::text("USERINFO", "ID") + ": " + std::to_string(player.getUid()));
    balance_->setString(PopupKit::text("COMMON", "TOTAL_BALANCE") + " " + gold);
    deposited_->setString(PopupKit::text("COMMON", "DEPOSITED") + " " + gold);
    withdrawable_->setString(PopupKit::text("COMMON", "WITHDRAWABLE") + " " + gold);
}

}  // namespace rdv::gold
