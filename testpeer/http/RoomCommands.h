#pragma once
// The backend commands the card room posts, answered by the local peer: the worn gift of a seated
// player whose table profile leaves it out, and the answer to a friend request made at the table
// (accepted). Tests replace either answer with setReply of the HttpPeer.
#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class RoomCommands {
public:
    // The gift every seated player wears in the peer's answer.
    static constexpr int WORN_GIFT = 3;

    static void install(HttpPeer& peer);
};

}  // namespace testpeer
