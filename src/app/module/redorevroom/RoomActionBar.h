#pragma once
// The action bar: the four buttons of the player's own turn (fold; show or side show; blind or
// chaal; raise) and the see button. It decides nothing: it offers what the last turn allows, with
// the model's amounts, sends what the player taps and goes away only when the server has answered
// or the turn has run out. A second tap before the answer sends again; the server refuses what is
// out of turn. The room manager owns it and passes the room's calls on to it.
#include <array>
#include <optional>
#include <string>

#include "app/module/redorevroom/RoomContext.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"

namespace rdv {

class RoomActionBar {
public:
    // The bar's buttons stand this far above the bottom edge and slide from as far below it.
    static constexpr float BAR_LIFT = 56;
    static constexpr float SLIDE_OUT_TIME = 1.6f;
    // A bar label keeps this far from each edge of its button.
    static constexpr float BAR_LABEL_MARGIN = 14;

    // A bar button's slide-in time: the right-most arrives first.
    static float slideInTime(int index) { return 0.25f + 0.125f * static_cast<float>(4 - index); }

    // The four buttons and the see button, hidden, in the room layer.
    void createNodes();
    void initOperBtn();
    // The own turn: the show button by `vsNum`, the bet labels by `isSeen`, then the bar slides in.
    void showOperBtn(const Json& pack);
    void hideOperBtn();
    void updateShowBtnStatus(const Json& status);
    // The bet labels and the raise flag; a raise the flag now hides goes at once.
    void updateBetBtnString(bool isSeen);
    void setSeeBtnVisible(bool visible);
    void showSeeCardBtn();
    void hideSeeCardBtn();
    // Entry into a running hand the player still plays: the see button unless already seen.
    void inGameReconnectInfo(const Json& pack);
    void reqBet(long long betMoney);
    void respVsUser(bool isAgree);
    // No hand, no turn: the bar and the see button go.
    void clear();

    std::array<UIButtonPtr, 5> operBtn{};  // index 1 to 4
    UIButtonPtr seeCardBtn;
    bool operBtn4ForceHide = false;

    const RoomContext* ctx = nullptr;

private:
    UIButtonPtr barButton(int index, const std::string& picture, std::optional<std::string> disabled,
                          const std::string& text);
    void onBarTap(int index);
};

}  // namespace rdv
