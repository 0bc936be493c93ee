#pragma once
// The table centre and the action bar: the dealer and her animations, the tip button, the table
// title with the boot, the pot, the dealer button, the start countdown and the middle tips, and the
// buttons of the player's turn.
//
// The bar decides nothing: it offers what the last turn allows, with the model's amounts, sends
// what the player taps and goes away only when the server has answered or the turn has run out.
// A second tap before the answer sends again; the server refuses what is out of turn.
#include <array>
#include <optional>
#include <random>
#include <string>

#include "app/module/redorevroom/RoomContext.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class RoomManager {
public:
    // The dealer's three frame sheets.
    static constexpr const char* SHEETS[] = {"image/redorevroom/redorev_eyes.plist",
                                             "image/redorevroom/redorev_heads.plist",
                                             "image/redorevroom/redorev_click_table.plist"};
    // The bar's buttons stand this far above the bottom edge and slide from as far below it.
    static constexpr float BAR_LIFT = 56;
    static constexpr float SLIDE_OUT_TIME = 1.6f;
    static constexpr float D_ICON_TIME = 0.4f;
    static constexpr int BLINK_FRAMES = 5;
    static constexpr float BLINK_FRAME_TIME = 0.13f;
    static constexpr int HEAD_FRAMES = 12;
    static constexpr int CLICK_FRAMES = 5;
    static constexpr float CLICK_FRAME_TIME = 0.06f;
    static constexpr int IDLE_MIN_SECONDS = 3;
    static constexpr int IDLE_MAX_SECONDS = 6;
    // The tag of the dealer's current animation, whichever it is.
    static constexpr int DEALER_TAG = 0x5d2;

    // A bar button's slide-in time: the right-most arrives first.
    static float slideInTime(int index) { return 0.25f + 0.125f * static_cast<float>(4 - index); }

    RoomManager();
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    // The table centre's nodes and the bar in the room layer; the dealer starts her idle loop.
    void createNodes();
    // The table login reply: boot, dealer seat without sliding, pot.
    void enterRoomInfo(const Json& reply);
    // The room closes: the model is reset, the sheets released, every timer of the shared pool
    // cancelled.
    void dispose();

    // --- the action bar
    void initOperBtn();
    // The own turn: the show button by `vsNum`, the bet labels by `isSeen`, then the bar slides in.
    void showOperBtn(const Json& pack);
    void hideOperBtn();
    void updateShowBtnStatus(const Json& status);
    void updateBetBtnString(bool isSeen);
    void setSeeBtnVisible(bool visible);
    void showSeeCardBtn();
    void hideSeeCardBtn();
    // Entry into a running hand the player still plays: the see button unless already seen.
    void inGameReconnectInfo(const Json& pack);
    void reqBet(long long betMoney);
    void respVsUser(bool isAgree);

    // --- the table centre
    void updateSmallBet(std::optional<long long> blindBet);
    void updateDSeat(std::optional<int> dSeatId, bool needAnim);
    void showDIcon(int fixSeatId, bool needAnim);
    void updateTotalPots(long long totalPots);
    void setPots(long long potsNum);
    void clearTable();
    void countDownTips(const Json& sec);
    void tipsMiddle(const std::string& str, std::optional<float> sec = std::nullopt);
    void hideTipsMiddle();
    void dealHeartEvent();
    void banker_anim();
    void bank_head_anim();
    void bank_click_table_anim();

    // Seeds the dealer's idle waits (tests pick their own).
    void seedIdle(unsigned seed) { idleRandom_.seed(seed); }

    std::array<UIButtonPtr, 5> operBtn{};  // index 1 to 4
    UIButtonPtr seeCardBtn;
    bool operBtn4ForceHide = false;

    engine::SpritePtr dealerImg;
    UIButtonPtr heart;
    engine::SpritePtr potBg;
    engine::SpritePtr dIcon;
    engine::SpritePtr tableTitle;
    engine::LabelPtr blindText;
    engine::SpritePtr middleBg;
    engine::LabelPtr middleTip;

    const RoomContext* ctx = nullptr;

private:
    UIButtonPtr barButton(int index, const std::string& picture, std::optional<std::string> disabled,
                          const std::string& text);
    void onBarTap(int index);
    void playDealer(const std::string& prefix, int frames, float frameTime, unsigned loops);
    std::string moneyText(long long amount) const;

    std::mt19937 idleRandom_{std::random_device{}()};
    // A new countdown replaces a running one rather than ticking beside it.
    int countdownTimer_ = 0;
};

}  // namespace rdv
