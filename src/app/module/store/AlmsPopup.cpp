/*
 * Fills two alternative views, a buyer's and a holder's, from one server reply, and at most one of
 * them is visible at a time. requestCardInfo does not touch the labels itself: it pushes the
 * reply's info as ALMS_RECEIVE_DATA, and the listener set in onShowPopUp hands it to
 * onUpdateCardInfo, which leaves payModes_ and counts_ behind for the two buttons. A purchase runs
 * from onBuyClick either straight to mallUtil_ or through a payer form, with formItem_ marking the
 * entry until its confirm event returns. A claim adjusts counts_ locally and redraws the holder's
 * lines.
 */
#include "app/module/store/AlmsPopup.h"

#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/common/Res.h"
#include "app/keys/EventNames.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/util/Util.h"
#include "core/util/JsonField.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float DESC_Y = 130;
constexpr float VIEW_Y = 0;
constexpr engine::Color3B GOLD_TEXT{255, 220, 90};
constexpr engine::Color3B ADVANTAGE_TEXT{230, 60, 50};

std::string plain(double value) { return MoneyUtil::shortestText(value); }

}  // namespace

// A value with no number in it gives an empty optional, which equals neither 1.0 nor 2.0, so it
// falls through to the disabled "GET" look along with every other number. buildHolderView relies
// on this when it passes null.
AlmsPopup::ClaimLook AlmsPopup::claimLookOf(const Json& isGive) {
    const auto state = jsonNumber(isGive);
    if (state == 1.0) return {CLAIM_ACTIVE, "GET", true};
    if (state == 2.0) return {CLAIM_GREY, "HAS_GET", false};
    return {CLAIM_GREY, "GET", false};
}

std::string AlmsPopup::priceText(const Json& entry) {
    const Json price = field<Json>(entry, "price", 0);
    const std::string currency = field<std::string>(entry, "currency");
    if (currency == "USD") return "$" + plain(jsonNumber(price).value_or(0));
    return MoneyUtil::splitMoneyForThree(price) + Util::getCurrency(currency);
}

// The discount is a fraction, not a percentage: 0.5 becomes "+50%!", and a value that holds no
// number becomes "+0%!".
std::string AlmsPopup::advantageText(const Json& discount) {
    return "+" + plain(jsonNumber(discount).value_or(0) * 100) + "%!";
}

bool AlmsPopup::needsPayerForm(int mode) {
    return mode == MallUtil::MODE_CODE_PAY || mode == MallUtil::MODE_CODE_PAY_2 || mode == MallUtil::MODE_EWALLET;
}

// Both views start hidden and the description starts empty, so until the first usable reply the
// popup shows little more than its frame and title.
AlmsPopup::AlmsPopup(int /*popType*/, std::function<void()> /*callback*/)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_mid_3)) {
    setName("AlmsPopup");
    PanelFrame::dress(*this, PopupKit::text("ALMS", "TITLE"));
    desc_ = PanelFrame::addText(*this, "desc", "", DESC_Y, 24);
    buildBuyerView();
    buildHolderView();
}

void AlmsPopup::buildBuyerView() {
    buyerView_ = engine::Node::create();
    buyerView_->setName("buyerView");
    buyerView_->setPosition(0, VIEW_Y);
    buyerView_->setVisible(false);
    addChild(buyerView_);
    auto& view = *buyerView_;
    auto picture = [&view](const char* path, engine::Vec2 at) {
        auto sprite = engine::Sprite::create(path);
        sprite->setPosition(at);
        view.addChild(sprite);
    };
    picture(COIN_HEAP, {-250, 20});
    picture(ARROW, {-110, 20});
    picture(COIN_HEAP_BIG, {40, 20});
    dayCount_ = PanelFrame::addLabel(view, "", {-110, 62}, 30);
    dayCount_->setName("dayCount");
    dayCount_->setColor(GOLD_TEXT);
    total_ = PanelFrame::addLabel(view, "", {40, -52}, 28);
    total_->setName("total");
    total_->setColor(GOLD_TEXT);
    picture(TIP_BUBBLE, {240, 30});
    PanelFrame::addLabel(view, PopupKit::text("ALMS", "FREE"), {240, 58}, 26);
    advantage_ = PanelFrame::addLabel(view, "", {240, 18}, 34);
    advantage_->setName("advantage");
    advantage_->setColor(ADVANTAGE_TEXT);

    UIButtonOptions o;
    o.normal = BUY_BUTTON;
    // The caption stays empty until onUpdateCardInfo receives pay entries and writes the price. A
    // tap before then does nothing, because onBuyClick returns while payModes_ is empty.
    o.text = "";
    o.textSize = 32;
    o.callback = [this](UIButton&) { onBuyClick(); };
    buyBtn_ = UIButton::create(std::move(o));
    buyBtn_->setName("buyBtn");
    buyBtn_->setPosition(0, -150);
    view.addChild(buyBtn_);
}

// holderView_ must already be created, as it is dereferenced here. Only the heading gets its final
// text; the two returned labels stay empty until showCounts fills them.
AlmsPopup::HolderLine AlmsPopup::addHolderLine(const char* headKey, float y) {
    auto& view = *holderView_;
    PanelFrame::addLabel(view, PopupKit::text("ALMS", headKey), {-80, y}, 28, 1);
    HolderLine line;
    line.days = PanelFrame::addLabel(view, "", {-60, y}, 28, 0);
    line.days->setColor(GOLD_TEXT);
    line.amount = PanelFrame::addLabel(view, "", {110, y}, 28, 0);
    line.amount->setColor(GOLD_TEXT);
    return line;
}

void AlmsPopup::buildHolderView() {
    holderView_ = engine::Node::create();
    holderView_->setName("holderView");
    holderView_->setPosition(0, VIEW_Y);
    holderView_->setVisible(false);
    addChild(holderView_);
    gotten_ = addHolderLine("GOTTON_INFO_HEAD", 50);
    toGet_ = addHolderLine("TO_GET_INFO_HEAD", -10);

    UIButtonOptions o;
    o.normal = CLAIM_ACTIVE;
    // Both pictures are handed over once, here, so showClaim only has to switch the enabled flag
    // and the caption.
    o.disable = std::string(CLAIM_GREY);
    o.text = PopupKit::text("ALMS", "GET");
    o.textSize = 32;
    o.size = engine::Size{CLAIM_WIDTH, CLAIM_HEIGHT};
    o.callback = [this](UIButton&) { onGetClick(); };
    getBtn_ = UIButton::create(std::move(o));
    getBtn_->setName("getBtn");
    getBtn_->setPosition(0, -140);
    holderView_->addChild(getBtn_);
    // Starts the button disabled, so that no claim can be sent before the server has told today's
    // state.
    showClaim(claimLookOf(nullptr));
}

void AlmsPopup::show() { showPanel_({.modal = false}); }

void AlmsPopup::onShowPopUp() {
    listen(EVENT_NAMES.ALMS_RECEIVE_DATA, [this](const Json& info) { onUpdateCardInfo(info); });
    listen(EVENT_NAMES.MALL_CREATE_ORDER, [this](const Json& item) { onMallCreateOrder(item); });
    listen(EVENT_NAMES.EVT_ENTER_FOREGROUND, [this](const Json&) { enterBackground(); });
}

void AlmsPopup::onShowed() { requestCardInfo(); }

// With formItem_ empty, onMallCreateOrder turns away any confirm, so a payer form left open cannot
// start an order for a popup that has been cleared.
void AlmsPopup::onClearPopup() {
    mallUtil_.cancelRequest();
    formItem_.reset();
}

void AlmsPopup::requestCardInfo() {
    // The reply handler captures nothing of the popup and works through the event alone. A failed
    // reply, or one without "info", pushes nothing and leaves the views as they were.
    busyRequest({.params = {{"cmd", "Gift-monthCardInfo"}, {"param", {{"gid", qz().PlayerManager->getGid()}}}},
                 .onReply = [](const Json& reply) {
                     if (!retOk(reply) || !hasField(reply, "info")) return;
                     PushCenter::pushEvent(EVENT_NAMES.ALMS_RECEIVE_DATA, reply["info"]);
                 }});
}

// The three parts of the info are handled independently: terms, pay entries and the holder's
// record. A part that is absent leaves what an earlier reply showed, so a partial update does not
// blank the popup.
void AlmsPopup::onUpdateCardInfo(const Json& info) {
    const Json cardInfo = field<Json>(info, "cardInfo");
    // A holder's record without the card's terms counts a daily amount of 0.
    const double daily = field<double>(cardInfo, "giveGold");
    if (!cardInfo.is_null()) {
        const double days = field<double>(cardInfo, "day", DEFAULT_DAYS);
        desc_->setString(PopupKit::text("ALMS", "DESC_PART1") + plain(daily) + PopupKit::text("ALMS", "DESC_PART2") +
                         plain(days) + PopupKit::text("ALMS", "DESC_PART3"));
        dayCount_->setString("X" + plain(days));
        // The total is derived here, not sent: 30 days at 3000 a day make 90000, shown grouped.
        total_->setString(MoneyUtil::splitMoneyForThree(days * daily));
        advantage_->setString(advantageText(field<Json>(cardInfo, "discount", 0)));
    }
    // An empty or malformed list keeps the previous entries. The label and onBuyClick both use
    // element 0, so the price shown is that of the entry ordered; change them together.
    if (const Json modes = field<Json>(info, "mode"); modes.is_array() && !modes.empty()) {
        payModes_ = modes;
        buyBtn_->setButtonLabelString(priceText(modes[0]));
    }
    // There are three cases: null keeps the current view, an object shows the holder's view, and
    // any other value means no card is held and shows the buyer's view.
    const Json holder = field<Json>(info, "userCardInfo");
    if (holder.is_null()) return;
    const bool holds = holder.is_object();
    buyerView_->setVisible(!holds);
    holderView_->setVisible(holds);
    if (!holds) return;
    // The values are matched to HolderCounts by position, so they must follow its field order:
    // received, toReceive, daily.
    counts_ = HolderCounts{field<double>(holder, "receiveCount"), field<double>(holder, "notReceiveCount"), daily};
    showCounts(*counts_);
    showClaim(claimLookOf(field<Json>(holder, "isGive")));
}

// Amounts are computed from the day counts: 3 days received at 3000 give 9000. The DAY text is
// appended without a space, while COIN gets one in front.
void AlmsPopup::showCounts(const HolderCounts& c) {
    const std::string day = PopupKit::text("ALMS", "DAY");
    const std::string coin = " " + PopupKit::text("ALMS", "COIN");
    gotten_.days->setString(plain(c.received) + day);
    gotten_.amount->setString(plain(c.received * c.daily) + coin);
    toGet_.days->setString(plain(c.toReceive) + day);
    toGet_.amount->setString(plain(c.toReceive * c.daily) + coin);
}

void AlmsPopup::showClaim(const ClaimLook& look) {
    getBtn_->setButtonEnabled(look.enabled);
    getBtn_->setButtonLabelString(PopupKit::text("ALMS", look.key));
}

void AlmsPopup::onBuyClick() {
    if (payModes_.empty()) return;
    const Json& entry = payModes_[0];
    if (needsPayerForm(field<int>(entry, "mode"))) {
        payThroughForm(entry);
        return;
    }
    mallUtil_.createOrder(entry);
}

// formItem_ is set before the form opens, so a confirm finds its entry however soon it comes.
// Handing over another entry replaces the earlier one.
void AlmsPopup::payThroughForm(const Json& item) {
    // The form's confirm comes back through onMallCreateOrder with the payer's details added.
    formItem_ = item;
    MallUtil::openPayerForm(item);
}

void AlmsPopup::onMallCreateOrder(const Json& item) {
    // Another screen's form (the shop's) confirms its own item: that one is not ordered here.
    if (!formItem_ || !MallUtil::sameEntry(item, *formItem_)) return;
    // Clearing the mark before the delay makes a repeated confirm fail the check above, so one
    // form leads to one order.
    formItem_.reset();
    // The order is made from the event's item, not from the stored entry, since only the former
    // carries the payer's details. It is captured by value because the reference need not outlive
    // this call.
    schedulerPool().delayCall([this, item](SchedulerPool&) { mallUtil_.createOrder(item); }, ORDER_DELAY);
}

void AlmsPopup::onSmsBuyClick() {
    for (const Json& entry : payModes_)
        if (field<int>(entry, "mode") == MODE_SMS) mallUtil_.createOrder(entry);
}

void AlmsPopup::onGetClick() {
    busyRequest({.params = {{"cmd", "Gift-giveCard"}, {"param", {{"gid", qz().PlayerManager->getGid()}}}},
                 .onReply = [this](const Json& reply) {
                     // After a failed claim the button and the counts stay as they were, so the
                     // player can try again.
                     if (!retOk(reply)) return;
                     showClaim({CLAIM_GREY, "HAS_GET", false});
                     // The server's counts replace these at the next card reply.
                     if (counts_) {
                         // One day moves between the two lines, so their sum is unchanged: 3 and
                         // 27 become 4 and 26.
                         ++counts_->received;
                         --counts_->toReceive;
                         showCounts(*counts_);
                     }
                     qz().AnimManager->playMoneyAnimation(counts_ ? counts_->daily : 0, 0, 0);
                     qz().PlayerManager->requestUserInfo();
                 }});
}

}  // namespace rdv
