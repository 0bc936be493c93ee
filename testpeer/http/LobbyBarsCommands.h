#pragma once
// The backend commands of the lobby's bars and of the gold-room list, answered by the local peer:
// the invite share's text, the click report (whose reply the client ignores), the online counts of
// the gold levels, and the addresses of the add-cash and cash-out web pages. Tests replace any of
// these answers with setReply of the HttpPeer, before or after installing.
#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class LobbyBarsCommands {
public:
    // Players online by gold level (12001 to 12003), keyed by the level as text.
    static rdv::Json onlineInfo();
    // {title, desc, url} of the invite share.
    static rdv::Json inviteInfo();
    // {url} of a web page the peer names; the client appends the login token to it.
    static rdv::Json webPageInfo(const HttpPeer& peer, const char* page);

    static void install(HttpPeer& peer);
};

}  // namespace testpeer
