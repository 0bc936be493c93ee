/*
 * Shows a player's coin records, filtered by a type chosen in a drop-down. Once the popup is shown
 * it asks for the types; their reply is raised as REQUEST_LIST, whose listener selects the first
 * type and searches at once. The records come back the same way through UPDATE_LIST and replace
 * the rows of the list. A choice in the drop-down only changes selected_, and the search button
 * then fetches the records for it.
 */
#include "app/module/gold/CoinRecordPopup.h"

#include <cmath>

#include "app/Qz.h"
#include "app/common/Res.h"
#include "app/module/gold/CoinRecordListPopup.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float ROW_Y = 200;  // the type row under the title
constexpr float SELECTOR_X = -415;  // the left edge, over the drop-down's
constexpr float SELECTOR_WIDTH = 300;

}  // namespace

CoinRecordPopup::Amount CoinRecordPopup::amountOf(const Json& cgold) {
    // The sign is written by hand, so the magnitude is formatted without one. Zero, or a value
    // that is no number, gets a "+" but does not count as a gain: 50 is "+" and a gain, 0 is "+"
    // and none, -50 is "-" and none.
    const double value = jsonNumber(cgold).value_or(0);
    return {(value >= 0 ? "+" : "-") + MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(std::fabs(value), true)),
            value > 0};
}

CoinRecordPopup::CoinRecordPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_big)) {
    setName("CoinRecordPopup");
    PanelFrame::dress(*this, PopupKit::text("COMMON", "COINS_RECORDS"));
    PanelFrame::addLabel(*this, PopupKit::text("COMMON", "TYPE"), {SELECTOR_X - 12, ROW_Y}, 24, 1);
    auto box = engine::Sprite::create(SELECTOR_BG);
    // Positioned by its centre: -415 + 300 / 2 = -265 keeps the left edge of a box 300 wide at
    // SELECTOR_X.
    box->setPosition(SELECTOR_X + SELECTOR_WIDTH / 2, ROW_Y);
    addChild(box);
    selector_ = PanelFrame::addLabel(*this, "", {SELECTOR_X + 14, ROW_Y}, 22, 0);
    selector_->setName("selector");
    dropDownBtn_ = UIButton::createPicture(DROP_DOWN, [this] { onDropDown(); });
    dropDownBtn_->setName("dropDownBtn");
    dropDownBtn_->setPosition(SELECTOR_X + SELECTOR_WIDTH - 24, ROW_Y);
    addChild(dropDownBtn_);
    searchBtn_ = PanelFrame::addButton(*this, "searchBtn", PopupKit::text("COMMON", "SEARCH"), {360, ROW_Y},
                                       [this] { onSearch(); }, std::string(ResTable::Common_btn_green_2));
    list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    list_->setName("recordList");
    list_->setPosition(0, -55);
    addChild(list_);
}

void CoinRecordPopup::onShowPopUp() {
    // These listeners must be in place before requestTypes gets its reply, because the replies
    // reach the popup only as events. An empty type list selects nothing, so no search is made.
    listen(REQUEST_LIST, [this](const Json& types) {
        if (types.is_array() && !types.empty()) {
            selectType(types[0]);
            onSearch();
        }
    });
    listen(UPDATE_LIST, [this](const Json& records) { showRecords(records); });
    listen(rdv::CoinRecordListPopup::UPDATE_TYPE_EVENT, [this](const Json& type) { selectType(type); });
}

void CoinRecordPopup::onShowed() {
    qz().ui->Loading->hide();
    requestTypes();
}

void CoinRecordPopup::onClearPopup() {
    // The drop-down is shown as a popup of its own, not as a child of this one, so it is told of
    // the closing by event.
    PushCenter::pushEvent(rdv::CoinRecordListPopup::POPUP_CLOSE_EVENT, Json::object());
}

void CoinRecordPopup::requestTypes() {
    // Replies go through the popup's own events: a late one finds no listener.
    busyRequest({.params = {{"cmd", "Gold-actidList"}, {"param", Json::object()}},
                 .onReply = [this](const Json& reply) {
                     if (!retOk(reply)) {
                         PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                         return;
                     }
                     // Stored before the event is raised, since onDropDown passes types_ to the
                     // drop-down. While it is null the drop-down button does nothing.
                     types_ = field<Json>(reply, "info");
                     if (!types_.is_null()) PushCenter::pushEvent(REQUEST_LIST, types_);
                 }});
}

void CoinRecordPopup::onSearch() {
    // Nothing can be searched for until the first type has been selected.
    if (selected_.is_null()) return;
    busyRequest({.params = {{"cmd", "Gold-recordList"}, {"param", {{"actid", field<Json>(selected_, "id")}}}},
                 .onReply = [](const Json& reply) {
                     // A refused search raises no event, so the rows already listed stay. A good
                     // reply without info passes an empty array, which clears them.
                     if (retOk(reply)) PushCenter::pushEvent(UPDATE_LIST, field<Json>(reply, "info", Json::array()));
                 }});
}

void CoinRecordPopup::onDropDown() {
    if (types_.is_null()) return;
    std::make_shared<gold::CoinRecordListPopup>(types_)->show();
}

void CoinRecordPopup::selectType(const Json& type) {
    selected_ = type;
    selector_->setString(field<std::string>(type, "name"));
}

void CoinRecordPopup::showRecords(const Json& records) {
    // Cleared before the check, so records that are no array leave an empty list and not the
    // previous rows.
    list_->removeAllItems();
    if (!records.is_array()) return;
    for (const Json& record : records) list_->addNode(recordRow(record), LIST_WIDTH, ROW_PITCH);
}

engine::NodePtr CoinRecordPopup::recordRow(const Json& record) {
    auto row = engine::Node::create();
    row->setContentSize({LIST_WIDTH, ROW_PITCH});
    row->setName("recordRow");
    const float y = ROW_PITCH / 2;
    auto bg = engine::Sprite::create(ROW_BG);
    bg->setPosition(LIST_WIDTH / 2, y);
    row->addChild(bg);
    PanelFrame::addLabel(*row, field<std::string>(record, "actid"), {30, y}, 22, 0)->setName("actid");
    PanelFrame::addLabel(*row, field<std::string>(record, "time"), {LIST_WIDTH / 2, y}, 22)->setName("time");
    const Amount amount = amountOf(field<Json>(record, "cgold", 0));
    auto label = PanelFrame::addLabel(*row, amount.text, {LIST_WIDTH - 30, y}, 24, 1);
    label->setName("cgold");
    label->setColor(amount.gain ? GAIN_COLOR : OTHER_COLOR);
    // The decorations follow the amount's width, so this is measured once its text is set. For a
    // label 100 wide, left is LIST_WIDTH - 130 and the two sprites are centred at LIST_WIDTH - 154
    // and LIST_WIDTH - 182.
    const float left = LIST_WIDTH - 30 - label->getContentSize().width;
    for (float dx : {-24.f, -52.f}) {
        auto deco = engine::Sprite::create(DECORATION);
        deco->setPosition(left + dx, y);
        row->addChild(deco);
    }
    return row;
}

}  // namespace rdv
