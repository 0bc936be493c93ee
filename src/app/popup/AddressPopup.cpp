/*
 * Shows a form for a postal address, fills it with the stored one and hands the result to a
 * callback. Once shown, the popup requests the address, and onMyAddress copies the reply into the
 * fields. Four rows keep their text in their inputs, while the address proper lives in address_,
 * which setAddress changes together with its label. OK gathers everything through record(), checks
 * it with missingHint and only then closes.
 */
#include "app/popup/AddressPopup.h"

#include "app/common/Res.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

constexpr const char* INPUT_BG = "image/popup/address/address_input_bg.png";
constexpr float LABEL_X = -380;
constexpr float INPUT_X = -200;
constexpr float INPUT_W = 560;
constexpr float INPUT_H = 50;
constexpr float FONT = 24;
// Heights of the four single-line rows, 65 apart; the address box starts below them at
// ADDRESS_TOP.
constexpr float ROW_Y[4] = {160, 95, 30, -35};
constexpr float ADDRESS_TOP = -75;
constexpr float ADDRESS_H = 100;
const engine::Color4B INPUT_COLOR{255, 255, 255, 255};
const engine::Color4B HINT_COLOR{150, 150, 170, 255};
EditBoxColor boxColor(engine::Color4B c) { return {c.r, c.g, c.b}; }
// These four arrays and ROW_Y share one index, as do inputs_ and the fixed indexes in record(). A
// change of order must be made in all of them.
constexpr const char* ROW_NAMES[4] = {"NAME", "PHONE", "EMAIL", "ZIP_CODE"};
constexpr const char* ROW_HINTS[4] = {"NAMETIP", "PHONETIP", "MAILTIP", "ZIP_CODE_TIP"};
constexpr const char* INPUT_NAMES[4] = {"nameInput", "phoneInput", "emailInput", "zipInput"};
constexpr const char* RECORD_KEYS[4] = {"name", "msisdn", "email", "zipcode"};

std::shared_ptr<engine::Label> rowLabel(Panel& panel, const char* key, float y) {
    auto label = engine::Label::create(PopupKit::text("POINTSMALL", key), "", FONT);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(LABEL_X, y);
    panel.addChild(label);
    return label;
}

// Takes a plain char and knows only these four ASCII characters, so no byte of a multi-byte UTF-8
// character is ever trimmed.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

AddressPopup::AddressPopup(std::optional<int> popType, Callback callBack)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)),
      popType_(popType.value_or(INPUTTYPE)),
      callBack_(std::move(callBack)) {
    setName("AddressPopup");
    // The type chooses only the first title; onMyAddress may replace it once a stored name
    // arrives.
    title_ = engine::Sprite::create(std::string(popType_ == COMFIRMTYPE ? ResTable::comfirm_address_title
                                                                        : ResTable::input_address_title));
    title_->setName("addressTitle");
    title_->setPosition(0, HEIGHT / 2 - 45);
    addChild(title_);
    addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
             {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);

    for (int i = 0; i < 4; ++i) {
        rowLabel(*this, ROW_NAMES[i], ROW_Y[i]);
        EditBoxOptions o;
        o.fontSize = FONT;
        o.size = engine::Size{INPUT_W, INPUT_H};
        o.maxLength = INPUT_MAX;
        o.placeHolder = PopupKit::text("POINTSMALL", ROW_HINTS[i]);
        o.fontColor = boxColor(INPUT_COLOR);
        o.holderColor = boxColor(HINT_COLOR);
        o.scale9Image = std::string(INPUT_BG);
        o.scale9ImageSize = engine::Size{INPUT_W + 16, INPUT_H};
        // Moves the background from the input's origin to the middle of the row: -200 + 280 = 80,
        // the same x as the address box below.
        o.imageOffset = engine::Vec2{INPUT_W / 2, 0};
        inputs_[i] = EditBox::create(std::move(o));
        inputs_[i]->setName(INPUT_NAMES[i]);
        inputs_[i]->setPosition(INPUT_X, ROW_Y[i]);
        addChild(inputs_[i]);
    }

    // The address: a taller box whose label shows the address (or the hint), under an input that
    // each edit empties again, so that every edit replaces the whole address.
    rowLabel(*this, "ADDRESS", ADDRESS_TOP - 20);
    auto box = engine::Scale9Sprite::create(std::string(INPUT_BG));
    box->setContentSize({INPUT_W + 16, ADDRESS_H});
    box->setPosition(INPUT_X + INPUT_W / 2, ADDRESS_TOP - ADDRESS_H / 2);
    addChild(box);
    // Inset by 4 at the left and right and 6 at the top and bottom of the input's 560 x 100 area,
    // hence 552 x 88. The fixed width lets a long address wrap.
    addressLabel_ = engine::Label::create("", "", FONT, {INPUT_W - 8, ADDRESS_H - 12});
    addressLabel_->setName("addressText");
    addressLabel_->setAnchorPoint({0, 1});
    addressLabel_->setPosition(INPUT_X + 4, ADDRESS_TOP - 6);
    addChild(addressLabel_);
    EditBoxOptions a;
    a.fontSize = FONT;
    a.contentSize = engine::Size{INPUT_W, ADDRESS_H};
    a.maxLength = INPUT_MAX;
    a.fontColor = boxColor(INPUT_COLOR);
    a.callback = [this](int, EditBox& input) {
        setAddress(input.getText());
        input.setText("");
    };
    addressInput_ = EditBox::create(std::move(a));
    addressInput_->setName("addressInput");
    addressInput_->setPosition(INPUT_X, ADDRESS_TOP - ADDRESS_H / 2);
    addChild(addressInput_);
    // address_ is still empty here, so this puts up the hint until a stored or typed address
    // arrives.
    showAddress();

    // Not modal: nothing lies between it and the screen beneath, so OK keeps its taps.
    PanelFrame::addButton(*this, "okBtn", PopupKit::text("COMMON", "OK"), {0, -HEIGHT / 2 + 50}, [this] { onOk(); })
        ->setSwallowTouches(true);
}

void AddressPopup::show() { showPanel_({.modal = false}); }

void AddressPopup::onShowed() {
    busyRequest({.params = {{"cmd", "Pointshop-myAddress"}, {"param", Json::object()}},
                 .onReply = [this](const Json& reply) { onMyAddress(reply); }});
}

// A failed reply, or one without an info object, leaves the form as it is, so the user can still
// fill it in by hand.
void AddressPopup::onMyAddress(const Json& reply) {
    if (!retOk(reply)) return;
    const Json info = jsonMember(reply, "info");
    if (!info.is_object()) return;
    // A field that the record lacks leaves its input untouched instead of clearing it.
    for (int i = 0; i < 4; ++i)
        if (auto value = fieldIf<std::string>(info, RECORD_KEYS[i])) inputs_[i]->setText(*value);
    if (hasField(info, "name")) title_->setImage(std::string(ResTable::comfirm_address_title));
    if (auto stored = fieldIf<std::string>(info, "address")) {
        setAddress(*stored);
        addressInput_->setText("");
    }
}

// Trims both ends, then limits the length in bytes, not characters. Text of nothing but spaces
// becomes empty, which brings the hint back and counts as missing on OK.
std::string AddressPopup::keptAddress(const std::string& typed) {
    size_t from = 0, to = typed.size();
    while (from < to && isSpace(typed[from])) ++from;
    while (to > from && isSpace(typed[to - 1])) --to;
    std::string kept = typed.substr(from, to - from);
    // A text of exactly address_inputNum bytes goes on to the cut below and still comes out whole:
    // kept[cut] is then the string's terminating null, which is no continuation byte. In a longer
    // text, if a three-byte character begins one byte before the limit, cut steps back by one and
    // the whole character is dropped.
    if (kept.size() < address_inputNum) return kept;
    // Back to the start of the character that the limit would split (a continuation byte is
    // 10xxxxxx), so that no character is cut in two.
    size_t cut = address_inputNum;
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
    return kept.substr(0, cut);
}

void AddressPopup::setAddress(const std::string& typed) {
    address_ = keptAddress(typed);
    showAddress();
}

// The hint goes only into the label, never into address_, so it cannot be sent as an address.
void AddressPopup::showAddress() {
    const bool empty = address_.empty();
    addressLabel_->setString(empty ? PopupKit::text("POINTSMALL", "ADDRESSTIP") : address_);
    addressLabel_->setTextColor(empty ? HINT_COLOR : INPUT_COLOR);
}

// Reads the address from address_, because addressInput_ is emptied after each edit.
Json AddressPopup::record() const {
    return {{"msisdn", inputs_[1]->getText()},
            {"name", inputs_[0]->getText()},
            {"email", inputs_[2]->getText()},
            {"zipcode", inputs_[3]->getText()},
            {"address", address_}};
}

// Returns the text keys of the first empty field in the order name, phone, zip code, address, or
// nothing when all four are filled. The email is left out and may stay empty. With both phone and
// address empty, the phone hint is returned.
std::optional<std::pair<const char*, const char*>> AddressPopup::missingHint(const Json& record) {
    static constexpr std::pair<const char*, const char*> REQUIRED[] = {
        {"name", "NAMETIP"}, {"msisdn", "PHONETIP"}, {"zipcode", "ZIP_CODE_TIP"}, {"address", "ADDRESSTIP"}};
    for (const auto& [key, hint] : REQUIRED)
        if (field<std::string>(record, key).empty()) return std::make_pair("POINTSMALL", hint);
    return std::nullopt;
}

void AddressPopup::onOk() {
    if (callBack_) {
        const Json address = record();
        // Checked before hiding, so a missing field shows its tip while the form stays open with
        // all that was typed.
        if (auto hint = missingHint(address)) {
            PopupKit::showTip(hint->first, hint->second);
            return;
        }
        // The callback and the record are both local copies, since hide() may release the popup
        // and its members. Hiding first also lets the callback open another popup after this one
        // has been told to close.
        auto callback = callBack_;
        hide();
        callback(address);
        return;
    }
    // Without a callback there is nobody to take the record, so OK closes without checking the
    // fields.
    hide();
}

}  // namespace rdv
