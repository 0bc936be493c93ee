#pragma once
// Sound files by key. Everything plays through SoundManager, which gates it on the player's switches.
#include <array>

namespace rdv {

struct Audio {
    struct Effects {
        static constexpr const char* CLICK_BUTTON = "sounds/effects/clickButton.ogg";
        static constexpr const char* GEAR_TICK = "sounds/effects/gearTick.ogg";
        static constexpr const char* CHIP_ON_TABLE = "sounds/effects/chipontable.ogg";
    };
    static constexpr const char* CHECK = "sounds/common/check.ogg";
    static constexpr const char* SOUND_CHIPS = "sounds/common/sound_chips.ogg";
    static constexpr const char* CALL = "sounds/common/call.ogg";
    static constexpr const char* ALL_IN = "sounds/common/allin.ogg";
    static constexpr const char* DICE_TIMEWARNING = "sounds/common/audio_timewarning.ogg";
    static constexpr const char* BOX_SHAKE = "sounds/common/boxshake.ogg";
    static constexpr const char* DELIVER_CARD = "sounds/common/dealCard.ogg";
    static constexpr const char* FLIP_CARD = "sounds/common/flipCard.ogg";
    static constexpr const char* LOBBY_MUSIC = "sounds/common/lobby.ogg";
    static constexpr const char* LOSE = "sounds/common/lose.ogg";
    static constexpr const char* MOVE_CHIPS = "sounds/common/moveChip.ogg";
    static constexpr const char* OPEN_BOX = "sounds/common/openbox.ogg";
    static constexpr const char* RAISE = "sounds/common/raise.ogg";
    static constexpr const char* REWARD = "sounds/common/reward.ogg";
    static constexpr const char* SHOW_CARD = "sounds/common/showcard.ogg";
    static constexpr const char* SHOW_HAND_CARD = "sounds/common/ShowHandCard.ogg";
    static constexpr const char* SLIDE_RAISE = "sounds/common/slide_raise.ogg";
    static constexpr const char* TAP_TABLE = "sounds/common/tapTable.ogg";
    static constexpr const char* VICTORY = "sounds/common/victory.ogg";
    static constexpr const char* WIN = "sounds/common/win.ogg";
    static constexpr const char* YOUR_TURN = "sounds/common/yourturn.ogg";
    static constexpr const char* HILO_DING = "sounds/hilo/dingding.ogg";
    static constexpr const char* REDOREV_FOLD = "sounds/redorev/fold.ogg";
    static constexpr const char* REDOREV_TURN = "sounds/redorev/youturn.ogg";
    static constexpr const char* REDOREV_ALLIN = "sounds/redorev/allin.ogg";
    static constexpr const char* REDOREV_SLIDER = "sounds/redorev/huakuai.ogg";
    static constexpr const char* REDOREV_ALLINSLIDER = "sounds/redorev/allin_slider.ogg";
    static constexpr const char* REDOREV_RAISE = "sounds/redorev/raise.ogg";
    static constexpr const char* REDOREV_SWITCH = "sounds/redorev/switchPage.ogg";
    static constexpr const char* REDOREV_MOVECHIPS = "sounds/redorev/movingChips.ogg";
    static constexpr const char* REDOREV_COUNTDOWN = "sounds/redorev/countDown.ogg";

    // The throwable props' landing sounds by prop id 1 to 6 (ids 3 and 4 share the egg).
    static constexpr std::array<const char*, 6> hddjSounds = {
        "sounds/hddj/Kiss.ogg", "sounds/hddj/rose.ogg",  "sounds/hddj/eggs.ogg",
        "sounds/hddj/eggs.ogg", "sounds/hddj/chess.ogg", "sounds/hddj/Bomb.ogg"};

    // Loaded ahead once the login scene has appeared, so the first taps and deals do not wait.
    static constexpr std::array<const char*, 5> preload = {Effects::CLICK_BUTTON, Effects::CHIP_ON_TABLE,
                                                           DELIVER_CARD, SLIDE_RAISE, REWARD};
};

}  // namespace rdv
