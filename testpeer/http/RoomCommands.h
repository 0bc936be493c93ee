#pragma once
// The backend commands the card room posts, answered by the local peer: a player's details by
// field (the worn gift of a seated player whose table profile leaves it out; the name, avatar,
// gender and login kind that the side-show consent dialog shows for both players), and the friend
// calls (FriendCommands: a request made at the table is accepted). Tests replace either answer with setReply of
// the HttpPeer.
#include <map>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class RoomCommands {
public:
    // The gift every seated player wears in the peer's answer.
    static constexpr int WORN_GIFT = 3;

    // Details of a uid: its entry in `profiles`, else a name made of the uid, no avatar and the
    // man's default picture; every answer carries the worn gift.
    static void install(HttpPeer& peer, std::map<long long, rdv::Json> profiles = {});
    static rdv::Json detailsOf(long long uid, const std::map<long long, rdv::Json>& profiles);
};

}  // namespace testpeer
