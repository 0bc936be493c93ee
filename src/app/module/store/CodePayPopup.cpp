/*
 * Collects a payer name and a payment method and writes them onto the order item, which it then
 * sends out as an event; it places no order itself. The constructor builds the form with an empty
 * method list, onShowed requests the list, and listCallback stores it, picks a default and
 * rebuilds the drop-down. chosen_ is an index into methods_, so the two must change together. Name
 * and method are remembered in GameState and offered again the next time the form opens.
 */
#include "app/module/store/CodePayPopup.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/module/store/PayFormKit.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/util/Printf.h"
#include "core/utils/PushCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float FIELD_X = 110;
constexpr float FIELD_Y = -50;
constexpr float FIELD_W = 340;
constexpr float FIELD_H = 46;
constexpr float ROW_H = 44;
constexpr const char* FIELD_BG = "image/popup/phonecard/input_bg.png";
constexpr const char* DROP_MARK = "image/popup/phonecard/drop_down.png";
constexpr const char* LIST_BG = "image/popup/phonecard/drop_list_bg.png";

// An entry without an id gives an empty optional, which equals no id, so methodsFor passes over
// it.
std::optional<double> idOf(const Json& method) { return fieldIf<double>(method, "id"); }

}  // namespace

// fixedMethod_ has to read the member item_, because the parameter has been moved from by then.
// This works because item_ is declared before fixedMethod_ in the class.
CodePayPopup::CodePayPopup(Json item)
    : Panel({PayFormKit::WIDTH, PayFormKit::HEIGHT}, std::string(PayFormKit::BG)),
      item_(std::move(item)),
      fixedMethod_(field<int>(item_, "mode") == MallUtil::MODE_CODE_PAY) {
    setName("CodePayPopup");
    PayFormKit::dress(*this, PayFormKit::FORM_TITLE);
    PayFormKit::addLine(*this, "Jumlah:", "amount", PayFormKit::amountText(item_), 110);
    nameInput_ = PayFormKit::addInput(*this, "Name:", "nameInput", "Silakan dimasukkan nama",
                                      qz().GameState->getString(Const::CODEPAY_NAME), 30);

    auto caption = engine::Label::create("Cara pembayaran:", "", PayFormKit::FONT);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(PayFormKit::LABEL_X, FIELD_Y);
    addChild(caption);
    UIButtonOptions o;
    o.normal = FIELD_BG;
    o.noAnim = true;
    o.callback = [this](UIButton&) { toggleDropDown(); };
    methodField_ = UIButton::create(std::move(o));
    methodField_->setName("methodField");
    methodField_->setPosition(FIELD_X, FIELD_Y);
    addChild(methodField_);
    // Only a placeholder: choose replaces it with the method's name once the list has arrived, and
    // until then chosen_ is empty.
    methodText_ = engine::Label::create(fixedMethod_ ? "Alfamart" : PopupKit::text("POINTSMALL", "BANK_CARD_OTHER"),
                                        "", PayFormKit::FONT);
    methodText_->setName("methodText");
    methodText_->setAnchorPoint({0, 0.5f});
    methodText_->setPosition(FIELD_X - FIELD_W / 2 + 12, FIELD_Y);
    addChild(methodText_);
    auto mark = engine::Sprite::create(DROP_MARK);
    mark->setPosition(FIELD_X + FIELD_W / 2 - 24, FIELD_Y);
    addChild(mark);
    // Mode 24 pays through one method: its drop-down never opens.
    if (fixedMethod_) methodField_->setButtonEnabled(false);

    PanelFrame::addButton(*this, "confirmBtn", "Tetap", {0, -PayFormKit::HEIGHT / 2 + 56}, [this] { onConfirm(); })
        ->setSwallowTouches(true);
    // Built now, without rows, so that toggleDropDown has a node to work on before the list
    // arrives.
    buildDropDown();
}

void CodePayPopup::show() { PayFormKit::showRaised(*this); }

void CodePayPopup::onShowed() {
    mall_.filinPayList([this](const Json& reply) { listCallback(reply); });
}

void CodePayPopup::onClearPopup() { mall_.cancelRequest(); }

bool CodePayPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    if (removeFunc) removeFunc();
    return true;
}

// Anything but an array counts as an empty list. In mode 24 a list with ids 5, 11 and 8 is cut to
// the entry with 11, but a list without 11 is returned whole.
Json CodePayPopup::methodsFor(int mode, const Json& list) {
    Json methods = list.is_array() ? list : Json::array();
    if (mode != MallUtil::MODE_CODE_PAY) return methods;
    std::optional<Json> alfamart;
    for (const auto& method : methods)
        if (idOf(method) == ALFAMART_ID) alfamart = method;
    return alfamart ? Json::array({*alfamart}) : methods;
}

// The search does not stop at a match, so the last one wins: with names A, B, B and B stored the
// result is 2. A stored name that is no longer offered falls back to 0, and only an empty list
// gives no index.
std::optional<size_t> CodePayPopup::chosenIndex(const Json& methods, const std::string& stored) {
    if (!methods.is_array() || methods.empty()) return std::nullopt;
    std::optional<size_t> index = 0;
    if (!stored.empty())
        for (size_t i = 0; i < methods.size(); ++i)
            if (field<std::string>(methods[i], "name") == stored) index = i;
    return index;
}

void CodePayPopup::listCallback(const Json& reply) {
    if (!retOk(reply)) return;
    methods_ = methodsFor(field<int>(item_, "mode"), jsonMember(reply, "info"));
    // The old index belongs to the old list. If the new list is empty, the choice stays unset and
    // onConfirm will not send an order.
    chosen_.reset();
    if (auto index = chosenIndex(methods_, qz().GameState->getString(Const::CODEPAY_BANKNAME))) choose(*index);
    buildDropDown();
}

void CodePayPopup::choose(size_t index) {
    if (index >= methods_.size()) return;
    chosen_ = index;
    methodText_->setString(field<std::string>(methods_[index], "name"));
    if (dropDown_) dropDown_->setVisible(false);
}

void CodePayPopup::buildDropDown() {
    // The drop-down is rebuilt for each list, and the previous node has to go first or its rows
    // would remain under the new ones. The new one starts closed.
    if (dropDown_) dropDown_->removeFromParent();
    dropDown_ = engine::Node::create();
    dropDown_->setName("dropDown");
    dropDown_->setVisible(false);
    // While it is open a tap anywhere else closes it.
    PanelFrame::addTapArea(*dropDown_, "dropDownCatcher", {2000, 2000}, {0, 0}, [this] { dropDown_->setVisible(false); })
        ->setSwallowTouches(true);
    // The first method has no row.
    const size_t rows = methods_.size() > 1 ? methods_.size() - 1 : 0;
    auto bg = engine::Scale9Sprite::create(LIST_BG);
    // Four methods make three rows and a height of 132; with no rows the background still keeps
    // the height of one.
    const float height = std::max(ROW_H, ROW_H * static_cast<float>(rows));
    bg->setContentSize({FIELD_W, height});
    bg->setPosition(FIELD_X, FIELD_Y - FIELD_H / 2 - height / 2);
    dropDown_->addChild(bg);
    for (size_t i = 1; i < methods_.size(); ++i) {
        // Rows are centred downwards from the field's lower edge at -73: row 1 lies at -95 and row
        // 2 at -139.
        const float y = FIELD_Y - FIELD_H / 2 - ROW_H * (static_cast<float>(i) - 0.5f);
        // The row remembers an index, not a method, so the rows are valid only for the list they
        // were built from.
        auto row = PanelFrame::addTapArea(*dropDown_, rdv::sprintf("methodRow%s", i), {FIELD_W, ROW_H}, {FIELD_X, y},
                                          [this, i] { choose(i); });
        row->setSwallowTouches(true);
        auto name = engine::Label::create(field<std::string>(methods_[i], "name"), "", 22);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(FIELD_X - FIELD_W / 2 + 12, y);
        dropDown_->addChild(name);
    }
    addChild(dropDown_, 10);
}

void CodePayPopup::toggleDropDown() {
    if (fixedMethod_) return;
    dropDown_->setVisible(!dropDown_->isVisible());
}

void CodePayPopup::onConfirm() {
    auto& state = *qz().GameState;
    const std::string typed = nameInput_->getText();
    // Both values are stored before any check, so even a rejected attempt is remembered. The name
    // is kept as typed, while the order gets the trimmed one.
    state.putString(Const::CODEPAY_NAME, typed);
    if (chosen_) state.putString(Const::CODEPAY_BANKNAME, field<std::string>(methods_[*chosen_], "name"));
    const std::string name = PayFormKit::trimmed(typed);
    // A name made only of blanks is trimmed to nothing; the tip appears and the form stays open
    // for another try.
    if (name.empty()) {
        PopupKit::showTip("POINTSMALL", "NAME_TIP");
        return;
    }
    // No method is chosen while the list has not arrived or is empty; the form then stays open
    // without a tip.
    if (!chosen_) return;
    // The order carries the method's id, whereas GameState keeps its name, which is what
    // chosenIndex looks up.
    item_["coda"] = {{"name", name}, {"payMethod", methods_[*chosen_].value("id", Json())}};
    // The event goes out before hide, because closing removes the form at once and item_ belongs
    // to it.
    PushCenter::pushEvent(qz().eventNames.MALL_CREATE_ORDER, item_);
    hide();
}

}  // namespace rdv
