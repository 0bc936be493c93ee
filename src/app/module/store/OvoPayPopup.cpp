/*
 * Builds the form from PayFormKit's shared pieces and runs its confirm step. The constructor
 * prefills both boxes from GameState, and onConfirm writes the typed texts back under the same two
 * keys, so the next form opens with them. The popup holds its own order item from construction
 * until the confirm, which adds the payer to it and hands it on through an event.
 */
#include "app/module/store/OvoPayPopup.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/module/store/PayFormKit.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/utils/PushCenter.h"

namespace rdv {

OvoPayPopup::OvoPayPopup(Json item)
    : Panel({PayFormKit::WIDTH, PayFormKit::HEIGHT}, std::string(PayFormKit::BG)), item_(std::move(item)) {
    setName("OvoPayPopup");
    auto& state = *qz().GameState;
    PayFormKit::dress(*this, PayFormKit::FORM_TITLE);
    PayFormKit::addLine(*this, "Jumlah:", "amount", PayFormKit::amountText(item_), 110);
    nameInput_ = PayFormKit::addInput(*this, "Name:", "nameInput", "Silakan dimasukkan nama",
                                      state.getString(Const::OVO_NAME), 45);
    phoneInput_ = PayFormKit::addInput(*this, "OVO No.HP:", "phoneInput", PopupKit::text("MALL", "OVO_PHONENUM_TIPS"),
                                       state.getString(Const::OVO_PHONE), -20, true);
    auto notice = engine::Label::create("Untuk top up sukses terlalu, silakan komfirmasi No. HP telah betul.", "", 18);
    notice->setName("notice");
    notice->setAnchorPoint({0.5f, 0.5f});
    notice->setPosition(0, -75);
    addChild(notice);
    PanelFrame::addButton(*this, "confirmBtn", "Tetap", {0, -PayFormKit::HEIGHT / 2 + 56}, [this] { onConfirm(); })
        ->setSwallowTouches(true);
}

void OvoPayPopup::show() { PayFormKit::showRaised(*this); }

void OvoPayPopup::onConfirm() {
    auto& state = *qz().GameState;
    const std::string typedName = nameInput_->getText();
    const std::string typedPhone = phoneInput_->getText();
    // Stored before the checks and untrimmed, so even an entry refused below comes back as typed
    // when the form is next built.
    state.putString(Const::OVO_NAME, typedName);
    state.putString(Const::OVO_PHONE, typedPhone);
    const std::string name = PayFormKit::trimmed(typedName);
    const std::string phone = PayFormKit::trimmed(typedPhone);
    // The name is checked first, so with both boxes blank only the name tip shows.
    if (name.empty()) {
        PopupKit::showTip("POINTSMALL", "NAME_TIP");
        return;
    }
    if (phone.empty()) {
        PopupKit::showTip("POINTSMALL", "PHONE_NUM_NIL_TIPS");
        return;
    }
    // The order gets the trimmed texts. Assigning the key replaces an `ovo` that the item already
    // had.
    item_["ovo"] = {{"name", name}, {"mobile", phone}};
    PushCenter::pushEvent(qz().eventNames.MALL_CREATE_ORDER, item_);
    hide();
}

}  // namespace rdv
