#pragma once
// The chip safe box, opened from the lobby's bottom bar: chips move between the wallet and the
// box kept on the server, one "User-safebox" per move, whose reply gives both new balances. Two
// tabs, take out (shown first at every opening) and save, each with its two amounts, an input box
// and a confirm button; the save tab also shows the fee note of "Rule-savebox".
//
// Chips are whole: a confirm sends only an amount of digits (white space around it trimmed) from
// 1 to the largest 64-bit amount; anything else asks for a valid amount and sends nothing. A move's
// reply reaches the player's record even when the popup closed meanwhile, and touches the popup
// only while it is still open. The amounts shown change only after the popup's own moves.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "core/http/TimeoutNotice.h"
#include "engine/Label.h"

namespace rdv {

class SafeBoxPopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int TAG_OUT = 1;
    static constexpr int TAG_SAVE = 2;
    static constexpr int INPUT_MAX_LENGTH = 20;
    static constexpr const char* UPDATE_GOLD = "SafeBoxPopup.UPDATE_GOLD";
    static constexpr const char* SAFE_PICTURE = "resource/safebox/safebox.png";
    static constexpr const char* COINS_PICTURE = "resource/safebox/coins.png";
    static constexpr const char* ARROW_PICTURE = "resource/safebox/arrow.png";

    // The signed `num` a confirm on the tab sends for the typed text: negative to take out,
    // positive to save; none when the text is no valid amount.
    static std::optional<long long> signedAmount(const std::string& typed, int tag);

    // Both tabs, with the amounts the record holds now.
    SafeBoxPopup();
    // The take-out tab, the listener of UPDATE_GOLD.
    void onShowPopUp() override;
    // The fee note.
    void onShowed() override;

    // 1 take out, 2 save; any other tag changes nothing. The hidden tab keeps its input.
    void gotoTab(int tag);
    // The confirm of a tab, on what its box holds.
    void onConfirm(int tag);
    // One move of `num` chips.
    void putGetGold(long long num);
    // "Rule-savebox"; success(reply) on ret 0. Nothing while one is under way.
    void reqSafeBoxInfo(std::function<void(const Json& reply)> success, std::function<void()> fail = nullptr);

    int currentTab() const { return tab_; }
    const UIButtonPtr& tabBtn(int tag) const { return tabs_[index(tag)].tabBtn; }
    const UIButtonPtr& confirmBtn(int tag) const { return tabs_[index(tag)].confirmBtn; }
    const EditBoxPtr& inputBox(int tag) const { return tabs_[index(tag)].input; }
    const std::shared_ptr<engine::Label>& walletLabel(int tag) const { return tabs_[index(tag)].wallet; }
    const std::shared_ptr<engine::Label>& safeboxLabel(int tag) const { return tabs_[index(tag)].safebox; }
    const std::shared_ptr<engine::Label>& feeNote() const { return feeNote_; }

private:
    struct Tab {
        std::shared_ptr<engine::Node> content;
        UIButtonPtr tabBtn, confirmBtn;
        EditBoxPtr input;
        std::shared_ptr<engine::Label> wallet, safebox;
    };
    static size_t index(int tag) { return tag == TAG_SAVE ? 1 : 0; }
    void buildTab(int tag);
    // A box of the tab: the picture and its amount under it.
    std::shared_ptr<engine::Label> addBox(engine::Node& content, const char* picture, float x);
    // The four amounts as the record holds them.
    void showBalances();
    // What a move's reply does to an open popup: new amounts and empty boxes.
    void onMoved();

    std::array<Tab, 2> tabs_;
    std::shared_ptr<engine::Label> feeNote_;
    int tab_ = 0;
    std::optional<int> feeRequest_;
    // Shared with the moves under way, whose replies may come after the popup closed.
    std::shared_ptr<TimeoutNotice> moveNotice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
