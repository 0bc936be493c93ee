#pragma once
// The side-show duel panel: the two players' halves slide in from the sides and meet at the
// centre (their letters read VS), each with the avatar, the name and the three cards, which fan
// out and turn when known; the loser's half wears the badge; the halves go after 2.4 s. It draws
// into the animation layer and calls nothing.
#include <array>

#include "app/module/redorevroom/RoomContext.h"
#include "app/pokerUI/AvatarLoader.h"
#include "core/util/Json.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class DuelPanel {
public:
    // The panel's steps, from the call.
    static constexpr float SLIDE_TIME = 0.24f;
    static constexpr float SETTLE_TIME = 0.16f;
    static constexpr float SHIFT_TIME = 0.2f;
    static constexpr float FAN_TIME = 0.2f;
    static constexpr float FLIP_AT = 0.8f;
    static constexpr float FLIP_TIME = 0.2f;
    static constexpr float LOSE_AT = 1.6f;
    static constexpr float END_AT = 2.4f;

    DuelPanel() = default;
    DuelPanel(const DuelPanel&) = delete;
    DuelPanel& operator=(const DuelPanel&) = delete;

    // Each user: {uid, cards: three card bytes, userinfo: {nickName, icon, lid, gender}}. Cards not
    // known (the own cards before the player has looked) stay face down.
    void play(const Json& mUser, const Json& oppoUser, long long winUid);
    void updateVsHeader(const engine::NodePtr& node, const engine::SpritePtr& tex);

    const RoomContext* ctx = nullptr;

private:
    engine::NodePtr vsPanel(const Json& user, bool own);
    void loadVsHeader(AvatarLoader& loader, const engine::NodePtr& avatar, const Json& userinfo);

    // The two avatars: the own half's and the opponent's.
    std::array<AvatarLoader, 2> avatars_;
};

}  // namespace rdv
