/*
 * Runs the shop as a chain of requests. onShowed calls gotoTab, which asks for the pay modes;
 * onPayModes keeps them and fills the tab column, which at once reports its first tab to
 * requestGoods. That takes the products from GameState while their version still matches, or asks
 * the backend and lets onGoods store the answer. Both ways end in shownProducts and showBuyGoods,
 * which build the grid. A tap on a product orders it directly or opens a payer form, whose
 * confirmation comes back as MALL_CREATE_ORDER. selectedMode_ decides whether a late reply may
 * still touch the grid.
 */
#include "app/module/store/MallPopup.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/MallRecord.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/Printf.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr const char* BG = "resource/popup/mall/bg.png";
constexpr const char* MONEY_BG = "resource/popup/mall/money_bg.png";
constexpr const char* RECORD_BTN = "resource/popup/mall/record_btn.png";
constexpr const char* GOOD_BG = "resource/popup/mall/good_bg.png";
constexpr const char* COIN_HEAP = "resource/popup/mall/coin_heap_%s.png";
constexpr const char* DISCOUNT_BADGE = "resource/popup/mall/discount_badge.png";
// Panel positions count from the centre. Taking the column and the grid by their middles, this
// leaves a margin of 26 at the panel's left edge and of 24 at its right edge.
constexpr float TABS_X = -MallPopup::WIDTH / 2 + 26 + MallPayMethodView::WIDTH / 2;
constexpr float GRID_X = MallPopup::WIDTH / 2 - 24 - MallPopup::GRID_WIDTH / 2;
constexpr float BODY_Y = -40;
// On a discounted product the new values move left by this much and the old ones right by as much,
// so their centres lie 112 apart.
constexpr float OLD_SHIFT = 56;
const engine::Color4B OLD_COLOR{190, 190, 205, 255};

double number(const Json& record, const char* key) { return field<double>(record, key); }

// "$" for "USD", the code itself otherwise.
std::string currencySign(const std::string& code) { return code == "USD" ? "$" : code; }

// Says how many coins one unit of the currency buys. An amount of 1200 at a price of 2 with the
// sign "$" gives "$1=600.0" and the word for coins.
std::string rateLine(const std::string& sign, double amount, double price) {
    // A product with no price has no rate: dividing by it would say nothing true.
    if (!(price > 0)) return "";
    return sign + "1=" + rdv::sprintf("%.1f", amount / price) + " " + PopupKit::text("MALL", "GOLD_COIN");
}

std::shared_ptr<engine::Label> cellLabel(engine::Node& cell, const std::string& name, const std::string& text,
                                         float size, engine::Vec2 at) {
    auto label = engine::Label::create(text, "", size);
    label->setName(name);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    cell.addChild(label);
    return label;
}

// A one-unit line through the label from its left edge to its right edge.
void strike(engine::Node& cell, const engine::Label& label) {
    const auto size = label.getContentSize();
    const auto at = label.getPosition();
    auto line = engine::DrawNode::create();
    line->drawLine({at.x - size.width / 2, at.y}, {at.x + size.width / 2, at.y}, {1, 1, 1, 1});
    cell.addChild(line);
}

// A button of the popup itself (a scene's picture buttons ignore taps while a popup shows).
UIButtonPtr popupButton(const std::string& picture, std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = picture;
    // The tap handler is moved into the closure, so the button owns it and the caller need not
    // keep it.
    o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
    return UIButton::create(std::move(o));
}

}  // namespace

MallPopup::MallPopup(int arg) : Panel({WIDTH, HEIGHT}, std::string(BG)), arg_(arg) {
    setName("MallPopup");
    PanelFrame::dress(*this, PopupKit::text("MALL", "MALL_TITLE"));

    balanceBox_ = engine::Node::create();
    balanceBox_->setName("balanceBox");
    balanceBox_->setPosition(-WIDTH / 2 + 170, HEIGHT / 2 - 42);
    auto boxBg = engine::Sprite::create(MONEY_BG);
    balanceBox_->addChild(boxBg);
    auto coin = engine::Sprite::create(std::string(ResTable::Common_coin));
    coin->setPosition(-100, 0);
    balanceBox_->addChild(coin);
    balance_ = engine::Label::create("", "", 26);
    balance_->setName("balance");
    balance_->setAnchorPoint({0, 0.5f});
    balance_->setPosition(-76, 0);
    balanceBox_->addChild(balance_);
    addChild(balanceBox_);
    updateBalance();

    auto records = popupButton(RECORD_BTN, [this] {
        // The record page is made on each tap, so it gets the goods type that is current then, not
        // the one at construction.
        std::make_shared<MallRecord>(goodsType_)->show();
    });
    records->setName("recordBtn");
    records->setPosition(WIDTH / 2 - 180, HEIGHT / 2 - 42);
    addChild(records);

    // updateData calls this handler while it runs, so requestGoods must find payModes_ already
    // filled.
    tabs_ = std::make_shared<MallPayMethodView>([this](int mode, const Json& entry) { requestGoods(mode, entry); });
    tabs_->setPosition(TABS_X, BODY_Y);
    addChild(tabs_);

    grid_ = UIListView::create(GRID_WIDTH, GRID_HEIGHT);
    grid_->setName("goodsGrid");
    grid_->setPosition(GRID_X, BODY_Y);
    addChild(grid_);
    noProduct_ = engine::Label::create(PopupKit::text("MALL", "NO_COIN_LABEL"), "", 28);
    noProduct_->setName("noProduct");
    noProduct_->setAnchorPoint({0.5f, 0.5f});
    noProduct_->setPosition(GRID_X, BODY_Y);
    noProduct_->setVisible(false);
    addChild(noProduct_);
}

void MallPopup::show() { showPanel_(); }

void MallPopup::onShowPopUp() {
    listen(qz().eventNames.MALL_UPDATE, [this](const Json&) { updateBalance(); });
    listen(qz().eventNames.MALL_CREATE_ORDER, [this](const Json& item) {
        // Another screen's form (the monthly card's) confirms its own entry: not ordered here.
        if (!formItem_ || !MallUtil::sameEntry(item, *formItem_)) return;
        // Reset before ordering, so a second event for the same entry is ignored until a product
        // opens its form again.
        formItem_.reset();
        // The item is captured by value because the order is created after the event's own data
        // may be gone.
        schedulerPool().delayCall([this, item](SchedulerPool&) { mall_.createOrder(item); }, static_cast<float>(ORDER_DELAY));
    });
}

void MallPopup::onShowed() {
    gotoTab(TAB_CHIPS);
    if (const auto& native = qz().Native) native->verifyIosPay();
    if (const auto& player = qz().PlayerManager) player->requestUserInfo();
}

// The handler given to getMode holds a bare `this`, so the pending request is cancelled when the
// popup is cleared.
void MallPopup::onClearPopup() { mall_.cancelRequest(); }

void MallPopup::gotoTab(int tag) {
    tab_ = tag;
    // The goods types are 1 for gold, 3 for props and 2 for the chips tab and for any unknown tag.
    goodsType_ = tag == TAB_GOLD ? 1 : tag == TAB_PROPS ? 3 : 2;
    balanceBox_->setVisible(tag != TAB_PROPS);
    mall_.getMode(goodsType_, [this](const Json& reply) { onPayModes(reply); });
}

// The constructor calls this too, so the player manager must exist before the popup is made.
void MallPopup::updateBalance() { balance_->setString(MoneyUtil::splitMoneyForThree(qz().PlayerManager->getMoney())); }

void MallPopup::onPayModes(const Json& reply) {
    // A refused reply leaves the tabs and the grid as they are.
    if (!retOk(reply)) return;
    const Json info = jsonMember(reply, "info");
    // Stored before tabs_->updateData, whose callback runs requestGoods at once, and that searches
    // payModes_ for the current version. Info that is not an array counts as an empty list.
    payModes_ = info.is_array() ? info : Json::array();
    if (payModes_.empty()) {
        grid_->removeAllItems();
        shown_.clear();
        noProduct_->setVisible(true);
        return;
    }
    tabs_->updateData(payModes_);
}

int MallPopup::goodsSuffix(int mode, const Json& entry) {
    // Mode and type share one number: mode 12 with type 3 gives 1203, and without a type 1202. The
    // numbers stay distinct as long as the type is between 0 and 99.
    return mode * 100 + (hasField(entry, "type") ? field<int>(entry, "type") : 2);
}

std::string MallPopup::versionOf(const Json& entry) {
    const Json* time = findField(entry, "time");
    return time ? jsonText(*time).value_or(NO_TIME) : NO_TIME;
}

void MallPopup::requestGoods(int mode, const Json& entry) {
    // Set before anything else, also for modes without a grid, so that a reply still on its way
    // for the former tab is recognised as late in onGoods.
    selectedMode_ = mode;
    // Mode 100, and the group entry whose content is not settled, show no grid.
    if (mode == 100 || mode == MallPayMethodView::GROUP_MODE) {
        grid_->setVisible(false);
        noProduct_->setVisible(false);
        return;
    }
    grid_->setVisible(true);
    // The old products go at once, so the former mode's goods cannot be tapped while the new list
    // is loading.
    grid_->removeAllItems();
    shown_.clear();
    const std::string suffix = std::to_string(goodsSuffix(mode, entry));
    auto& state = *qz().GameState;
    const std::string goodKey = rdv::sprintf(Const::KEY_MALL_GOOD, suffix);
    const std::string versionKey = rdv::sprintf(Const::KEY_MALL_VERSION, suffix);
    // For these two modes the cached text is left empty, which makes the test below fail and sends
    // the request each time. onGoods still stores their replies, but this method does not use
    // them.
    const bool alwaysAsk = mode == MallUtil::MODE_STORE_BILLING || mode == MallUtil::MODE_APPLE;
    const std::string cached = alwaysAsk ? "" : state.getString(goodKey);
    const std::string version = state.getString(versionKey);
    // Stays without a value when the mode is not listed, and the cache is then not used. If a mode
    // is listed twice the last entry counts, as it does when onGoods stores the version.
    std::optional<std::string> current;
    for (const auto& listed : payModes_)
        if (field<int>(listed, "mode") == mode) current = versionOf(listed);
    // The cache counts only if the products and a version are stored and the listed version is the
    // same. With "17" stored, a listed "17" shows the cached goods and a listed "18" asks the
    // backend.
    if (!cached.empty() && !version.empty() && current && !current->empty() && *current == version) {
        showBuyGoods(shownProducts(json::decode(cached), entry));
        return;
    }
    const auto size = engine::Director::getInstance()->getVisibleSize();
    const int type = hasField(entry, "type") ? field<int>(entry, "type") : 2;
    busyRequest({.params = {{"cmd", "Pay-getAllPayList"},
                            {"param", {{"gid", qz().PlayerManager->getGid()}, {"mode", mode}, {"type", type}}}},
                 .onReply = [this, mode, entry](const Json& reply) { onGoods(mode, entry, reply); },
                 .spinnerAt = std::pair{size.width / 2 + 120, size.height / 2 + 12}});
}

void MallPopup::onGoods(int mode, const Json& entry, const Json& reply) {
    // A refusal is not kept: it would leave the mode empty until its version changed.
    if (retOk(reply)) {
        const std::string suffix = std::to_string(goodsSuffix(mode, entry));
        auto& state = *qz().GameState;
        for (const auto& listed : payModes_)
            if (field<int>(listed, "mode") == mode)
                state.putString(rdv::sprintf(Const::KEY_MALL_VERSION, suffix), versionOf(listed));
        // The whole reply is stored, hidden products included. shownProducts filters at display
        // time, so a changed "hidden" list works on cached goods too.
        state.putString(rdv::sprintf(Const::KEY_MALL_GOOD, suffix), json::encode(reply));
    }
    // A reply that comes after another tab was chosen belongs to that mode, not to the grid.
    if (mode != selectedMode_) return;
    showBuyGoods(shownProducts(reply, entry));
}

// Keeps the backend's order and drops the products whose id is in the entry's "hidden" list. A
// refused reply or one without an array gives an empty list, which showBuyGoods turns into the "no
// product" note. A product without an id is kept.
std::vector<Json> MallPopup::shownProducts(const Json& reply, const Json& entry) {
    std::vector<Json> out;
    if (!retOk(reply)) return out;
    const Json info = jsonMember(reply, "info");
    const Json hidden = jsonMember(entry, "hidden");
    if (!info.is_array()) return out;
    for (const auto& product : info) {
        const Json* id = findField(product, "id");
        bool hide = false;
        // Ids are compared through jsonText, not as raw JSON values.
        if (id && hidden.is_array())
            for (const auto& h : hidden) hide = hide || jsonText(h) == jsonText(*id);
        if (!hide) out.push_back(product);
    }
    return out;
}

std::vector<int> MallPopup::heapNumbers(const std::vector<Json>& products) {
    std::vector<double> amounts;
    for (const auto& p : products)
        amounts.push_back(field<int>(p, "type", 2) == 2 ? number(p, "money") : number(p, "count"));
    // The sorted amounts give each product its rank, while the result keeps the order of the
    // products. Chip products of 500, 100 and 300 get the heaps 3, 1 and 2.
    std::sort(amounts.begin(), amounts.end());
    std::vector<int> out;
    for (const auto& p : products) {
        int at = 0;
        for (size_t i = 0; i < amounts.size(); ++i)
            if (amounts[i] == number(p, "money")) at = static_cast<int>(i) + 1;
        // The heap number stays between 1 and 6: larger ranks share heap 6, and a product without
        // a match gets heap 1. Equal amounts share the highest of their ranks, so 100, 200 and 200
        // give 1, 3 and 3.
        out.push_back(at == 0 ? 1 : std::min(at, 6));
    }
    return out;
}

MallPopup::CellTexts MallPopup::cellTexts(const Json& product) {
    CellTexts t;
    const double money = number(product, "money");
    const double discount = number(product, "discount");
    const double price = number(product, "price");
    const std::string currency = field<std::string>(product, "currency");
    const std::string sign = currencySign(currency);
    // The discount is a fraction added on top. Money of 1000 with a discount of 0.2 at 2 USD gives
    // an amount of 1200, the badge "+20%", a rate of 600.0 and an old rate of 500.0.
    const double amount = money * (1 + discount);
    t.amount = MoneyUtil::splitMoneyForThree(amount);
    t.rate = rateLine(sign, amount, price);
    // Without a discount the badge stays empty, and showBuyGoods uses the empty badge to leave out
    // the old values.
    if (discount != 0) {
        t.badge = "+" + MoneyUtil::shortestText(discount * 100) + "%";
        t.oldAmount = MoneyUtil::shortestText(money);
        t.oldRate = rateLine(sign, money, price);
    }
    // The price is read again as raw JSON, so that a USD price appears as it was sent and not as a
    // converted double.
    const Json* sent = findField(product, "price");
    if (currency == "USD")
        t.price = "$" + (sent ? jsonText(*sent).value_or("") : "");
    else
        t.price = (sent && !sent->is_null() ? MoneyUtil::splitMoneyForThree(*sent) : "") + currency;
    return t;
}

void MallPopup::showBuyGoods(const std::vector<Json>& products) {
    shown_ = products;
    // Only the note is switched on here; requestGoods has emptied the grid before.
    if (products.empty()) {
        noProduct_->setVisible(true);
        return;
    }
    noProduct_->setVisible(false);
    grid_->removeAllItems();
    const auto heaps = heapNumbers(products);
    // Three products fill a row and the last row takes the rest, so seven products give rows of 3,
    // 3 and 1.
    for (size_t first = 0; first < products.size(); first += 3) {
        auto row = engine::Node::create();
        const size_t count = std::min<size_t>(3, products.size() - first);
        // Centres the row for any count: a single cell sits in the middle of the grid, two lie
        // half a step to either side, and three start one full step left of the middle.
        const float left = GRID_WIDTH / 2 - CELL_STEP * (static_cast<float>(count) - 1) / 2;
        for (size_t k = 0; k < count; ++k) {
            const size_t index = first + k;
            // A copy, because the tap handler captures it and can run long after `products` has
            // gone.
            const Json product = products[index];
            const CellTexts t = cellTexts(product);
            auto cell = popupButton(GOOD_BG, [this, product] { onGoodClick(product); });
            cell->setName(rdv::sprintf("goodBtn%s", index));
            // Lets the grid receive the touch as well, so it can be dragged from a product cell.
            cell->setSwallowTouches(false);
            cell->setPosition(left + CELL_STEP * static_cast<float>(k), ROW_HEIGHT / 2);
            row->addChild(cell);
            auto& c = *cell;
            const auto size = c.getContentSize();
            const float cx = size.width / 2;
            auto heap = engine::Sprite::create(rdv::sprintf(COIN_HEAP, heaps[index]));
            heap->setName("heap");
            heap->setPosition(cx, size.height - 80);
            c.addChild(heap);
            const bool discounted = !t.badge.empty();
            const float shift = discounted ? -OLD_SHIFT : 0;
            cellLabel(c, "amount", t.amount, 28, {cx + shift, 92});
            cellLabel(c, "rate", t.rate, 16, {cx + shift, 66});
            if (discounted) {
                auto badge = engine::Sprite::create(DISCOUNT_BADGE);
                badge->setPosition(38, size.height - 26);
                c.addChild(badge);
                cellLabel(c, "badge", t.badge, 20, {38, size.height - 26});
                auto oldAmount = cellLabel(c, "oldAmount", t.oldAmount, 20, {cx + OLD_SHIFT, 92});
                oldAmount->setTextColor(OLD_COLOR);
                strike(c, *oldAmount);
                auto oldRate = cellLabel(c, "oldRate", t.oldRate, 14, {cx + OLD_SHIFT, 66});
                oldRate->setTextColor(OLD_COLOR);
                // A product without a price has an empty old rate, and then there is no text to
                // strike through.
                if (!t.oldRate.empty()) strike(c, *oldRate);
            }
            cellLabel(c, "price", t.price, 26, {cx, 26});
        }
        grid_->addNode(row, GRID_WIDTH, ROW_HEIGHT);
    }
    grid_->refreshView();
}

void MallPopup::onGoodClick(const Json& product) {
    if (MallUtil::openPayerForm(product)) {
        // When the form has opened, the order waits. The product is remembered so that the
        // MALL_CREATE_ORDER handler can tell this form's confirmation from another screen's.
        formItem_ = product;
        return;
    }
    mall_.createOrder(product);
}

}  // namespace rdv
