#pragma once
// The room's own animations: the you-win banner, the fold card backs, the tip chip and the
// dealer's heart, the operation bubbles, the seat-move arrows, the friend-request letter and the
// side-show duel panel (the app-wide animations are the shared AnimManager's). So far it loads
// and releases its sheets; the animations join it with their own code.
#include <functional>
#include <string>

#include "app/module/redorevroom/RoomContext.h"
#include "engine/Geometry.h"

namespace rdv {

class RoomAnimManager {
public:
    // The dealer's heart and the you-win shine.
    static constexpr const char* SHEETS[] = {"image/commonroom/hilo_heart.plist",
                                             "resource/redorevroom/pok_win_img.plist"};

    RoomAnimManager();
    RoomAnimManager(const RoomAnimManager&) = delete;
    RoomAnimManager& operator=(const RoomAnimManager&) = delete;

    void createNodes() {}
    // The room closes: the sheets are released and every timer of the shared pool cancelled.
    void dispose();

    // Seat-side calls; the room's animations give them their drawing.
    void playSeatMove(int /*spot*/) {}
    void playFoldCardAnim(engine::Vec2 /*from*/, int /*cards*/) {}
    void playOperMsg(engine::Vec2 /*at*/, const std::string& /*picture*/, const std::string& /*text*/) {}
    void playAddFriendAnim(engine::Vec2 /*from*/, engine::Vec2 /*to*/) {}
    // Until the tip chip flies, it arrives at once.
    void playSendChipAnimation(engine::Vec2 /*from*/, engine::Vec2 /*to*/, long long /*amount*/, std::function<void()> arrived) {
        if (arrived) arrived();
    }
    void hideWin() {}

    const RoomContext* ctx = nullptr;
};

}  // namespace rdv
