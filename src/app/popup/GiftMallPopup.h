#pragma once
// The gift shop: the gifts of the stored gift catalogue for sale (for chips or points), bought for
// the player, for one player at the table or for every player there, and the player's own gifts to
// choose the worn one from. Three modes: `fromActivity` (an activity's jump) and `fromUserInfo`
// buy for the player and wear the bought gift at once; table mode (no mode, opened from a seat)
// buys for that seat's player or the whole table, and the table learns of each purchase and wear
// through the common broadcast, whose relay flies the gift and dresses the receivers.
//
// A purchase or wear whose reply arrives after the shop closed still sets the record, pushes the
// event and sends the broadcast; it only touches no view.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class GiftMallPopup : public Panel {
public:
    static constexpr float WIDTH = 1008;
    static constexpr float HEIGHT = 610;
    static constexpr float LIST_WIDTH = 929;
    static constexpr float LIST_HEIGHT = 315;
    static constexpr float ROW_HEIGHT = 220;
    static constexpr float CELL_WIDTH = 144;
    static constexpr float CELL_HEIGHT = 184;
    static constexpr float CELL_SPACING = 178;
    static constexpr int PER_ROW = 5;
    static constexpr int TAG_SHOP = 1;
    static constexpr int TAG_MY = 2;
    static constexpr const char* FROM_ACTIVITY = "fromActivity";
    static constexpr const char* FROM_USER_INFO = "fromUserInfo";

    static constexpr const char* BG = "resource/giftmall/bg.png";
    static constexpr const char* TITLE = "resource/giftmall/title.png";
    static constexpr const char* TAB = "resource/giftmall/tab.png";
    static constexpr const char* TAB_SELECTED = "resource/giftmall/tab_sel.png";
    static constexpr const char* CELL_BG = "resource/giftmall/cell_bg.png";
    static constexpr const char* CELL_FRAME = "resource/giftmall/cell_sel.png";
    static constexpr const char* BTN_YELLOW = "resource/giftmall/btn_yellow.png";
    static constexpr const char* BTN_BLUE = "resource/giftmall/btn_blue.png";

    using UidList = std::function<std::vector<long long>()>;
    using SeatCheck = std::function<bool()>;

    // `clickUid` absent: the player's own uid; `isMSeat` absent: always seated.
    GiftMallPopup(std::optional<std::string> fromType = std::nullopt, std::optional<long long> clickUid = std::nullopt,
                  UidList getUids = nullptr, SeatCheck isMSeat = nullptr);

    // Modal at the screen centre, with the show animation, closed by a tap beside it.
    void show() override { showPanel_(); }
    void hide() override { hidePanel_(); }
    // Entering the screen chooses the shop tab.
    void onShowPopUp() override;
    // A shop of mode fromUserInfo tells the profile it closed.
    void onClearPopup() override;
    void onCleanup() override { cancelPictures(); }

    void gotoTab(int tag);
    int currentTab() const { return tab_; }
    // The buy button (`toAll` false: for clickUid) and send to all.
    void onBuy(bool toAll);
    void onWear();
    // Chooses the n-th (1-based) cell of the shop list / the own list.
    void selectGoods(int n);
    void selectGift(int n);

    // ---- the rules the shop follows ----
    // The catalogue's gifts on offer (buyShow 1), larger `sort` first.
    static std::vector<Json> offeredGifts(const Json& catalogue);
    // The records laid out in rows of five.
    static std::vector<std::vector<Json>> rowsOf(const std::vector<Json>& records);
    // The text of the broadcast that announces a purchase or a wear to the table.
    static std::string broadcastMessage(long long from, const std::vector<long long>& to, const Json& giftId);
    // Whether a mode buys for the player and wears the bought gift at once.
    static bool buysForSelf(const std::string& fromType);

    const std::string& fromType() const { return fromType_; }
    long long clickUid() const { return clickUid_; }
    const std::vector<Json>& filterGiftInfo() const { return filterGiftInfo_; }
    const Json& myGiftInfo() const { return myGiftInfo_; }
    int curGoodsSel() const { return curGoodsSel_; }
    int curGiftSel() const { return curGiftSel_; }
    const UIListViewPtr& shopList() const { return shopList_; }
    const UIListViewPtr& myList() const { return myList_; }
    // The cells of the two lists, in list order.
    const std::vector<engine::NodePtr>& shopCells() const { return shopCells_; }
    const std::vector<engine::NodePtr>& myCells() const { return myCells_; }
    const UIButtonPtr& buyBtn() const { return buyBtn_; }
    const UIButtonPtr& sendAllBtn() const { return sendAllBtn_; }
    const UIButtonPtr& wearBtn() const { return wearBtn_; }
    const UIButtonPtr& tabBtn(int tag) const { return tag == TAG_SHOP ? shopTab_ : myTab_; }
    const std::shared_ptr<engine::Label>& noGiftLabel() const { return noGift_; }
    const engine::NodePtr& shopPage() const { return shopPage_; }
    const engine::NodePtr& myPage() const { return myPage_; }

private:
    UIButtonPtr makeButton(engine::Node& parent, const std::string& name, const char* picture, const char* key,
                           engine::Vec2 at, std::function<void()> onTap);
    void rebuildShopList();
    void rebuildMyList();
    // Lays the records in rows into `list`; each cell's tap chooses it.
    void fillList(const UIListViewPtr& list, const std::vector<Json>& records, bool shop,
                  std::vector<engine::NodePtr>& cells, std::function<void(int)> choose);
    engine::NodePtr makeCell(const Json& record, bool shop);
    void frameCell(std::vector<engine::NodePtr>& cells, int n);
    void loadPicture(const engine::NodePtr& cell, const Json& catalogueRecord);
    void cancelPictures();
    void requestMyGifts();
    void buy(const Json& giftId, std::vector<long long> fids);

    std::string fromType_;
    long long clickUid_;
    UidList getUids_;
    SeatCheck isMSeat_;
    Json catalogue_;
    std::vector<Json> filterGiftInfo_;
    int curGoodsSel_ = 0;
    Json myGiftInfo_ = Json::array();
    int curGiftSel_ = 0;
    int tab_ = 0;

    UIButtonPtr shopTab_, myTab_, buyBtn_, sendAllBtn_, wearBtn_;
    engine::NodePtr shopPage_, myPage_;
    UIListViewPtr shopList_, myList_;
    std::shared_ptr<engine::Label> noGift_;
    std::vector<engine::NodePtr> shopCells_, myCells_;
    std::vector<int> pictureLoads_;
    // Purchases and wears outlive the shop, and their time-out notice with them.
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
