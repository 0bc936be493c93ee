#pragma once
// The game connection as the room sends on it: only while it is connected, so that a message
// offered while the link is down is dropped without a word.
#include "app/net/GameSocket.h"
#include "core/util/Json.h"

namespace rdv {

struct RoomSocket {
    // The connection while it is connected; null otherwise.
    static GameSocket* connected();
    // Builds and sends `cmd` with the named fields while the connection is up; false (nothing
    // sent) while it is down.
    static bool send(int cmd, const Json& fields = Json::object());
    // The player's own uid, which most of the room's requests carry.
    static long long ownUid();
    // The `uid` of a packet, -1 when it has none.
    static long long uidOf(const Json& packet);
};

}  // namespace rdv
