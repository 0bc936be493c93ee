#pragma once
// The backend commands the lobby posts, answered by the local peer with a plausible lobby: the
// feature switches, the lobby configuration (versions, red dots, fees and an empty login popup
// queue), the room lists of the chip and the gold game, loudspeaker templates, the gift
// catalogue, the player's record, and the push registrations (whose replies the client ignores).
// Tests replace any of these answers with setReply of the HttpPeer, before or after installing.
#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class LobbyCommands {
public:
    // The room list's columns by position in a row, as the backend sends them.
    static rdv::Json roomListMap();
    // Three chip levels (2001 to 2003) and three gold levels (12001 to 12003).
    static rdv::Json roomListInfo();
    static rdv::Json configLoadInfo();
    static rdv::Json switchesInfo();
    // The player's own "User-info" record.
    static rdv::Json userInfo();

    // Sets the peer's answers to every lobby command.
    static void install(HttpPeer& peer);
};

}  // namespace testpeer
