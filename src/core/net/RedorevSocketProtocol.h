#pragma once
// The card table's messages, keyed by the ids of SOCKET_PROTOCOL. While the card table's scene
// runs, requests take their rows from here first and received bodies are decoded by these rows
// first; in every other scene neither table is consulted.
#include <string_view>

#include "core/socket/PacketProtocol.h"

namespace rdv {

// The running scene's name under which the card table's rows apply.
inline constexpr std::string_view REDOREV_ROOM_SCENE_NAME = "RedorevRoomScene";

extern const PacketProtocol REDOREV_SOCKET_PROTOCOL;

}  // namespace rdv
