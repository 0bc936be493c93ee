#include "app/net/GameSocket.h"

#include "app/Qz.h"

namespace rdv {

void GameSocket::serverConnect() {
    const auto& c = *qz().Const;
    if (!c.IP || !c.PORT) return;
    logger_.warnf("connectToRoom %s:%s", *c.IP, *c.PORT);
}

}  // namespace rdv
