#include "app/popup/ConfirmPhoneCardPopup.h"

#include "app/common/Res.h"
#include "app/keys/EventNames.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/TextFill.h"
#include "core/utils/PushCenter.h"
#include "engine/ui/RichTextParser.h"

namespace rdv {

ConfirmPhoneCardPopup::ConfirmPhoneCardPopup(Json goodsId, Json telco, std::string goodName, std::string msisdn,
                                             int flag, std::string method)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)),
      goodsId_(std::move(goodsId)),
      telco_(telco.is_null() ? Json(0) : std::move(telco)),
      goodName_(std::move(goodName)),
      msisdn_(std::move(msisdn)),
      flag_(flag),
      method_(std::move(method)) {
    setName("ConfirmPhoneCardPopup");
    PanelFrame::dress(*this, PopupKit::text("POPUPFRAME", "TITLE"));
    tip_ = RichTextEx::create(tipMarkup(method_, goodName_));
    tip_->setName("confirmTip");
    tip_->setAnchorPoint({0.5f, 0.5f});
    tip_->setPosition(0, 30);
    addChild(tip_);
    // Not modal: nothing lies between it and the screen beneath, so its buttons keep their taps.
    PanelFrame::addButton(*this, "cancelBtn", PopupKit::text("COMMON", "CANCEL"), {-140, -HEIGHT / 2 + 70},
                          [this] { hide(); }, std::string(ResTable::Common_btn_blue_2))
        ->setSwallowTouches(true);
    PanelFrame::addButton(*this, "okBtn", PopupKit::text("COMMON", "OK"), {140, -HEIGHT / 2 + 70},
                          [this] { onConfirm(); })
        ->setSwallowTouches(true);
}

std::string ConfirmPhoneCardPopup::tipMarkup(const std::string& method, const std::string& goodName) {
    const std::string icon = method == "point" ? std::string(ResTable::Common_point_2) : COIN_ICON;
    return fillPlaceholders(PopupKit::text("POINTSMALL", "CONFIG_POPUP_TIP"),
                            {"", engine::RichTextParser::escape(icon), engine::RichTextParser::escape(goodName)});
}

void ConfirmPhoneCardPopup::show() { showPanel_({.modal = false}); }

bool ConfirmPhoneCardPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    // It goes at once, with no exit.
    removeFunc();
    return true;
}

void ConfirmPhoneCardPopup::onConfirm() {
    if (flag_ == FROM_REWARD)
        PushCenter::pushEvent(EVENT_NAMES.EVT_EXCHANGE_CARD,
                              {{"phoneNum", ""}, {"id", goodsId_}, {"teleco", telco_}, {"method", method_}});
    util_->exChangeGift(goodsId_, {{"msisdn", msisdn_}, {"telco", telco_}}, method_);
    hide();
}

}  // namespace rdv
