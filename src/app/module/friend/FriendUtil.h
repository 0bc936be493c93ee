#pragma once
// The friend calls: for now the one that fetches another player's details and opens the small
// player card with them.
#include <functional>
#include <optional>
#include <string>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class FriendUtil {
public:
    // Opens the small player card with the player's details and the caller's type. The player
    // features install it; without it a successful reply opens nothing.
    using CardOpener = std::function<void(const Json& info, const Json& type)>;

    static constexpr int AGREE = 1;
    static constexpr int REFUSE = 2;

    FriendUtil() = default;
    // No reply reaches a friend call that is gone.
    ~FriendUtil();
    FriendUtil(const FriendUtil&) = delete;
    FriendUtil& operator=(const FriendUtil&) = delete;

    // Posts "User-info" for `uid` behind the busy spinner; a reply with ret 0 and an info opens the
    // card, any other reply shows the request-failed tip, no answer in time the time-out tip.
    void requestFriendDetailByMid(const Json& uid, const Json& type = nullptr);

    // Answers a friend request of player `uid` behind the busy spinner: "Friend-updateFriendStatus"
    // with status 1 (agree) or 2 (refuse). A refusal's reply shows nothing; an agreement that the
    // server turns down shows why (full list, the other's full list, already friends, waiting).
    void onAgreeFriendBtnClicked(const Json& uid);
    void onRefuseFriendBtnClicked(const Json& uid);
    // The tip key for the reply to an agreement; none for ret 0.
    static std::optional<std::string> agreeFailureKey(const Json& reply);

    // The fields asked of "User-info", in order.
    static const Json& detailFields();

    static CardOpener openUserInfo;

private:
    void updateFriendStatus(const Json& uid, int status);

    TimeoutNotice notice_;
};

}  // namespace rdv
