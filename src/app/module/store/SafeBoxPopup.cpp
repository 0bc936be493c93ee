/*
 * Builds two tabs of the same parts and moves chips with one signed request. A confirm turns its
 * tab's text into a number whose sign is the direction, putGetGold sends it, and the reply updates
 * the player's record first; showBalances then copies that record into the labels of both tabs.
 * The fee note takes a separate path: it is requested once the popup has been shown, and
 * feeRequest_ keeps a second request from starting meanwhile.
 */
#include "app/module/store/SafeBoxPopup.h"

#include "app/Qz.h"
#include "app/common/Res.h"
#include "app/keys/EventNames.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/ReplyBalance.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float TAB_X = -SafeBoxPopup::WIDTH / 2 + 140;
constexpr float TAB_Y[] = {110, 20};  // take out above save
constexpr float CONTENT_X = 110;      // the tab's content stands right of the tab buttons
constexpr float BOX_DX = 230;         // each box this far left and right of the arrow
constexpr float BOX_Y = 120;
constexpr float INPUT_Y = -90;
constexpr float INPUT_WIDTH = 400;
constexpr float CONFIRM_Y = -200;
constexpr EditBoxColor INPUT_COLOR{40, 44, 70};

}  // namespace

std::optional<long long> SafeBoxPopup::signedAmount(const std::string& typed, int tag) {
    auto amount = MoneyUtil::parseAmountText(typed);
    if (!amount) return std::nullopt;
    // Typing 500 gives -500 on the take-out tab and 500 on the save tab. Even the largest 64-bit
    // amount can be negated, since the negative range reaches one further.
    return tag == TAG_OUT ? -*amount : *amount;
}

SafeBoxPopup::SafeBoxPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_big)) {
    setName("SafeBoxPopup");
    PanelFrame::dress(*this, PopupKit::text("SAFEBOX", "TITLE"));
    buildTab(TAG_OUT);
    buildTab(TAG_SAVE);
    // Comes after both buildTab calls, because it writes to the labels of each tab.
    showBalances();
}

void SafeBoxPopup::buildTab(int tag) {
    Tab& tab = tabs_[index(tag)];
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_tab_unsel);
    // gotoTab disables the button of the open tab, so the disabled picture is what marks the tab
    // as selected.
    o.disable = std::string(ResTable::Common_tab_sel);
    o.text = PopupKit::text("SAFEBOX", tag == TAG_OUT ? "OUT" : "SAVE");
    o.textSize = 28;
    o.callback = [this, tag](UIButton&) { gotoTab(tag); };
    tab.tabBtn = UIButton::create(std::move(o));
    tab.tabBtn->setName("tabBtn" + std::to_string(tag));
    tab.tabBtn->setPosition(TAB_X, TAB_Y[index(tag)]);
    addChild(tab.tabBtn);

    tab.content = engine::Node::create();
    tab.content->setName("tab" + std::to_string(tag));
    // Both contents start hidden, and nothing of either tab's content is visible until gotoTab
    // picks one when the popup opens.
    tab.content->setVisible(false);
    addChild(tab.content);
    auto& content = *tab.content;
    // The left box is where the chips leave from: the safe box when taking out.
    const bool out = tag == TAG_OUT;
    auto left = addBox(content, out ? SAFE_PICTURE : COINS_PICTURE, CONTENT_X - BOX_DX);
    auto right = addBox(content, out ? COINS_PICTURE : SAFE_PICTURE, CONTENT_X + BOX_DX);
    // The two sides swap between the tabs, at x = -120 and 340, so the labels are stored by what
    // they show. showBalances can then fill them without asking which tab it has.
    tab.safebox = out ? left : right;
    tab.wallet = out ? right : left;
    auto arrow = engine::Sprite::create(ARROW_PICTURE);
    arrow->setPosition(CONTENT_X, BOX_Y);
    content.addChild(arrow);
    if (!out) {
        // Only the save tab makes this label. It wraps at a width of 2 * 230 - 160 = 300 and,
        // anchored at its top, grows downward from y = 76.
        feeNote_ = engine::Label::create("", "", 18, {2 * BOX_DX - 160, 0}, engine::TextHAlignment::CENTER);
        feeNote_->setAnchorPoint({0.5f, 1});
        feeNote_->setPosition(CONTENT_X, BOX_Y - 44);
        feeNote_->setName("feeNote");
        content.addChild(feeNote_);
    }

    // Anchored at its right edge, the tip ends at x = -106, which is 16 left of where the input is
    // placed.
    PanelFrame::addLabel(content, PopupKit::text("SAFEBOX", "INPUT_TIP"), {CONTENT_X - INPUT_WIDTH / 2 - 16, INPUT_Y},
                         28, 1);
    EditBoxOptions box;
    box.fontSize = 36;
    box.size = engine::Size{INPUT_WIDTH, 52};
    box.maxLength = INPUT_MAX_LENGTH;
    box.placeHolder = "";
    box.fontColor = INPUT_COLOR;
    box.scale9Image = std::string(ResTable::Common_chat_input_bg);
    box.scale9ImageSize = engine::Size{INPUT_WIDTH + 12, 60};
    box.imageOffset = engine::Vec2{INPUT_WIDTH / 2, 0};
    tab.input = EditBox::create(std::move(box));
    tab.input->getBox()->setName("inputBox" + std::to_string(tag));
    tab.input->setPosition(CONTENT_X - INPUT_WIDTH / 2, INPUT_Y);
    content.addChild(tab.input);

    UIButtonOptions c;
    c.normal = std::string(ResTable::Common_btn_yellow_big_btn);
    c.text = PopupKit::text("SENDTOOTHERS", "TITLE");
    c.textSize = 30;
    c.callback = [this, tag](UIButton&) { onConfirm(tag); };
    tab.confirmBtn = UIButton::create(std::move(c));
    tab.confirmBtn->setName("confirmBtn" + std::to_string(tag));
    tab.confirmBtn->setPosition(CONTENT_X, CONFIRM_Y);
    content.addChild(tab.confirmBtn);
}

std::shared_ptr<engine::Label> SafeBoxPopup::addBox(engine::Node& content, const char* picture, float x) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(x, BOX_Y);
    content.addChild(sprite);
    return PanelFrame::addLabel(content, "", {x, BOX_Y - 84}, 28);
}

void SafeBoxPopup::showBalances() {
    const auto& player = *qz().PlayerManager;
    for (Tab& tab : tabs_) {
        tab.wallet->setString(MoneyUtil::splitMoneyForThree(player.getMoney()));
        tab.safebox->setString(MoneyUtil::splitMoneyForThree(player.getSafebox()));
    }
}

void SafeBoxPopup::onShowPopUp() {
    gotoTab(TAG_OUT);
    // A request dropped by the last close is no longer under way.
    feeRequest_.reset();
    // The wallet figure comes from the event's payload, not from the player's record, and the safe
    // box labels are left as they are.
    listen(UPDATE_GOLD, [this](const Json& payload) {
        const std::string gold =
            MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(field<Json>(payload, "isGiveGold"), true));
        for (Tab& tab : tabs_) tab.wallet->setString(gold);
    });
}

void SafeBoxPopup::onShowed() {
    reqSafeBoxInfo([this](const Json& reply) {
        const Json info = field<Json>(reply, "info");
        // The note is the first element of an `info` array. Any other shape, or an empty array,
        // blanks the label.
        feeNote_->setString(info.is_array() && !info.empty() ? jsonText(info[0]).value_or("") : "");
    });
}

void SafeBoxPopup::gotoTab(int tag) {
    if (tag != TAG_OUT && tag != TAG_SAVE) return;
    tab_ = tag;
    // Both tabs are set on every call, so the result does not depend on which tab was open before,
    // not even on the first call, when tab_ is still 0.
    for (int t : {TAG_OUT, TAG_SAVE}) {
        Tab& tab = tabs_[index(t)];
        tab.tabBtn->setButtonEnabled(t != tag);
        tab.content->setVisible(t == tag);
    }
}

void SafeBoxPopup::onConfirm(int tag) {
    auto num = signedAmount(inputBox(tag)->getText(), tag);
    if (!num) {
        PopupKit::showTip("SAFEBOX", "PLS_INPUT_NUM");
        return;
    }
    putGetGold(*num);
}

void SafeBoxPopup::putGetGold(long long num) {
    // A weak pointer lets the reply find out whether the popup still exists without keeping it
    // alive; a captured `this` could dangle by then.
    std::weak_ptr<engine::Node> self = weak_from_this();
    PopupKit::busyRequest(
        moveNotice_,
        {.params = {{"cmd", "User-safebox"}, {"param", {{"num", num}, {"type", 1}}}},
         .onReply =
             [self, num](const Json& reply) {
                 if (!reply.is_object()) {
                     PopupKit::showTip("SAFEBOX", "OPERATION_FAIL");
                     return;
                 }
                 // The fallback of -1 keeps a reply without `ret` from being taken for code 2
                 // below.
                 const int ret = field<int>(reply, "ret", -1);
                 const Json info = field<Json>(reply, "info");
                 // The record is updated before the popup is touched, because onMoved reads the
                 // new amounts back from it. A closed popup skips only onMoved; the record, the
                 // event and the tip go ahead as usual.
                 if (retOk(reply)) {
                     // In this reply `gold` carries the chips of the wallet.
                     ReplyBalance::money(info, "gold");
                     ReplyBalance::safebox(info, "safebox");
                     // Being alive is not enough: a popup taken off its parent can still be held
                     // elsewhere, so the parent is checked too.
                     if (auto node = self.lock(); node && node->getParent())
                         std::static_pointer_cast<SafeBoxPopup>(node)->onMoved();
                     PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE, Json::object());
                     // The sign picks the text, so a num of -500 shows SUCCESS_GET.
                     PopupKit::showTip("SAFEBOX", num > 0 ? "SUCCESS_TIPS" : "SUCCESS_GET");
                 } else if (ret == 2) {
                     PopupKit::showTip("MALL", "GOLD_NOT_ENOUCH");
                 } else if (auto msg = fieldIf<std::string>(info, "msg"); msg && !msg->empty()) {
                     PopupKit::showTip(*msg);
                 } else {
                     PopupKit::showTip("SAFEBOX", "OPERATION_FAIL");
                 }
             },
         .onNotJson = [] { PopupKit::showTip("SAFEBOX", "OPERATION_FAIL"); }});
}

void SafeBoxPopup::onMoved() {
    showBalances();
    // Both boxes are emptied, including the hidden tab's, which a mere change of tab would keep.
    for (Tab& tab : tabs_) tab.input->setText("");
}

void SafeBoxPopup::reqSafeBoxInfo(std::function<void(const Json& reply)> success, std::function<void()> /*fail*/) {
    // The popup's only caller passes no failure callback, and no path would call one.
    if (feeRequest_) return;
    // Each of the three endings resets feeRequest_. If one did not, the guard above would turn
    // away further requests until the popup is opened again.
    feeRequest_ = busyRequest({.params = {{"cmd", "Rule-savebox"}, {"param", {{"type", 1}}}},
                               .onReply =
                                   [this, success = std::move(success)](const Json& reply) {
                                       // Reset before success runs, so the callback could already
                                       // start another request.
                                       feeRequest_.reset();
                                       if (retOk(reply)) {
                                           if (success) success(reply);
                                       } else if (auto msg = fieldIf<std::string>(field<Json>(reply, "info"), "msg");
                                                  msg && !msg->empty()) {
                                           PopupKit::showTip(*msg);
                                       }
                                   },
                               .onFailure = [this](int) { feeRequest_.reset(); },
                               .onNotJson = [this] { feeRequest_.reset(); }});
}

}  // namespace rdv
