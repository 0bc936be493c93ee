#pragma once
// The room's own animations: the you-win banner, the fold card backs, the tip chip and the
// dealer's heart, the operation bubbles, the seat-move arrows, the friend-request letter and the
// side-show duel panel (the app-wide animations are the shared AnimManager's). It decides nothing
// about the game: callers hand it positions, amounts, players and the winner. Everything but the
// banner set and the heart is made per call and removes itself when its effect ends, so effects of
// one kind run side by side.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/views/DuelPanel.h"
#include "core/util/Json.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

namespace rdv {

class RoomAnimManager {
public:
    // The dealer's heart and the you-win shine.
    static constexpr const char* SHEETS[] = {"image/commonroom/hilo_heart.plist",
                                             "resource/redorevroom/pok_win_img.plist"};
    static constexpr const char* WIN_PARTICLES = "resource/redorevroom/you_win_particle.plist";
    static constexpr const char* COMMON_PARTICLES = "resource/common/particles.plist";
    static constexpr float BANNER_SCALE = 1.5f;
    static constexpr float BANNER_SHRINK_TIME = 0.3f;
    static constexpr float SHINE_DELAY = 0.5f;   // after the shrink
    static constexpr float HIDE_DELAY = 4.5f;    // after the shrink
    static constexpr float BUBBLE_TIME = 3;
    static constexpr float BUBBLE_HEIGHT = 42;
    static constexpr float SEAT_MOVE_REACH = 95;
    static constexpr float SEAT_MOVE_STEP = 20;
    static constexpr float TIP_FLIGHT_TIME = 1.2f;
    // Where the dealer catches what flies to her: fold cards, from the top edge.
    static constexpr float FOLD_TARGET_BELOW_TOP = 192;

    RoomAnimManager();
    RoomAnimManager(const RoomAnimManager&) = delete;
    RoomAnimManager& operator=(const RoomAnimManager&) = delete;

    // The banner set, the particles and the heart, hidden, in the animation layer.
    void createNodes();
    // The room closes: the sheets are released and every timer of the shared pool cancelled.
    void dispose();

    void showYouWin();
    void hideWin();
    // Card backs fly from the seat at that screen spot to the dealer; `toPos` is not used.
    void playFoldCardAnim(int fixSeatId, std::optional<engine::Vec2> toPos, int cardNum);
    // A tip's chip flies to the dealer, who thanks with her heart and her head; `arrived` runs as
    // the chip lands (the seat manager throws the dealer's prop back from there).
    void playSendChipAnimation(engine::Vec2 fromPos, engine::Vec2 toPos, long long chips,
                               std::function<void()> arrived = nullptr);
    // A bubble for 3 s over the point; nothing without a point (a player with no seat).
    void playOperMsg(const std::string& bgRes, std::optional<engine::Vec2> pos, const std::string& text);
    void playSeatMove(engine::Vec2 pos);
    void playAddFriendAnim(engine::Vec2 fromPos, engine::Vec2 toPos);
    // Each user: {uid, cards: three card bytes, userinfo: {nickName, icon, lid, gender}}. Cards not
    // known (the own cards before the player has looked) stay face down.
    void playVsAnim(const Json& mUser, const Json& oppoUser, long long winUid);
    void hiloHeart();

    engine::SpritePtr youWin;
    engine::SpritePtr winFrame;
    engine::SpritePtr winLight;
    std::array<std::shared_ptr<engine::ParticleSystem>, 4> emitters{};  // emitter1 to emitter4
    engine::SpritePtr hiloHeartNode;

    const RoomContext* ctx = nullptr;

private:
    void clearBannerTimers();

    std::vector<int> bannerTimers_;
    DuelPanel duel_;
};

}  // namespace rdv
