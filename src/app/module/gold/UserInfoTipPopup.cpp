/*
 * Turns one tag into both the help text, chosen in the constructor, and the height at which show()
 * places the bubble.
 */
#include "app/module/gold/UserInfoTipPopup.h"

#include "app/popup/CoinRecordListPopup.h"
#include "app/popup/PopupKit.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace rdv {

UserInfoTipPopup::UserInfoTipPopup(int tag) : Panel({WIDTH, HEIGHT}, std::string(BACKGROUND)), tag_(tag) {
    setName("UserInfoTipPopup");
    auto text = engine::Label::create(
        PopupKit::text("COMMON", tag == TAG_DEPOSITED ? "DEPOSITED_TIP" : "WITHDRAWABLE_TIP"), "", 18,
        {WIDTH - 20, 0}, engine::TextHAlignment::CENTER);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setName("tipText");
    // Dark on the light bubble.
    text->setColor({40, 44, 70});
    addChild(text);
}

void UserInfoTipPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    // 65 above the help button of its row.
    const float down = tag_ == TAG_DEPOSITED ? 20 : 142;
    // The centre stands 318 right of the screen's middle and 20 below it for tag 1, 142 below it
    // for any other tag.
    showPanel_({.modal = false, .at = {win.width / 2 + 318, win.height / 2 - down}});
}

void UserInfoTipPopup::onShowPopUp() {
    // The event's payload plays no part: the event alone hides the bubble.
    listen(CoinRecordListPopup::POPUP_CLOSE_EVENT, [this](const Json&) { hidePanel_(); });
}

}  // namespace rdv
