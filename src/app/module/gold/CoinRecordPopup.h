#pragma once
// The coin records: the player's gold movements, one record type at a time, opened by the gold
// profile's "Records" link. It loads the record types ("Gold-actidList"), selects the first and
// loads its records ("Gold-recordList"); another type is picked in the drop-down and loaded with
// the search button. Both replies reach the popup through events of its own, so a reply that
// arrives after it closed finds no listener and is dropped.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "engine/Label.h"

namespace rdv {

class CoinRecordPopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr float LIST_WIDTH = 968;
    static constexpr float LIST_HEIGHT = 438;
    static constexpr float ROW_HEIGHT = 62;
    static constexpr float ROW_PITCH = 68;
    static constexpr const char* REQUEST_LIST = "CoinRecordPopup.REQUEST_LIST";
    static constexpr const char* UPDATE_LIST = "CoinRecordPopup.UPDATE_LIST";
    static constexpr const char* ROW_BG = "resource/coinrecord/row_bg.png";
    static constexpr const char* SELECTOR_BG = "resource/coinrecord/selector_bg.png";
    static constexpr const char* DROP_DOWN = "resource/coinrecord/drop_down.png";
    static constexpr const char* DECORATION = "resource/coinrecord/deco.png";
    static constexpr engine::Color3B GAIN_COLOR{255, 214, 64};
    static constexpr engine::Color3B OTHER_COLOR{80, 206, 96};

    // A record's amount: the sign ("+" from 0 on), then the absolute `cgold` in units with two
    // decimals and grouped; yellow for a gain, green otherwise.
    struct Amount {
        std::string text;
        bool gain;
        bool operator==(const Amount&) const = default;
    };
    static Amount amountOf(const Json& cgold);

    CoinRecordPopup();
    void onShowPopUp() override;
    // The type request.
    void onShowed() override;
    // Closes an open drop-down.
    void onClearPopup() override;

    void requestTypes();
    // The selected type's records; nothing while no type is selected.
    void onSearch();
    // The drop-down with the kept types; nothing before they arrived.
    void onDropDown();
    void selectType(const Json& type);

    const Json& types() const { return types_; }
    const Json& selected() const { return selected_; }
    const std::shared_ptr<engine::Label>& selectorLabel() const { return selector_; }
    const UIListViewPtr& list() const { return list_; }
    const UIButtonPtr& searchBtn() const { return searchBtn_; }
    const UIButtonPtr& dropDownBtn() const { return dropDownBtn_; }

private:
    void showRecords(const Json& records);
    engine::NodePtr recordRow(const Json& record);

    std::shared_ptr<engine::Label> selector_;
    UIListViewPtr list_;
    UIButtonPtr searchBtn_, dropDownBtn_;
    Json types_;
    Json selected_;
};

}  // namespace rdv
