#pragma once
// The table centre: the dealer and her animations, the tip button, the table title with the
// boot, the pot, the dealer button, the start countdown and the middle tips. The room manager
// owns it and passes the room's calls on to it.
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

class TableCentre {
public:
    // The dealer's three frame sheets.
    static constexpr const char* SHEETS[] = {"image/redorevroom/redorev_eyes.plist",
                                             "image/redorevroom/redorev_heads.plist",
                                             "image/redorevroom/redorev_click_table.plist"};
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

    // Loads the dealer's sheets, which `dispose` releases.
    TableCentre();
    TableCentre(const TableCentre&) = delete;
    TableCentre& operator=(const TableCentre&) = delete;

    // The centre's nodes in the room layer; the dealer starts her idle loop.
    void createNodes();
    // The table login reply: boot, dealer seat without sliding, pot.
    void enterRoomInfo(const Json& reply);
    void dispose();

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
    void playDealer(const std::string& prefix, int frames, float frameTime, unsigned loops);

    std::mt19937 idleRandom_{std::random_device{}()};
    // A new countdown replaces a running one rather than ticking beside it.
    int countdownTimer_ = 0;
};

}  // namespace rdv
