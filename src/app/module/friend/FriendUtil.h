#pragma once
// The friend calls: for now the one that fetches another player's details and opens the small
// player card with them.
#include <functional>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class FriendUtil {
public:
    // Opens the small player card with the player's details and the caller's type. The player
    // features install it; without it a successful reply opens nothing.
    using CardOpener = std::function<void(const Json& info, const Json& type)>;

    FriendUtil() = default;
    // No reply reaches a friend call that is gone.
    ~FriendUtil();
    FriendUtil(const FriendUtil&) = delete;
    FriendUtil& operator=(const FriendUtil&) = delete;

    // Posts "User-info" for `uid` behind the busy spinner; a reply with ret 0 and an info opens the
    // card, any other reply shows the request-failed tip, no answer in time the time-out tip.
    void requestFriendDetailByMid(const Json& uid, const Json& type = nullptr);

    // The fields asked of "User-info", in order.
    static const Json& detailFields();

    static CardOpener openUserInfo;

private:
    TimeoutNotice notice_;
};

}  // namespace rdv
