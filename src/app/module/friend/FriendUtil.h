#pragma once
// The client side of the server's friend relations: the friend request, the answers to a request
// received, the search, recommendation and request-list calls, and another player's profile shown
// in the small player card. The server keeps every relation and answers each call with a `ret`
// code; this keeps no friends list of its own. One instance per screen that uses it; every call
// but getConfig runs behind the busy spinner, and of two time-outs in a row with no request
// between them only the first tells the player.
#include <functional>
#include <optional>
#include <string>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class FriendUtil {
public:
    using Callback = std::function<void()>;
    using ReplyCallback = std::function<void(const Json& reply)>;

    // The status codes of "Friend-updateFriendStatus".
    static constexpr int REQUEST = 0;
    static constexpr int AGREE = 1;
    static constexpr int REFUSE = 2;
    static constexpr int REMOVE = 3;

    FriendUtil() = default;
    // No reply reaches a friend call that is gone.
    ~FriendUtil();
    FriendUtil(const FriendUtil&) = delete;
    FriendUtil& operator=(const FriendUtil&) = delete;

    // "Friend-search" {fid}: the callback gets every reply's text as it came.
    void requestSearchFriend(const Json& fid, std::function<void(const std::string& reply)> callback);
    // The friend request to `uid` from a game (`gameId` above 0: the table announces it through
    // EVT_REDOREV_ADD_FRIEND; 0: the tip that it was sent). The callback runs after every reply,
    // decoded or not. Nothing happens without a uid.
    void onAddFriendBtnClicked(const Json& uid, const Json& gameId, Callback callback);
    // Accepts a request of `uid`: the tip of a refusal by the server; the callback after every
    // decoded reply.
    void onAgreeFriendBtnClicked(const Json& uid, Callback callback);
    // Refuses a request of `uid`: no tip; the callback only when the server took the refusal.
    void onRefuseFriendBtnClicked(const Json& uid, Callback callback);
    // "Friend-recommendList" {}.
    void onChangeFriendBtnClicked(ReplyCallback callback);
    // "Friend-applyList" {}: the callback, then onFriendMessageCallBack when set.
    void requestFriendMessage(ReplyCallback callback);
    ReplyCallback onFriendMessageCallBack;
    // "Config-load" {} with no spinner; failures are ignored.
    void getConfig(ReplyCallback callback);
    // Posts "User-info" for `mid` with the player record's fields; a reply with ret 0 and an
    // info opens the small card, another ret shows the request-failed tip.
    void requestFriendDetailByMid(const Json& mid, const Json& type = nullptr);

    // The FRIEND tip key for the reply to a request (status 0) or an acceptance (status 1); none
    // for ret 0 (a request from a game then raises the table's event instead).
    static std::optional<std::string> statusTipKey(int status, const Json& reply, long long gameId = 0);
    // The fields asked of "User-info", in order.
    static const Json& detailFields();

    // "Friend-updateFriendStatus" {fid as a number, status, gameid when given} behind the spinner.
    void updateFriendStatus(const Json& uid, int status, ReplyCallback onReply, Callback onNotJson = nullptr,
                            std::optional<long long> gameId = std::nullopt);

private:

    TimeoutNotice notice_;
};

}  // namespace rdv
