#pragma once
// The drop-down of the coin records' types: one row per record type, its name on a transparent
// button; a tap tells the records popup the type chosen (UPDATE_TYPE_EVENT) and closes the list.
// It hangs just under the records popup's selector, and closes too on POPUP_CLOSE_EVENT, which the
// records popup pushes as it goes (the gold profile's help bubbles close on the same name).
//
// Two classes carry this name, one in the lobby's popups (this one, which no screen opens) and one
// in the gold folder (gold::CoinRecordListPopup, which the records popup opens); they behave the
// same, so the gold one is this one.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"

namespace rdv {

class CoinRecordListPopup : public Panel {
public:
    static constexpr float WIDTH = 226;
    static constexpr float HEIGHT = 250;
    static constexpr float LIST_HEIGHT = 240;
    static constexpr float ROW_PITCH = 50;
    static constexpr float ROW_BUTTON_HEIGHT = 52;
    // Where it hangs, from the screen centre.
    static constexpr float OFFSET_X = -308;
    static constexpr float OFFSET_Y = 28;
    static constexpr const char* UPDATE_TYPE_EVENT = "CoinRecordListPopup.UPDATE_TYPE_EVENT";
    static constexpr const char* POPUP_CLOSE_EVENT = "CoinRecordListPopup.POPUP_CLOSE_EVENT";
    static constexpr const char* BACKGROUND = "resource/coinrecord/list_bg.png";

    // `types`: the record types ({id, name}) as "Gold-actidList" gave them.
    explicit CoinRecordListPopup(const Json& types);
    // Not modal, hanging under the selector.
    void show() override;
    void onShowPopUp() override;

    // A tap on the row of `type`.
    void onTypeClicked(const Json& type);
    const UIListViewPtr& list() const { return list_; }

private:
    UIListViewPtr list_;
};

}  // namespace rdv
