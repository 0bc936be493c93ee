/*
 * Runs the gift mall: a shop tab filled from the stored catalogue and a tab of the player's own
 * gifts, asked from the backend at each visit. Both lists go through fillList, which numbers the
 * cells from 1; the chosen number is kept per tab, with 0 for none, and indexes the matching
 * records less one. Buying and wearing send that record's gift id. Their replies update the
 * player, tell the room where needed and close the panel. They may arrive after it has closed, so
 * they hold it weakly.
 */
#include "app/popup/GiftMallPopup.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/ReplyBalance.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/http/ImageLoader.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

// Offsets from the panel's centre. The two tabs and the two foot buttons stand mirrored at minus
// and plus their x.
constexpr float TAB_Y = 205;
constexpr float TAB_X = 170;
constexpr float LIST_Y = 10;
constexpr float FOOT_Y = -235;
constexpr float FOOT_X = 170;
constexpr float TEXT_SIZE = 26;
constexpr engine::Color3B POINT_PRICE{90, 230, 90};
constexpr engine::Color3B CHIP_PRICE{255, 236, 160};
// Goes out as `msgType` in the room broadcast, the same for a bought gift and a worn one.
constexpr int MESSAGE_GIFT = 1;

// Any other method, a missing one included, is treated as a price in chips.
bool isPoint(const Json& record) { return field<std::string>(record, "method") == "point"; }

}  // namespace

// Picks the records whose `buyShow` is 1 and puts the highest `sort` first. The sort is stable, so
// records with equal values keep the catalogue's order: 5, 9, 5 becomes 9, the first 5, the second
// 5. A catalogue that is no object gives an empty list.
std::vector<Json> GiftMallPopup::offeredGifts(const Json& catalogue) {
    std::vector<Json> offered;
    if (!catalogue.is_object()) return offered;
    for (const auto& [id, record] : catalogue.items())
        if (field<int>(record, "buyShow") == 1) offered.push_back(record);
    std::stable_sort(offered.begin(), offered.end(), [](const Json& a, const Json& b) {
        return field<double>(a, "sort") > field<double>(b, "sort");
    });
    return offered;
}

// Opens a new row at every PER_ROW-th record, so the last row may be short. If a row held three,
// seven records would give rows of 3, 3 and 1. No records give no rows.
std::vector<std::vector<Json>> GiftMallPopup::rowsOf(const std::vector<Json>& records) {
    std::vector<std::vector<Json>> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i % PER_ROW == 0) rows.emplace_back();
        rows.back().push_back(records[i]);
    }
    return rows;
}

// A gift id that arrives as numeric text is sent as a number, so "12" becomes 12. An id that is no
// number goes out unchanged.
std::string GiftMallPopup::broadcastMessage(long long from, const std::vector<long long>& to, const Json& giftId) {
    const Json id = jsonNumber(giftId) ? Json(static_cast<long long>(*jsonNumber(giftId))) : giftId;
    return json::encode(Json{{"msgType", MESSAGE_GIFT}, {"from", from}, {"to", to}, {"giftId", id}});
}

// Decides two things: whether the button for sending to all is hidden, and whether a bought gift
// is put on the player at once instead of being broadcast.
bool GiftMallPopup::buysForSelf(const std::string& fromType) {
    return fromType == FROM_ACTIVITY || fromType == FROM_USER_INFO;
}

// Without a clicked player the receiver is the player himself, and without a seat check he counts
// as seated. The list of the room's players has no default, so sending to all does nothing without
// it.
GiftMallPopup::GiftMallPopup(std::optional<std::string> fromType, std::optional<long long> clickUid, UidList getUids,
                             SeatCheck isMSeat)
    : Panel({WIDTH, HEIGHT}, std::string(BG)),
      fromType_(fromType.value_or("")),
      clickUid_(clickUid.value_or(qz().PlayerManager->getUid())),
      getUids_(std::move(getUids)),
      isMSeat_(isMSeat ? std::move(isMSeat) : SeatCheck([] { return true; })) {
    setName("GiftMallPopup");
    auto title = engine::Sprite::create(TITLE);
    title->setName("title");
    title->setPosition(0, HEIGHT / 2 - 20);
    addChild(title);
    addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
             {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);

    auto tab = [this](const std::string& name, const char* key, float x, int tag) {
        UIButtonOptions o;
        o.normal = TAB;
        // The selected tab is a disabled button, so its highlight is the picture for the disabled
        // state. gotoTab switches the look through setEnabled alone.
        o.disable = std::string(TAB_SELECTED);
        o.text = PopupKit::text("GIFTMALL", key);
        o.textSize = TEXT_SIZE;
        o.callback = [this, tag](UIButton&) { gotoTab(tag); };
        auto b = UIButton::create(std::move(o));
        b->setName(name);
        b->setPosition(x, TAB_Y);
        addChild(b);
        return b;
    };
    shopTab_ = tab("shopTab", "SHOPTITLE", -TAB_X, TAG_SHOP);
    myTab_ = tab("myTab", "MYGIFTTITLE", TAB_X, TAG_MY);

    shopPage_ = engine::Node::create();
    shopPage_->setName("shopPage");
    addChild(shopPage_);
    shopList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    shopList_->setName("shopList");
    shopList_->setPosition(0, LIST_Y);
    shopPage_->addChild(shopList_);
    sendAllBtn_ = makeButton(*shopPage_, "sendAllBtn", BTN_BLUE, "SENDTOALL", {-FOOT_X, FOOT_Y}, [this] { onBuy(true); });
    buyBtn_ = makeButton(*shopPage_, "buyBtn", BTN_YELLOW, "BUY", {FOOT_X, FOOT_Y}, [this] { onBuy(false); });
    if (buysForSelf(fromType_)) {
        // With sending to all hidden, the buy button moves to the middle.
        sendAllBtn_->setVisible(false);
        buyBtn_->setPosition(0, FOOT_Y);
    }

    myPage_ = engine::Node::create();
    myPage_->setName("myPage");
    myPage_->setVisible(false);
    addChild(myPage_);
    myList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    myList_->setName("myList");
    myList_->setPosition(0, LIST_Y);
    myPage_->addChild(myList_);
    wearBtn_ = makeButton(*myPage_, "wearBtn", BTN_YELLOW, "WEAR", {0, FOOT_Y}, [this] { onWear(); });
    // Neither this button nor the no-gift label is visible until a reply has told which of them
    // fits.
    wearBtn_->setVisible(false);
    noGift_ = engine::Label::create(PopupKit::text("GIFTMALL", "NO_GIFT"), "", TEXT_SIZE);
    noGift_->setName("noGift");
    noGift_->setPosition(0, LIST_Y);
    noGift_->setVisible(false);
    myPage_->addChild(noGift_);

    // Read once: a shop opened before the catalogue came asks for it and stays empty this time.
    const std::string stored = qz().GameState->getString(Const::KEY_GIFT_INFO, "");
    if (stored.empty()) qz().PlayerManager->getGiftConfig();
    else catalogue_ = Json::parse(stored, nullptr, false);
    // Parsing without exceptions turns broken text into a discarded value, which is not null.
    // Resetting anything but an object to null lets the later is_null checks cover this case as
    // well.
    if (!catalogue_.is_object()) catalogue_ = Json();
}

// The button becomes a child of the given page, so it appears and disappears with its tab.
UIButtonPtr GiftMallPopup::makeButton(engine::Node& parent, const std::string& name, const char* picture,
                                      const char* key, engine::Vec2 at, std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = picture;
    o.text = PopupKit::text("GIFTMALL", key);
    o.textSize = TEXT_SIZE;
    o.fitMargin = 12;
    o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
    auto b = UIButton::create(std::move(o));
    b->setName(name);
    b->setPosition(at);
    parent.addChild(b);
    return b;
}

// The shop list is built here through gotoTab, not in the constructor, so no picture is loaded for
// a popup that was never shown.
void GiftMallPopup::onShowPopUp() { gotoTab(TAG_SHOP); }

void GiftMallPopup::onClearPopup() {
    cancelPictures();
    // The event goes out on every close of a mall opened from the user info, whether or not a gift
    // was bought or worn.
    if (fromType_ == FROM_USER_INFO) PushCenter::pushEvent(qz().eventNames.EVT_WEARGIFT, Json::object());
}

// Each visit builds the tab's content anew, so the choice made in the shop before goes back to the
// first gift.
void GiftMallPopup::gotoTab(int tag) {
    tab_ = tag;
    shopTab_->setEnabled(tag != TAG_SHOP);
    myTab_->setEnabled(tag != TAG_MY);
    shopPage_->setVisible(tag == TAG_SHOP);
    myPage_->setVisible(tag == TAG_MY);
    if (tag == TAG_SHOP) {
        // The shop fills from the catalogue already held and waits for nothing, so a loading sign
        // still up is taken down.
        if (const auto& kit = qz().ui) kit->Loading->hide();
        if (!catalogue_.is_null()) rebuildShopList();
    } else {
        requestMyGifts();
    }
}

void GiftMallPopup::requestMyGifts() {
    ownRequest({{"cmd", "Gift-getMyGift"}, {"param", Json::object()}}, [this](const Json& reply) {
        // A refused request leaves the list, the button and the label as they were.
        if (!retOk(reply)) return;
        const Json list = field<Json>(reply, "info", Json::array());
        // An `info` that is no array counts as no gifts, so the member is an array after every
        // accepted reply.
        myGiftInfo_ = list.is_array() ? list : Json::array();
        const bool any = !myGiftInfo_.empty();
        if (any) rebuildMyList();
        // After an accepted reply exactly one of the two is visible: the wear button with gifts,
        // the label without.
        wearBtn_->setVisible(any);
        noGift_->setVisible(!any);
    });
}

void GiftMallPopup::rebuildShopList() {
    filterGiftInfo_ = offeredGifts(catalogue_);
    fillList(shopList_, filterGiftInfo_, true, shopCells_, [this](int n) { selectGoods(n); });
    // Cleared first, so that an empty list leaves no choice and onBuy stops at its range check.
    // Otherwise the first gift is chosen from the start.
    curGoodsSel_ = 0;
    if (!filterGiftInfo_.empty()) selectGoods(1);
}

void GiftMallPopup::rebuildMyList() {
    const std::vector<Json> owned(myGiftInfo_.begin(), myGiftInfo_.end());
    fillList(myList_, owned, false, myCells_, [this](int n) { selectGift(n); });
    curGiftSel_ = 0;
    if (!owned.empty()) selectGift(1);
}

// Fills either list and collects its cells in the order of the records. That order is a rule: the
// cell of number n is cells[n - 1] and shows records[n - 1], which the selecting, buying and
// wearing methods rely on.
void GiftMallPopup::fillList(const UIListViewPtr& list, const std::vector<Json>& records, bool shop,
                             std::vector<engine::NodePtr>& cells, std::function<void(int)> choose) {
    list->removeAllItems();
    cells.clear();
    int n = 0;
    for (const auto& row : rowsOf(records)) {
        auto rowNode = engine::Node::create();
        rowNode->setContentSize({LIST_WIDTH, ROW_HEIGHT});
        for (std::size_t i = 0; i < row.size(); ++i) {
            auto cell = makeCell(row[i], shop);
            // Places the cell around the row's middle, counting with a full row. With three to a
            // row the offsets are -1, 0 and 1 spacings. A short last row therefore starts at the
            // left instead of being centred.
            const float x = LIST_WIDTH / 2 + (static_cast<float>(i) - (PER_ROW - 1) / 2.0f) * CELL_SPACING;
            cell->setPosition(x, ROW_HEIGHT / 2);
            // Each tap area needs its own copy, because n goes on counting. The number runs across
            // rows: with three to a row, the second row begins at 4.
            const int index = ++n;
            PanelFrame::addTapArea(*cell, "cellBtn", {CELL_WIDTH, CELL_HEIGHT}, {0, 0}, [choose, index] { choose(index); });
            rowNode->addChild(cell);
            cells.push_back(cell);
        }
        list->addNode(rowNode, LIST_WIDTH, ROW_HEIGHT);
    }
    list->refreshView();
}

engine::NodePtr GiftMallPopup::makeCell(const Json& record, bool shop) {
    auto cell = engine::Sprite::create(CELL_BG);
    cell->setName("giftCell");
    cell->setContentSize({CELL_WIDTH, CELL_HEIGHT});
    auto frame = engine::Sprite::create(CELL_FRAME);
    frame->setName("frame");
    frame->setPosition(CELL_WIDTH / 2, CELL_HEIGHT / 2);
    // Hidden until frameCell picks this cell. Its layer 2 lies above the picture on 0 and the
    // labels on 1.
    frame->setVisible(false);
    cell->addChild(frame, 2);
    // A shop record is itself from the catalogue. An owned gift is looked up there by its `giftid`
    // to find the picture, and without a match the cell shows none.
    const Json* catalogued = nullptr;
    if (shop) {
        catalogued = &record;
    } else if (!catalogue_.is_null()) {
        catalogued = findField(catalogue_, field<std::string>(record, "giftid"));
    }
    if (catalogued) loadPicture(cell, *catalogued);
    const float labelX = jsonNumber(poker().StyleUtil->getAttr("GiftMall", "LABEL_X")).value_or(0);
    if (shop) {
        const bool point = isPoint(record);
        auto icon = engine::Sprite::create(std::string(point ? ResTable::Common_points : ResTable::Common_coin));
        icon->setName("currencyIcon");
        icon->setScale(0.6f);
        icon->setPosition(30, 42);
        cell->addChild(icon, 1);
        auto price = engine::Label::create(MoneyUtil::splitMoney(field<Json>(record, "num", Json(0))), "", 22);
        price->setName("price");
        price->setTextColor(point ? POINT_PRICE : CHIP_PRICE);
        price->setAnchorPoint({0, 0.5f});
        price->setPosition(50, 42);
        cell->addChild(price, 1);
    }
    std::string days = PopupKit::text("GIFTMALL", "DAYS");
    // Only the first "%s" is replaced, and a text without one stays as it is. A record without
    // `expire` reads 0 days.
    if (auto at = days.find("%s"); at != std::string::npos) days.replace(at, 2, field<std::string>(record, "expire", "0"));
    auto daysLabel = engine::Label::create(days, "", 20);
    daysLabel->setName("days");
    daysLabel->setAnchorPoint({0, 0.5f});
    daysLabel->setPosition(labelX + 20, 16);
    cell->addChild(daysLabel, 1);
    return cell;
}

void GiftMallPopup::loadPicture(const engine::NodePtr& cell, const Json& catalogueRecord) {
    const auto img = fieldIf<std::string>(catalogueRecord, "img");
    auto* loader = qz().ImageLoader.get();
    if (!img || img->empty() || !loader) return;
    const int id = loader->nextLoaderId();
    // The id is kept so that closing the panel can cancel the load.
    pictureLoads_.push_back(id);
    // The list may be rebuilt or the panel closed before the picture arrives. The weak pointer
    // lets the old cell go, and the late result is then dropped.
    std::weak_ptr<engine::Node> weakCell = cell;
    loader->loadAndCacheImage(
        id, qz().PlayerManager->getImgUrl() + *img,
        [weakCell](const ImageLoader::LoadResult& result) {
            auto target = weakCell.lock();
            if (!target || !result.success || !result.sprite) return;
            const auto size = result.sprite->getContentSize();
            // Shrinks the picture to fit 110 x 110 and never enlarges it: 220 x 110 gets min(1,
            // min(0.5, 1)) = 0.5. The check keeps an empty picture from dividing by zero.
            if (size.width > 0 && size.height > 0)
                result.sprite->setScale(std::min(1.0f, std::min(110 / size.width, 110 / size.height)));
            result.sprite->setName("picture");
            result.sprite->setPosition(CELL_WIDTH / 2, CELL_HEIGHT / 2 + 18);
            target->addChild(result.sprite, 0);
        },
        ImageLoader::CACHE_TYPE_GIFT);
}

void GiftMallPopup::cancelPictures() {
    // The loader is touched only while the app's services exist, as the popup may be cleared when
    // they do not. Ids of finished loads are still in the list and are passed on too.
    if (qz().isBuilt() && qz().ImageLoader)
        for (int id : pictureLoads_) qz().ImageLoader->cancelJobByLoaderId(id);
    pictureLoads_.clear();
}

// Shows the frame of cell n and hides all others, so at most one is framed. n counts from 1, hence
// the i + 1.
void GiftMallPopup::frameCell(std::vector<engine::NodePtr>& cells, int n) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (auto frame = cells[i]->getChildByName("frame")) frame->setVisible(static_cast<int>(i) + 1 == n);
}

void GiftMallPopup::selectGoods(int n) {
    // A number out of range changes nothing, so the earlier choice and its frame stay.
    if (n < 1 || n > static_cast<int>(filterGiftInfo_.size())) return;
    curGoodsSel_ = n;
    frameCell(shopCells_, n);
}

void GiftMallPopup::selectGift(int n) {
    if (n < 1 || n > static_cast<int>(myGiftInfo_.size())) return;
    curGiftSel_ = n;
    frameCell(myCells_, n);
}

void GiftMallPopup::onBuy(bool toAll) {
    // Asked at the tap, not at opening, since the player may have stood up meanwhile. The panel
    // then closes without buying.
    if (!isMSeat_()) {
        PopupKit::showTip("GIFTMALL", "STAND_BUY");
        hide();
        return;
    }
    if (filterGiftInfo_.empty() || curGoodsSel_ < 1 || curGoodsSel_ > static_cast<int>(filterGiftInfo_.size())) return;
    std::vector<long long> fids;
    // A single purchase goes to the clicked player alone. For all, the receivers are fetched now,
    // so the list is that of the moment of the tap.
    if (!toAll) fids = {clickUid_};
    else if (getUids_) fids = getUids_();
    else return;
    buy(field<Json>(filterGiftInfo_[static_cast<std::size_t>(curGoodsSel_ - 1)], "giftid"), std::move(fids));
}

void GiftMallPopup::buy(const Json& giftId, std::vector<long long> fids) {
    std::weak_ptr<engine::Node> self = shared_from_this();
    const bool forSelf = buysForSelf(fromType_);
    PopupKit::busyRequest(
        notice_, {.params = {{"cmd", "Gift-buy"}, {"param", {{"giftid", giftId}, {"fids", fids}}}},
                  .onReply = [self, giftId, fids, forSelf](const Json& reply) {
                      // After a refusal the panel stays open with its choice, so the player can
                      // try again.
                      if (!retOk(reply)) {
                          PopupKit::showTip("GIFTMALL", "BUYFAILED");
                          return;
                      }
                      PopupKit::showTip("GIFTMALL", "BUYSUCCESS");
                      // A balance the reply leaves out stays as it was.
                      const Json info = field<Json>(reply, "info", Json::object());
                      ReplyBalance::money(info);
                      ReplyBalance::points(info);
                      // Sent after both balances are set, so that listeners reading them find the
                      // new values.
                      PushCenter::pushEvent(qz().eventNames.EVT_USERINFO_UPDATE, Json::object());
                      const long long own = qz().PlayerManager->getUid();
                      // A gift bought for oneself is set on the player directly and nothing is
                      // broadcast from here. Otherwise the room is told who gave which gift to
                      // whom.
                      if (forSelf) qz().PlayerManager->setGiftId(giftId);
                      else RoomSocket::send(SocketProtocol::CLI_COMMON_BROADCAST,
                                            {{"uid", own}, {"msg", broadcastMessage(own, fids, giftId)}});
                      // Closes the panel only if it is still alive and attached; one without a
                      // parent has already been taken down. The cast holds because the pointer was
                      // made from this very popup.
                      if (auto node = self.lock(); node && node->getParent())
                          std::static_pointer_cast<GiftMallPopup>(node)->hide();
                  }});
}

void GiftMallPopup::onWear() {
    if (!isMSeat_()) {
        PopupKit::showTip("GIFTMALL", "STAND_WEAR");
        hide();
        return;
    }
    // Also covers a tap before any choice, when the number is 0 and the index below would fall
    // outside the list.
    if (myGiftInfo_.empty() || curGiftSel_ < 1 || curGiftSel_ > static_cast<int>(myGiftInfo_.size())) return;
    const Json giftId = field<Json>(myGiftInfo_[static_cast<std::size_t>(curGiftSel_ - 1)], "giftid");
    std::weak_ptr<engine::Node> self = shared_from_this();
    PopupKit::busyRequest(
        notice_, {.params = {{"cmd", "Gift-wear"}, {"param", {{"giftid", giftId}}}},
                  .onReply = [self, giftId](const Json& reply) {
                      // A refusal gives no tip from here and leaves the panel open.
                      if (!retOk(reply)) return;
                      // The gift is set only once the backend has accepted it, so a refused one
                      // never shows as worn.
                      qz().PlayerManager->setGiftId(giftId);
                      PopupKit::showTip("GIFTMALL", "WEARSUCCESS");
                      const long long own = qz().PlayerManager->getUid();
                      // Wearing uses the message of giving, with the player as both sender and
                      // sole receiver: for uid 7, `from` is 7 and `to` is [7].
                      RoomSocket::send(SocketProtocol::CLI_COMMON_BROADCAST,
                                       {{"uid", own}, {"msg", broadcastMessage(own, {own}, giftId)}});
                      if (auto node = self.lock(); node && node->getParent())
                          std::static_pointer_cast<GiftMallPopup>(node)->hide();
                  }});
}

}  // namespace rdv
