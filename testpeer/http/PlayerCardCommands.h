#pragma once
// The backend's profile of another player, which the table's player card asks for: "User-info"
// with other_uid and gameid. Asked without other_uid (the player's own record, as the lobby asks
// for it) the command's plain reply goes out as before. Tests that want another profile answer
// the command themselves with answerCommand of the HttpPeer.
#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class PlayerCardCommands {
public:
    // The info of the peer's profile of a player: a name and gender made from the uid, both
    // balances, a guest's empty icon, and statistics for the game asked about.
    static rdv::Json profileOf(long long uid, int gameId);
    // The record the small player card asks for by its seventeen field names: `base` (the
    // profile the peer holds) completed with made-up level, relation and play figures.
    static rdv::Json detailOf(long long uid, const rdv::Json& base);

    static void install(HttpPeer& peer);
};

}  // namespace testpeer
