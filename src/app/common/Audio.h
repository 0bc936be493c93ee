#pragma once
// The sound files by key (registry entry Audio), all Ogg files under "sounds/": the group Effects,
// the sound keys, the throwable props' sounds by prop id and the sounds loaded ahead at start.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace rdv {

#define RDV_AUDIO_EFFECTS(X)                                  \
    X(CLICK_BUTTON, "sounds/effects/clickButton.ogg")         \
    X(GEAR_TICK, "sounds/effects/gearTick.ogg")               \
    X(CHIP_ON_TABLE, "sounds/effects/chipontable.ogg")

#define RDV_AUDIO_SOUNDS(X)                                   \
    X(CHECK, "sounds/common/check.ogg")                       \
    X(SOUND_CHIPS, "sounds/common/sound_chips.ogg")           \
    X(CALL, "sounds/common/call.ogg")                         \
    X(ALL_IN, "sounds/common/allin.ogg")                      \
    X(DICE_TIMEWARNING, "sounds/common/audio_timewarning.ogg") \
    X(BOX_SHAKE, "sounds/common/boxshake.ogg")                \
    X(DELIVER_CARD, "sounds/common/dealCard.ogg")             \
    X(FLIP_CARD, "sounds/common/flipCard.ogg")                \
    X(LOBBY_MUSIC, "sounds/common/lobby.ogg")                 \
    X(LOSE, "sounds/common/lose.ogg")                         \
    X(MOVE_CHIPS, "sounds/common/moveChip.ogg")               \
    X(OPEN_BOX, "sounds/common/openbox.ogg")                  \
    X(RAISE, "sounds/common/raise.ogg")                       \
    X(REWARD, "sounds/common/reward.ogg")                     \
    X(SHOW_CARD, "sounds/common/showcard.ogg")                \
    X(SHOW_HAND_CARD, "sounds/common/ShowHandCard.ogg")       \
    X(SLIDE_RAISE, "sounds/common/slide_raise.ogg")           \
    X(TAP_TABLE, "sounds/common/tapTable.ogg")                \
    X(VICTORY, "sounds/common/victory.ogg")                   \
    X(WIN, "sounds/common/win.ogg")                           \
    X(YOUR_TURN, "sounds/common/yourturn.ogg")                \
    X(HILO_DING, "sounds/hilo/dingding.ogg")                  \
    X(REDOREV_FOLD, "sounds/redorev/fold.ogg")                \
    X(REDOREV_TURN, "sounds/redorev/youturn.ogg")             \
    X(REDOREV_ALLIN, "sounds/redorev/allin.ogg")              \
    X(REDOREV_SLIDER, "sounds/redorev/huakuai.ogg")           \
    X(REDOREV_ALLINSLIDER, "sounds/redorev/allin_slider.ogg") \
    X(REDOREV_RAISE, "sounds/redorev/raise.ogg")              \
    X(REDOREV_SWITCH, "sounds/redorev/switchPage.ogg")        \
    X(REDOREV_MOVECHIPS, "sounds/redorev/movingChips.ogg")    \
    X(REDOREV_COUNTDOWN, "sounds/redorev/countDown.ogg")

#define RDV_AUDIO_FIELD(key, path) static constexpr std::string_view key = path;
#define RDV_AUDIO_ITEM(key, path) std::pair<std::string_view, std::string_view>(#key, path),

struct AudioTable {
    struct EffectsGroup {
        RDV_AUDIO_EFFECTS(RDV_AUDIO_FIELD)
    };
    static constexpr EffectsGroup Effects{};

    RDV_AUDIO_SOUNDS(RDV_AUDIO_FIELD)

    // The throwable props' sounds by prop id 1 to 6 (at index id - 1); ids 3 and 4 share a file.
    static constexpr std::array<std::string_view, 6> hddjSounds = {
        "sounds/hddj/Kiss.ogg", "sounds/hddj/rose.ogg",  "sounds/hddj/eggs.ogg",
        "sounds/hddj/eggs.ogg", "sounds/hddj/chess.ogg", "sounds/hddj/Bomb.ogg"};

    // Loaded ahead once the login scene has appeared, in this order.
    static constexpr std::array<std::string_view, 5> preload = {
        EffectsGroup::CLICK_BUTTON, EffectsGroup::CHIP_ON_TABLE, DELIVER_CARD, SLIDE_RAISE, REWARD};

    // Every key with its file (the effects first), for lookups by a key known only at run time.
    static constexpr std::array ALL = {RDV_AUDIO_EFFECTS(RDV_AUDIO_ITEM) RDV_AUDIO_SOUNDS(RDV_AUDIO_ITEM)};

    // The file of a sound key (an effect's too); nothing for a key the table lacks.
    static constexpr std::optional<std::string_view> get(std::string_view key) {
        for (const auto& [k, path] : ALL)
            if (k == key) return path;
        return std::nullopt;
    }
    // The sound of a prop id; nothing for an id without one.
    static constexpr std::optional<std::string_view> hddjSound(int propId) {
        if (propId < 1 || propId > static_cast<int>(hddjSounds.size())) return std::nullopt;
        return hddjSounds[static_cast<size_t>(propId - 1)];
    }
};
static_assert(AudioTable::ALL.size() == 34);

#undef RDV_AUDIO_FIELD
#undef RDV_AUDIO_ITEM
#undef RDV_AUDIO_EFFECTS
#undef RDV_AUDIO_SOUNDS

}  // namespace rdv
