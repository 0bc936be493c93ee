#pragma once
// The table centre and the action bar, as the room calls them: the room's handlers and the seat
// manager call these operations, and each goes on to one of the two parts the manager owns, the
// action bar (`RoomActionBar`: the buttons of the player's own turn and the see button) and the
// table centre (`TableCentre`: the dealer, the tip button, the title with the boot, the pot, the
// dealer button, the countdown and the middle tips). The members of both stand here under their
// own names too.
#include <array>
#include <optional>
#include <string>

#include "app/module/redorevroom/RoomActionBar.h"
#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/TableCentre.h"
#include "core/util/Json.h"

namespace rdv {

class RoomManager {
public:
    static constexpr float BAR_LIFT = RoomActionBar::BAR_LIFT;
    static constexpr float SLIDE_OUT_TIME = RoomActionBar::SLIDE_OUT_TIME;
    static constexpr float BAR_LABEL_MARGIN = RoomActionBar::BAR_LABEL_MARGIN;
    static constexpr int DEALER_TAG = TableCentre::DEALER_TAG;
    static float slideInTime(int index) { return RoomActionBar::slideInTime(index); }

    RoomManager() = default;
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    // The table centre's nodes, then the bar, in the room layer; the dealer starts her idle loop.
    void createNodes();
    void enterRoomInfo(const Json& reply) { centre.enterRoomInfo(reply); }
    // The room closes: the model is reset and the dealer's sheets released.
    void dispose();

    // --- the action bar
    void initOperBtn() { bar.initOperBtn(); }
    void showOperBtn(const Json& pack) { bar.showOperBtn(pack); }
    void hideOperBtn() { bar.hideOperBtn(); }
    void updateShowBtnStatus(const Json& status) { bar.updateShowBtnStatus(status); }
    void updateBetBtnString(bool isSeen) { bar.updateBetBtnString(isSeen); }
    void setSeeBtnVisible(bool visible) { bar.setSeeBtnVisible(visible); }
    void showSeeCardBtn() { bar.showSeeCardBtn(); }
    void hideSeeCardBtn() { bar.hideSeeCardBtn(); }
    void inGameReconnectInfo(const Json& pack) { bar.inGameReconnectInfo(pack); }
    void reqBet(long long betMoney) { bar.reqBet(betMoney); }
    void respVsUser(bool isAgree) { bar.respVsUser(isAgree); }

    // --- the table centre
    void updateSmallBet(std::optional<long long> blindBet) { centre.updateSmallBet(blindBet); }
    void updateDSeat(std::optional<int> dSeatId, bool needAnim) { centre.updateDSeat(dSeatId, needAnim); }
    void showDIcon(int fixSeatId, bool needAnim) { centre.showDIcon(fixSeatId, needAnim); }
    void updateTotalPots(long long totalPots) { centre.updateTotalPots(totalPots); }
    void setPots(long long potsNum) { centre.setPots(potsNum); }
    // No hand: the pot goes, and with it a bar or see button a lost turn end left up.
    void clearTable();
    void countDownTips(const Json& sec) { centre.countDownTips(sec); }
    void tipsMiddle(const std::string& str, std::optional<float> sec = std::nullopt) { centre.tipsMiddle(str, sec); }
    void hideTipsMiddle() { centre.hideTipsMiddle(); }
    void dealHeartEvent() { centre.dealHeartEvent(); }
    void banker_anim() { centre.banker_anim(); }
    void bank_head_anim() { centre.bank_head_anim(); }
    void bank_click_table_anim() { centre.bank_click_table_anim(); }
    void seedIdle(unsigned seed) { centre.seedIdle(seed); }

    RoomActionBar bar;
    TableCentre centre;

    std::array<UIButtonPtr, 5>& operBtn = bar.operBtn;  // index 1 to 4
    UIButtonPtr& seeCardBtn = bar.seeCardBtn;
    bool& operBtn4ForceHide = bar.operBtn4ForceHide;
    engine::SpritePtr& dealerImg = centre.dealerImg;
    UIButtonPtr& heart = centre.heart;
    engine::SpritePtr& potBg = centre.potBg;
    engine::SpritePtr& dIcon = centre.dIcon;
    engine::SpritePtr& tableTitle = centre.tableTitle;
    engine::LabelPtr& blindText = centre.blindText;
    engine::SpritePtr& middleBg = centre.middleBg;
    engine::LabelPtr& middleTip = centre.middleTip;

    const RoomContext* ctx = nullptr;
};

}  // namespace rdv
