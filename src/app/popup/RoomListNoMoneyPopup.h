#pragma once
// The not-enough-balance dialog, shared by the lobby and the table. It tells the player the balance
// is too low and offers the shop, or at a gold table the add-cash page. The lobby kind names the
// level's minimum when it has one and offers Cancel on the left; the table kind offers to leave
// the table there (EXIT_ROOM, on which the room leaves, asking first during a hand) and stays open,
// since leaving the room removes every popup.
#include <string>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class RoomListNoMoneyPopup : public Panel {
public:
    static constexpr float WIDTH = 828;
    static constexpr float HEIGHT = 550;
    static constexpr int HallType = 1;
    static constexpr int RoomType = 2;
    static constexpr const char* BG = "resource/popup/dialog/bg.png";
    static constexpr const char* CLOSE = "resource/popup/dialog/close.png";
    static constexpr const char* BG_MASK = "resource/popup/dialog/bg_mask.png";
    static constexpr const char* BTN_LEFT = "resource/popup/dialog/btn_green.png";
    static constexpr const char* BTN_RIGHT = "resource/popup/dialog/btn_yellow.png";

    // `min_take` is the refused level's minimum (number or numeric text), null for none.
    explicit RoomListNoMoneyPopup(int kind = HallType, const Json& min_take = nullptr);

    // Modal, at the screen centre 4 lower, closed by a tap outside it, with the opening animation.
    void show() override;
    void hide() override { hidePanel_(); }

    // The message for a kind and an amount.
    static std::string messageFor(int kind, const Json& min_take);
    // Whether the right button leads to the add-cash page (a table of a gold game) rather than the
    // shop.
    static bool offersAddCash(int kind, int gameId);

    int kind() const { return kind_; }
    const UIButtonPtr& leftBtn() const { return leftBtn_; }
    const UIButtonPtr& rightBtn() const { return rightBtn_; }

private:
    UIButtonPtr makeButton(const std::string& picture, const std::string& caption, float x,
                           std::function<void()> onTap);
    void onLeft();
    void onRight();

    int kind_;
    bool addCash_;
    UIButtonPtr leftBtn_, rightBtn_;
};

}  // namespace rdv
