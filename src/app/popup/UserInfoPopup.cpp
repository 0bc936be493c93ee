#include "app/popup/UserInfoPopup.h"

#include "app/Qz.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

UserInfoPopup::UserInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("UserInfoPopup");
    PanelFrame::dress(*this, PopupKit::text("USERINFO", "INFO_TITLE"));
    name_ = PanelFrame::addText(*this, "name", "", 60);
    id_ = PanelFrame::addText(*this, "uid", "", 0);
    chips_ = PanelFrame::addText(*this, "chips", "", -60);
}

void UserInfoPopup::onShowPopUp() {
    const auto& player = *qz().PlayerManager;
    name_->setString(player.getName());
    id_->setString(PopupKit::text("USERINFO", "ID") + ": " + std::to_string(player.getUid()));
    chips_->setString(PopupKit::text("MALL", "MALL_GAMECOIN_COINLABEL") + ": " +
                      MoneyUtil::splitMoneyForThree(player.getMoney()));
}

}  // namespace rdv
