/*
 * Fills the bankruptcy panel in two stages: the constructor lays out title, flowers and close
 * control, and the list appears only once a successful "Config-goldBankrupt" reply brings an
 * `info` field. updateBankruptList then makes or empties the list, and updateItem adds two offer
 * rows and the shop row. An offer becomes its order item while its row is built, so a tap needs no
 * lookup. The relief claim runs apart from this: its reply changes the player's money and leaves
 * the panel as it is.
 */
#include "app/module/gold/GoldBankruptPopup.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/common/Res.h"
#include "app/keys/EventNames.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr engine::Color3B LIGHT_YELLOW{255, 236, 150};
// Seconds for one full turn of the light, so it moves 22.5 degrees a second.
constexpr float LIGHT_TURN_SECONDS = 16;
constexpr float LINE_X = 200;  // the offer line starts right of the gold picture

// Looks up a layout number in the "Bankrupt" style. The fallback covers both a missing StyleUtil
// and an attribute that is not a number, so the popup can be laid out without a style.
float styleNumber(const char* attr, float fallback) {
    const auto& style = poker().StyleUtil;
    if (!style) return fallback;
    return static_cast<float>(jsonNumber(style->getAttr("Bankrupt", attr)).value_or(fallback));
}

// 0 stands in when there is no app, so a request can still be put together.
int currentGameId() { return hasApp() ? app().gameId : 0; }

// Every time-out of this popup's requests tells.
void tellTimeout(int code) {
    // Other failure codes get no tip from here.
    if (TimeoutNotice::isTimeoutCode(code)) PopupKit::showTip("HTTP", "TIMEOUT");
}

}  // namespace

// `count` is in hundredths and goes into `money` undivided, while the name shows units: a count of
// 100000 gives money 100000 and "1000.00 coin". An empty offer yields just money 0 and a name with
// a zero amount.
Json GoldBankruptPopup::orderItemOf(const Json& offer) {
    Json item = Json::object();
    // A field the offer lacks stays out of the item instead of being sent as null.
    for (const char* key : {"mode", "id", "type", "origin", "price"})
        if (hasField(offer, key)) item[key] = offer[key];
    const Json count = field<Json>(offer, "count", 0);
    item["money"] = jsonNumber(count).value_or(0);
    item["name"] = MoneyUtil::formatGold(count, true) + " coin";
    return item;
}

// Price and count both fall back to 0, so the line can be built for an empty offer too.
std::string GoldBankruptPopup::offerLine(const Json& offer) {
    return PopupKit::fill(PopupKit::text("BANKRUPT", "BUYTIPS4"),
                          {MoneyUtil::splitMoneyFormat(field<Json>(offer, "price", 0)),
                           MoneyUtil::splitMoney(MoneyUtil::formatGold(field<Json>(offer, "count", 0), true))});
}

GoldBankruptPopup::GoldBankruptPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_mid_3)) {
    setName("GoldBankruptPopup");
    // Measured from the panel's centre: half the height is 275, so the default offset of -38 puts
    // the title at 237.
    const float titleY = HEIGHT / 2 + styleNumber("TITLEY", -38);
    auto title = engine::Sprite::create(std::string(ResTable::gold_bankrupt_title));
    title->setPosition(0, titleY);
    addChild(title);
    // The flowers' centres stand 50 beyond the title's ends, whatever its width: a title 300 wide
    // puts them at -200 and 200.
    const float flowerX = title->getContentSize().width / 2 + 50;
    for (float side : {-1.f, 1.f}) {
        auto flower = engine::Sprite::create(std::string(ResTable::hall_popup_flower));
        flower->setPosition(side * flowerX, titleY);
        // The right one is the left one mirrored.
        if (side > 0) flower->setFlippedX(true);
        addChild(flower);
    }
    // 35 in from the top right corner, at (379, 240).
    addClose(WIDTH / 2 - 35, HEIGHT / 2 - 35, {70, 70}, PanelFrame::CLOSE);
}

void GoldBankruptPopup::onShowed() { requestBankrupt(); }

void GoldBankruptPopup::requestBankrupt() {
    const auto& player = *qz().PlayerManager;
    busyRequest({.params = {{"cmd", "Config-goldBankrupt"},
                            {"param", {{"gameid", currentGameId()}, {"pid", player.getPid()}, {"gid", player.getGid()}}}},
                 .onReply =
                     [this](const Json& reply) {
                         // A refused reply, or one without `info`, changes nothing. After the
                         // first request that means there is no list yet, since only
                         // updateBankruptList creates it.
                         if (retOk(reply) && hasField(reply, "info")) updateBankruptList(reply["info"]);
                     },
                 .onFailure = tellTimeout,
                 .timeoutTip = false});
}

// One list serves all replies. Its old rows must go before updateItem runs, or a second reply
// would add three more rows below the first three.
void GoldBankruptPopup::updateBankruptList(const Json& info) {
    if (!list_) {
        list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
        list_->setName("bankruptList");
        list_->setPosition(0, -30);
        addChild(list_);
    } else {
        list_->removeAllItems();
    }
    updateItem(info);
}

void GoldBankruptPopup::updateItem(const Json& info) {
    const Json offers = field<Json>(info, "bankruptPay", Json::array());
    // Guards against a `bankruptPay` that is no array or is too short. With one offer in the
    // reply, offer(1) gives an empty object and row 2 shows zero amounts; a third offer is
    // ignored.
    auto offer = [&offers](size_t i) { return offers.is_array() && i < offers.size() ? offers[i] : Json::object(); };
    // updateItem needs list_ to exist, which updateBankruptList sees to. The three heights add up
    // to 407 and so fit the list's 430 without scrolling.
    list_->addNode(offerRow(1, offer(0)), LIST_WIDTH, ROW_HEIGHTS[0]);
    list_->addNode(offerRow(2, offer(1)), LIST_WIDTH, ROW_HEIGHTS[1]);
    list_->addNode(shopRow(), LIST_WIDTH, ROW_HEIGHTS[2]);
}

// `row` counts from 1, as the node names do, hence the `row - 1` for the height. Children are
// placed from the row's lower left corner: in the first row, 165 high, the background's centre is
// (360, 82.5).
engine::NodePtr GoldBankruptPopup::offerRow(int row, const Json& offer) {
    const bool first = row == 1;
    const float height = ROW_HEIGHTS[row - 1];
    auto node = engine::Node::create();
    node->setName("offerRow" + std::to_string(row));
    node->setContentSize({LIST_WIDTH, height});
    auto bg = engine::Sprite::create(first ? ROW_BG_LIGHT : ROW_BG);
    bg->setPosition(LIST_WIDTH / 2, height / 2);
    node->addChild(bg);
    // Shared centre of light and gold picture. The light is added first so that the gold is drawn
    // over it.
    const engine::Vec2 heap{110, height / 2};
    if (first) {
        auto light = engine::Sprite::create(std::string(ResTable::light_bg));
        light->setScale(0.45f);
        light->setPosition(heap);
        light->setName("light");
        // Anticlockwise: a negative angle.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(LIGHT_TURN_SECONDS, -360)));
        node->addChild(light);
    }
    auto gold = engine::Sprite::create(first ? GOLD_BIG : GOLD_SMALL);
    gold->setPosition(heap);
    node->addChild(gold);
    if (first) {
        std::shared_ptr<engine::Sprite> stars[3];
        const engine::Vec2 at[] = {{60, 110}, {160, 100}, {120, 40}};
        for (int i = 0; i < 3; ++i) {
            stars[i] = engine::Sprite::create(std::string(ResTable::common_star));
            stars[i]->setPosition(at[i]);
            stars[i]->setName("star" + std::to_string(i + 1));
            node->addChild(stars[i]);
        }
        playStarAnimation(*stars[0], *stars[1], *stars[2]);
        auto banner = engine::Sprite::create(std::string(ResTable::bankrupt_recommend));
        // Anchored at its top left corner, the banner hangs 6 in from the row's left and top
        // edges.
        banner->setAnchorPoint({0, 1});
        banner->setPosition(6, height - 6);
        node->addChild(banner);
    }
    // The text is 300 wide from x 200, so it ends at 500, short of the button centred at 600.
    auto line = engine::Label::create(offerLine(offer), "", 26, {300, 0});
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(LINE_X, height / 2);
    line->setName("offerLine");
    if (first) line->setColor(LIGHT_YELLOW);
    node->addChild(line);
    // The tap handler keeps its own copy of the item, because the offer belongs to a reply that is
    // gone by the time the button is pressed.
    const Json item = orderItemOf(offer);
    addRowButton(*node, height, "payBtn" + std::to_string(row),
                 first ? ResTable::hall_popup_mid_yellow_btn : ResTable::common_mid_green_btn, "PAY_NOW",
                 [this, item] { mallUtil_.createOrder(item); });
    return node;
}

engine::NodePtr GoldBankruptPopup::shopRow() {
    const float height = ROW_HEIGHTS[2];
    auto node = engine::Node::create();
    node->setName("shopRow");
    node->setContentSize({LIST_WIDTH, height});
    auto bg = engine::Sprite::create(ROW_BG);
    bg->setPosition(LIST_WIDTH / 2, height / 2);
    node->addChild(bg);
    // Without a picture on the left this line can start at 40 and be 420 wide, ending at 460.
    auto line = engine::Label::create(PopupKit::text("BANKRUPT", "BUYTIPS5"), "", 26, {420, 0});
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(40, height / 2);
    line->setName("shopLine");
    node->addChild(line);
    // The shop opens over this popup, which stays open.
    addRowButton(*node, height, "marketBtn", ResTable::common_mid_green_btn, "GOMARKET",
                 [] { std::make_shared<MallPopup>()->show(); });
    return node;
}

// Shared by offer and shop rows. `key` names a text in the BANKRUPT group, and `rowHeight` is
// needed to centre the button, as the rows differ in height.
void GoldBankruptPopup::addRowButton(engine::Node& row, float rowHeight, const std::string& name, std::string_view picture,
                                     const char* key, std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = std::string(picture);
    o.text = PopupKit::text("BANKRUPT", key);
    o.textSize = 28;
    o.offset = {0, styleNumber("BTNOFFSET", 4)};
    // The button passes itself to its callback; the wrapper drops that argument so callers can
    // hand over a plain action.
    o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
    auto button = UIButton::create(std::move(o));
    button->setName(name);
    button->setPosition(LIST_WIDTH - 120, rowHeight / 2);
    row.addChild(button);
}

// Each star waits, grows to full size, fades in and fades out, for ever. The rounds differ in
// length, 2.8 s (0.7 + 3 x 0.7), 2.1 s (0.3 + 3 x 0.6) and 3.1 s (1.3 + 3 x 0.6), so the stars do
// not blink in step.
void GoldBankruptPopup::playStarAnimation(engine::Node& star1, engine::Node& star2, engine::Node& star3) {
    struct Twinkle {
        engine::Node& star;
        float wait, step, startScale;
    };
    for (const Twinkle& t : {Twinkle{star1, 0.7f, 0.7f, 0.65f}, Twinkle{star2, 0.3f, 0.6f, 0.f},
                             Twinkle{star3, 1.3f, 0.6f, 0.f}}) {
        // Hidden from the start, so nothing shows during the first wait. The closing fade-out
        // returns to this same state, which lets the loop restart without a jump.
        t.star.setOpacity(0);
        // A start scale of 0 means "leave the scale alone", not "shrink to nothing".
        if (t.startScale > 0) t.star.setScale(t.startScale);
        t.star.runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(t.wait), engine::EaseBackOut::create(engine::ScaleTo::create(t.step, 1)),
             engine::FadeIn::create(t.step), engine::FadeOut::create(t.step)})));
    }
}

// The reply handler captures nothing of the popup, so it works only on the player, the events and
// the animation.
void GoldBankruptPopup::receiveBankruptReward() {
    busyRequest({.params = {{"cmd", "Task-bankrupt"}, {"param", {{"gameid", currentGameId()}}}},
                 .onReply =
                     [](const Json& reply) {
                         // A reply without `ret` reads as -1 and ends in the general failure tip;
                         // codes 1 and 2 have texts of their own.
                         const int ret = field<int>(reply, "ret", -1);
                         if (retOk(reply)) {
                             const Json info = field<Json>(reply, "info");
                             if (info.is_null()) return;
                             // `money` is the new total, not the gain, so it replaces the stored
                             // amount. A missing or zero total leaves the player's money
                             // untouched.
                             if (field<double>(info, "money") > 0) {
                                 // The total is stored before the event goes out, so listeners
                                 // that read the player see the new amount.
                                 qz().PlayerManager->setMoney(field<long long>(info, "money"));
                                 PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE, Json::object());
                             }
                             // The gain is handled apart from the total: the animation plays
                             // whenever `addMoney` is above 0, even if no total came.
                             if (const Json add = field<Json>(info, "addMoney"); jsonNumber(add).value_or(0) > 0)
                                 qz().AnimManager->playMoneyAnimation(add, 0, 0);
                         } else if (ret == 1) {
                             PopupKit::showTip("BANKRUPT", "REWARD_ERROR1");
                         } else if (ret == 2) {
                             PopupKit::showTip("BANKRUPT", "REWARD_ERROR2");
                         } else {
                             PopupKit::showTip("ACTIVITY", "REWARD_FAIL");
                         }
                     },
                 .onFailure = tellTimeout,
                 .timeoutTip = false});
}

}  // namespace rdv
