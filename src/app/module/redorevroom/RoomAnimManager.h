#pragma once
// The room's own animations: the you-win banner, the fold card backs, the tip chip and the
// dealer's heart, the operation bubbles, the seat-move arrows, the friend-request letter and the
// side-show duel panel (the app-wide animations are the shared AnimManager's). So far it loads
// and releases its sheets; the animations join it with their own code.
#include "app/module/redorevroom/RoomContext.h"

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

    const RoomContext* ctx = nullptr;
};

}  // namespace rdv
