#pragma once
// Sound files by key. Everything plays through SoundManager, which gates it on the player's switches.
#include <array>
#include <optional>
#include <string_view>

namespace rdv {

struct AudioTable {
    struct EffectsGroup {
        static constexpr std::string_view CLICK_BUTTON = "sounds/effects/clickButton.ogg";
        static constexpr std::string_view GEAR_TICK = "sounds/effects/gearTick.ogg";
        static constexpr std::string_view CHIP_ON_TABLE = "sounds/effects/chipontable.ogg";
    };
    static constexpr EffectsGroup Effects{};
    static constexpr std::string_view CHECK = "sounds/common/check.ogg";
    static constexpr std::string_view SOUND_CHIPS = "sounds/common/sound_chips.ogg";
    static constexpr std::string_view CALL = "sounds/common/call.ogg";
    static constexpr std::string_view ALL_IN = "sounds/common/allin.ogg";
    static constexpr std::string_view DICE_TIMEWARNING = "sounds/common/audio_timewarning.ogg";
    static constexpr std::string_view BOX_SHAKE = "sounds/common/boxshake.ogg";
    static constexpr std::string_view DELIVER_CARD = "sounds/common/dealCard.ogg";
    static constexpr std::string_view FLIP_CARD = "sounds/common/flipCard.ogg";
    static constexpr std::string_view LOBBY_MUSIC = "sounds/common/lobby.ogg";
    static constexpr std::string_view LOSE = "sounds/common/lose.ogg";
    static constexpr std::string_view MOVE_CHIPS = "sounds/common/moveChip.ogg";
    static constexpr std::string_view OPEN_BOX = "sounds/common/openbox.ogg";
    static constexpr std::string_view RAISE = "sounds/common/raise.ogg";
    static constexpr std::string_view REWARD = "sounds/common/reward.ogg";
    static constexpr std::string_view SHOW_CARD = "sounds/common/showcard.ogg";
    static constexpr std::string_view SHOW_HAND_CARD = "sounds/common/ShowHandCard.ogg";
    static constexpr std::string_view SLIDE_RAISE = "sounds/common/slide_raise.ogg";
    static constexpr std::string_view TAP_TABLE = "sounds/common/tapTable.ogg";
    static constexpr std::string_view VICTORY = "sounds/common/victory.ogg";
    static constexpr std::string_view WIN = "sounds/common/win.ogg";
    static constexpr std::string_view YOUR_TURN = "sounds/common/yourturn.ogg";
    static constexpr std::string_view HILO_DING = "sounds/hilo/dingding.ogg";
    static constexpr std::string_view REDOREV_FOLD = "sounds/redorev/fold.ogg";
    static constexpr std::string_view REDOREV_TURN = "sounds/redorev/youturn.ogg";
    static constexpr std::string_view REDOREV_ALLIN = "sounds/redorev/allin.ogg";
    static constexpr std::string_view REDOREV_SLIDER = "sounds/redorev/huakuai.ogg";
    static constexpr std::string_view REDOREV_ALLINSLIDER = "sounds/redorev/allin_slider.ogg";
    static constexpr std::string_view REDOREV_RAISE = "sounds/redorev/raise.ogg";
    static constexpr std::string_view REDOREV_SWITCH = "sounds/redorev/switchPage.ogg";
    static constexpr std::string_view REDOREV_MOVECHIPS = "sounds/redorev/movingChips.ogg";
    static constexpr std::string_view REDOREV_COUNTDOWN = "sounds/redorev/countDown.ogg";

    // The throwable props' landing sounds by prop id 1 to 6 (ids 3 and 4 share the egg).
    static constexpr std::array<std::string_view, 6> hddjSounds = {
        "sounds/hddj/Kiss.ogg", "sounds/hddj/rose.ogg",  "sounds/hddj/eggs.ogg",
        "sounds/hddj/eggs.ogg", "sounds/hddj/chess.ogg", "sounds/hddj/Bomb.ogg"};

    // Loaded ahead once the login scene has appeared, so the first taps and deals do not wait.
    static constexpr std::array<std::string_view, 5> preload = {EffectsGroup::CLICK_BUTTON, EffectsGroup::CHIP_ON_TABLE,
                                                                DELIVER_CARD, SLIDE_RAISE, REWARD};

    // The sound of a prop id; nothing for an id without one.
    static constexpr std::optional<std::string_view> hddjSound(int propId) {
        if (propId < 1 || propId > static_cast<int>(hddjSounds.size())) return std::nullopt;
        return hddjSounds[static_cast<size_t>(propId - 1)];
    }
};

}  // namespace rdv
