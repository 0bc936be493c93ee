#pragma once
// The friend calls' backend, answered by the local peer: "Friend-updateFriendStatus" (a request,
// an acceptance, a refusal or a removal: status 0 to 3, with the game id of a request from a
// table), "Friend-search" {fid}, "Friend-recommendList" and "Friend-applyList". A status outside
// 0 to 3 or a request without `fid` is refused; a test sets the `ret` of the status replies.
#include <memory>
#include <mutex>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class FriendCommands {
public:
    static constexpr int BAD_REQUEST = 99;

    struct State {
        std::mutex mutex;
        int statusRet = 0;  // the `ret` of every well-formed status change
        std::vector<rdv::Json> applies;  // the friend requests the player has received
    };

    // A found or recommended player as the backend lists one.
    static rdv::Json playerOf(long long uid);

    static std::shared_ptr<State> install(HttpPeer& peer, std::shared_ptr<State> state = nullptr);
};

}  // namespace testpeer
