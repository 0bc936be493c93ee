#pragma once
// The table's controller: every game-server message for the table is handled here. So far it
// handles the reply that ends leaving the table; the packet queue and the managers join it with
// the room's own code.
#include "core/util/Json.h"

namespace rdv {

class RedorevRoomScene;

class RedorevRoomController {
public:
    explicit RedorevRoomController(RedorevRoomScene& scene) : scene_(scene) {}

    // SVR_REDOREV_EXIT_ROOM: with ret 0 the money (when 0 or more) becomes the player's chips, the
    // scene name is cleared and the player goes to the gold-room list for a gold game (ids of
    // 10000 and more), else to the lobby. Any other ret changes nothing.
    void exit(const Json& data);
    void dispose() {}

    RedorevRoomScene& getScene() { return scene_; }

private:
    RedorevRoomScene& scene_;
};

}  // namespace rdv
