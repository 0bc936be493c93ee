#pragma once
// The chip shop: the pay modes the server offers for chips as tabs on the left (MallPayMethodView)
// and the selected mode's products on the right, three to a row. A product's tap pays it: a code
// or e-wallet product through its payer form first (which answers with MALL_CREATE_ORDER, ordered
// 0.2 s later), any other at once. Opened by the lobby's "+" and shop buttons, the "shop" launch
// target, the not-enough-balance dialog, a chip table's market button and the activity centre.
//
// The products of a mode are kept in the device store under the mode and goods type, with the
// mode's version `time` of the list they came with; a mode whose `time` is unchanged is shown from
// there with no request. Modes 1 and 17 are always asked. Only an accepted reply (ret 0) is kept,
// and a reply is shown only while its mode's tab is selected (a slow one is still kept).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/module/store/MallPayMethodView.h"
#include "app/module/store/MallUtil.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class MallPopup : public Panel {
public:
    static constexpr float WIDTH = 1146;
    static constexpr float HEIGHT = 653;
    static constexpr float GRID_WIDTH = 836;
    static constexpr float GRID_HEIGHT = 526;
    static constexpr float ROW_HEIGHT = 266;
    static constexpr float CELL_STEP = 288;
    static constexpr double ORDER_DELAY = 0.2;
    // Tags of gotoTab: chips (the only one ever selected), gold and props.
    static constexpr int TAB_CHIPS = 1;
    static constexpr int TAB_GOLD = 2;
    static constexpr int TAB_PROPS = 3;
    // The version stored for a mode entry that has no `time`.
    static constexpr const char* NO_TIME = "none";

    // The argument (the activity centre's props jump passes 3) is kept and changes nothing: the
    // chips tab always opens.
    explicit MallPopup(int arg = 0);

    void show() override;
    void onShowPopUp() override;
    void onShowed() override;
    void onClearPopup() override;

    void gotoTab(int tag);
    // The tab list's callback: the products of the mode, from the store or the server.
    void requestGoods(int mode, const Json& entry);
    void onPayModes(const Json& reply);
    void onGoods(int mode, const Json& entry, const Json& reply);
    void showBuyGoods(const std::vector<Json>& products);
    void onGoodClick(const Json& product);
    // Creates an order for the item as a product of a mode without a form does.
    void onChargeOtoPayBtnClicked(const Json& item) { mall_.createOrder(item); }
    void setData(Json a, Json b) {
        a_ = std::move(a);
        b_ = std::move(b);
    }

    // ---- the rules ----
    // The store keys' suffix: mode x 100 + the entry's goods type (2 when absent).
    static int goodsSuffix(int mode, const Json& entry);
    // A mode entry's version as text (NO_TIME when it has none).
    static std::string versionOf(const Json& entry);
    // The accepted reply's products less those the entry hides; nothing for a refused reply.
    static std::vector<Json> shownProducts(const Json& reply, const Json& entry);
    // Each product's heap picture number (1 to 6), in the list's order.
    static std::vector<int> heapNumbers(const std::vector<Json>& products);
    // The texts of a product's cell.
    struct CellTexts {
        std::string amount, rate;        // the shown amount and its rate line
        std::string badge;               // "+20%" or empty
        std::string oldAmount, oldRate;  // struck through; empty without a discount
        std::string price;
    };
    static CellTexts cellTexts(const Json& product);

    int arg() const { return arg_; }
    int currentTab() const { return tab_; }
    MallPayMethodView& tabs() { return *tabs_; }
    const UIListViewPtr& grid() const { return grid_; }
    // The products the grid shows, in order.
    const std::vector<Json>& products() const { return shown_; }
    const std::shared_ptr<engine::Label>& noProduct() const { return noProduct_; }
    const std::shared_ptr<engine::Label>& balance() const { return balance_; }
    MallUtil& mallUtil() { return mall_; }

private:
    void updateBalance();

    int arg_;
    int tab_ = TAB_CHIPS;
    int goodsType_ = 2;
    int selectedMode_ = 0;
    Json payModes_ = Json::array();
    Json a_, b_;
    std::vector<Json> shown_;
    std::shared_ptr<MallPayMethodView> tabs_;
    UIListViewPtr grid_;
    engine::NodePtr balanceBox_;
    std::shared_ptr<engine::Label> balance_;
    std::shared_ptr<engine::Label> noProduct_;
    MallUtil mall_;
    // The product last handed to a payer form: only its confirm is ordered here.
    std::optional<Json> formItem_;
};

}  // namespace rdv
