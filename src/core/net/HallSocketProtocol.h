#pragma once
// The replies decoded outside the card table: the login, the table assignment, the order to follow
// a player, the heartbeat's answer, the balances, the backend's push messages and the notice that
// the account logged in elsewhere. Each row is the protocol's own row for that id; it has no
// requests.
#include "core/socket/PacketProtocol.h"

namespace rdv {

// Defined beside SOCKET_PROTOCOL, whose rows it shares.
extern const PacketProtocol HALL_SOCKET_PROTOCOL;

}  // namespace rdv
