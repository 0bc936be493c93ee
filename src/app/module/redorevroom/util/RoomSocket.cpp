#include "app/module/redorevroom/util/RoomSocket.h"

#include "app/Qz.h"

namespace rdv {

GameSocket* RoomSocket::connected() {
    auto& socket = qz().socket.GameSocket;
    return socket && socket->isConnected() ? socket.get() : nullptr;
}

}  // namespace rdv
