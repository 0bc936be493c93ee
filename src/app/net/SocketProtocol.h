#pragma once
// The command-id table of the game-server protocol, where the app's network code looks for it.
// The ids and rows themselves live in core, whose codec and tables are keyed by them and which
// cannot include the app; this header hands the same `SOCKET_PROTOCOL` to the app.
#include "core/net/SocketProtocol.h"
