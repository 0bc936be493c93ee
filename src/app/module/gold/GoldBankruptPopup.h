#pragma once
// The gold game's bankruptcy offers: two gold packages to buy on the spot, the first highlighted as
// the recommended one, and a third row that leads to the shop. The offers are "Config-goldBankrupt"
// for the current game, loaded when the popup has appeared; a package's button orders it through
// the shop's order creation and the popup stays open. The relief claim "Task-bankrupt" is held here
// too, though no control calls it.
//
// Rows for missing offers are still built, from empty offers: the server refuses an order without
// a product. Only the room's bankruptcy check would open this popup.
#include <memory>
#include <functional>
#include <string>
#include <string_view>

#include "app/module/store/MallUtil.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"

namespace rdv {

class GoldBankruptPopup : public Panel {
public:
    static constexpr float WIDTH = 828;
    static constexpr float HEIGHT = 550;
    static constexpr float LIST_WIDTH = 720;
    static constexpr float LIST_HEIGHT = 430;
    static constexpr float ROW_HEIGHTS[] = {165, 121, 121};
    static constexpr const char* ROW_BG_LIGHT = "resource/bankrupt/item_bg_light.png";
    static constexpr const char* ROW_BG = "resource/bankrupt/item_bg.png";
    static constexpr const char* GOLD_BIG = "resource/bankrupt/gold_big.png";
    static constexpr const char* GOLD_SMALL = "resource/bankrupt/gold_small.png";

    // What an offer's button hands to createOrder: its mode, id, type, origin and price, `money`
    // the gold granted (hundredths) and `name` that gold in units, "1000.00 coin".
    static Json orderItemOf(const Json& offer);
    // The offer line: BANKRUPT BUYTIPS4 with the price in short form and the gold amount.
    static std::string offerLine(const Json& offer);

    GoldBankruptPopup();
    void onShowed() override;

    void requestBankrupt();
    void updateBankruptList(const Json& info);
    void updateItem(const Json& info);
    // The twinkle of the first row's three stars.
    void playStarAnimation(engine::Node& star1, engine::Node& star2, engine::Node& star3);
    // "Task-bankrupt": the relief chips, shown in the reward panel.
    void receiveBankruptReward();

    const UIListViewPtr& list() const { return list_; }
    MallUtil& mallUtil() { return mallUtil_; }

private:
    // The row of an offer (1 or 2).
    engine::NodePtr offerRow(int row, const Json& offer);
    engine::NodePtr shopRow();
    // The row's button at its right end.
    void addRowButton(engine::Node& row, float rowHeight, const std::string& name, std::string_view picture,
                      const char* key, std::function<void()> onTap);

    UIListViewPtr list_;
    MallUtil mallUtil_;
};

}  // namespace rdv
