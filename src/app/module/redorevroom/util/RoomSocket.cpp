/*
 * Gives the room's senders one place that checks the link, builds the packet and sends it.
 */
#include "app/module/redorevroom/util/RoomSocket.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "core/util/JsonField.h"

namespace rdv {

// The pointer is borrowed from the shared socket, so callers should fetch it anew for each use
// rather than store it.
GameSocket* RoomSocket::connected() {
    auto& socket = qz().socket.GameSocket;
    return socket && socket->isConnected() ? socket.get() : nullptr;
}

bool RoomSocket::send(int cmd, const Json& fields) {
    GameSocket* socket = connected();
    if (!socket) return false;
    socket->send(socket->createPacketBuilder(cmd).setParameters(fields).build());
    return true;
}

// Without a player manager the uid is -1, the same value `uidOf` gives for a packet without one.
long long RoomSocket::ownUid() { return qz().PlayerManager ? qz().PlayerManager->getUid() : -1; }

long long RoomSocket::uidOf(const Json& packet) { return field<long long>(packet, "uid", -1); }

}  // namespace rdv
