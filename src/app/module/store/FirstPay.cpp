#include "app/module/store/FirstPay.h"

#include "app/common/Res.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"

namespace rdv {

FirstPay::FirstPay(Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::FirstPay_bg)), closeCallback_(std::move(closeCallback)) {
    setName("FirstPay");
    PanelFrame::dress(*this, PopupKit::text("MALL", "COIN_TITLE"));
    PanelFrame::addText(*this, "message", PopupKit::text("BANKRUPT", "BUYTIPS5"), 40);
    PanelFrame::addButton(*this, "payBtn", PopupKit::text("BANKRUPT", "PAY_NOW"), {0, -HEIGHT / 2 + 80}, [this] {
        hide();
        std::make_shared<MallPopup>()->show();
    });
}

void FirstPay::onClearPopup() {
    if (auto callback = closeCallback_) callback();
}

}  // namespace rdv
