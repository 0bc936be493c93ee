#pragma once
// The monthly card, opened by its lobby icon and by an activity's jump: a buyer's view that sells
// the card (bought once, then claimed daily for a number of days) and a holder's view with the
// days claimed and still to come and today's claim button. The server keeps the card: every view
// follows "Gift-monthCardInfo", loaded when the popup has appeared and again each time the app
// returns to the front; a claim is "Gift-giveCard", shown in the reward panel, and the record is
// refreshed after it.
//
// The buy button orders the first pay entry, whose price it shows. Code and e-wallet entries
// (modes 24, 30, 31) go through the payer form first, as in the shop; the form's MALL_CREATE_ORDER
// creates an order here only for the entry this popup handed to it, so that one confirm while the
// shop is open too makes one order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/module/store/MallUtil.h"
#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv {

class AlmsPopup : public Panel {
public:
    static constexpr float WIDTH = 790;
    static constexpr float HEIGHT = 468;
    static constexpr float CLAIM_WIDTH = 258;
    static constexpr float CLAIM_HEIGHT = 77;
    static constexpr int DEFAULT_DAYS = 30;
    static constexpr float ORDER_DELAY = 0.2f;
    static constexpr int MODE_SMS = 53;
    static constexpr const char* CLAIM_ACTIVE = "resource/alms/claim_btn.png";
    static constexpr const char* CLAIM_GREY = "resource/alms/claim_btn_grey.png";
    static constexpr const char* COIN_HEAP = "resource/alms/coin_heap.png";
    static constexpr const char* COIN_HEAP_BIG = "resource/alms/coin_heap_big.png";
    static constexpr const char* ARROW = "resource/alms/arrow.png";
    static constexpr const char* TIP_BUBBLE = "resource/alms/tip_bubble.png";
    static constexpr const char* BUY_BUTTON = "resource/alms/buy_btn.png";

    // What the claim button shows for today's `isGive`.
    struct ClaimLook {
        std::string_view picture;
        std::string_view key;  // of section ALMS
        bool enabled;
        bool operator==(const ClaimLook&) const = default;
    };
    static ClaimLook claimLookOf(const Json& isGive);
    // The buy button's caption for a pay entry: "$" and the price plainly for "USD", else the
    // grouped price followed by the currency label.
    static std::string priceText(const Json& entry);
    // "+", the discount as a percentage, "%!".
    static std::string advantageText(const Json& discount);
    // Whether an entry of this pay mode passes through a payer form before its order.
    static bool needsPayerForm(int mode);

    // Both arguments are accepted and ignored, as the openers pass them.
    explicit AlmsPopup(int popType = 0, std::function<void()> callback = nullptr);
    // At the screen centre, not modal.
    void show() override;
    // The card's data, the forms' orders and the returns to the front.
    void onShowPopUp() override;
    void onShowed() override;
    // The order requests of its MallUtil go with it.
    void onClearPopup() override;

    void requestCardInfo();
    void onUpdateCardInfo(const Json& info);
    void onBuyClick();
    void onGetClick();
    // MALL_CREATE_ORDER of a payer form: the order 0.2 s later, for the entry handed to the form.
    void onMallCreateOrder(const Json& item);
    // EVT_ENTER_FOREGROUND.
    void enterBackground() { requestCardInfo(); }
    // Orders every SMS entry (mode 53); nothing calls it.
    void onSmsBuyClick();

    const std::shared_ptr<engine::Node>& buyerView() const { return buyerView_; }
    const std::shared_ptr<engine::Node>& holderView() const { return holderView_; }
    const UIButtonPtr& buyBtn() const { return buyBtn_; }
    const UIButtonPtr& getBtn() const { return getBtn_; }
    const std::shared_ptr<engine::Label>& descLabel() const { return desc_; }
    const std::shared_ptr<engine::Label>& dayCountLabel() const { return dayCount_; }
    const std::shared_ptr<engine::Label>& totalLabel() const { return total_; }
    const std::shared_ptr<engine::Label>& advantageLabel() const { return advantage_; }
    // The holder's two lines: days ("3 days") and amount ("9000 chips").
    const std::shared_ptr<engine::Label>& gottenDays() const { return gotten_.days; }
    const std::shared_ptr<engine::Label>& gottenAmount() const { return gotten_.amount; }
    const std::shared_ptr<engine::Label>& toGetDays() const { return toGet_.days; }
    const std::shared_ptr<engine::Label>& toGetAmount() const { return toGet_.amount; }
    MallUtil& mallUtil() { return mallUtil_; }

private:
    struct HolderLine {
        std::shared_ptr<engine::Label> days, amount;
    };
    struct HolderCounts {
        double received = 0, toReceive = 0, daily = 0;
    };
    void buildBuyerView();
    void buildHolderView();
    HolderLine addHolderLine(const char* headKey, float y);
    void showCounts(const HolderCounts& counts);
    void showClaim(const ClaimLook& look);
    // Hands a code or e-wallet entry to its payer form; the form's confirm comes back as
    // MALL_CREATE_ORDER.
    void payThroughForm(const Json& item);

    std::shared_ptr<engine::Label> desc_, dayCount_, total_, advantage_;
    std::shared_ptr<engine::Node> buyerView_, holderView_;
    UIButtonPtr buyBtn_, getBtn_;
    HolderLine gotten_, toGet_;
    Json payModes_ = Json::array();
    std::optional<HolderCounts> counts_;
    // The entry a payer form holds for this popup, until its confirm comes back.
    std::optional<Json> formItem_;
    MallUtil mallUtil_;
};

}  // namespace rdv
