#pragma once
// The purchase records of one goods type: product, price and date of each purchase, from
// "User-payLog". The reply travels as the event "MallRecord.UPDATE_DATA", so every records popup
// open at that moment appends its rows; rows are appended, never replaced.
#include <memory>

#include "app/module/store/MallUtil.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"

namespace rdv {

class MallRecord : public Panel {
public:
    static constexpr const char* UPDATE_DATA = "MallRecord.UPDATE_DATA";
    static constexpr float WIDTH = 790;
    static constexpr float HEIGHT = 468;
    static constexpr float LIST_WIDTH = 736;
    static constexpr float LIST_HEIGHT = 312;
    static constexpr float ROW_HEIGHT = 68;
    static constexpr float COLUMN = 250;

    explicit MallRecord(int type);

    void show() override;
    void onShowPopUp() override;
    void onShowed() override;

    static void updateData(const Json& reply);
    void recordCallback(const Json& reply);

    int type() const { return type_; }
    const UIListViewPtr& list() const { return list_; }

private:
    int type_;
    UIListViewPtr list_;
    MallUtil mall_;
};

}  // namespace rdv
