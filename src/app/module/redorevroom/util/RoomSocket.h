#pragma once
// The game connection as the room's popups send on it: only while it is connected, so that a
// message offered while the link is down is dropped without a word.
#include "app/net/GameSocket.h"

namespace rdv {

struct RoomSocket {
    // The connection while it is connected; null otherwise.
    static GameSocket* connected();
};

}  // namespace rdv
