/*
 * Sends the friend calls to the backend and turns their replies into tips, events, callbacks or
 * the small player card. Requests, acceptances and refusals all pass through updateFriendStatus,
 * which builds the one status call; their reply handlers then differ in what they show and when
 * they call back. The spinner calls share notice_, and each call is tagged with this object, which
 * is how the destructor finds them to cancel.
 */
#include "app/module/friend/FriendUtil.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/LittleUserInfoPop.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

Json call(const char* cmd, Json param = Json::object()) { return {{"cmd", cmd}, {"param", std::move(param)}}; }

// The friend uid as the backend takes it: a number, also when the caller holds it as text.
Json uidNumber(const Json& uid) {
    // A uid held as the text "123" goes out as the number 123. One that gives no number is passed
    // on unchanged instead of becoming 0, which would name another uid.
    if (auto n = jsonNumber(uid)) return static_cast<long long>(*n);
    return uid;
}

}  // namespace

FriendUtil::~FriendUtil() {
    // Some reply handlers capture this object and read its members, so its pending calls must be
    // cancelled before it is destroyed. The service is tested first, as it may be unset.
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

const Json& FriendUtil::detailFields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const Json fields = {"name",   "icon",    "uid",     "gender",  "lid",     "gid",
                                "exp",    "money",   "safebox", "point",   "maxmoney", "friend",
                                "fbFriend", "gameNum", "playNum", "maxwin", "gold"};
    return fields;
}

std::optional<std::string> FriendUtil::statusTipKey(int status, const Json& reply, long long gameId) {
    // A reply without a ret reads as -1 and ends in the default, ADD_FRIEND_FAIL. The status
    // matters only for 0 and 9: ret 9 gives REQUEST_FRIEND_LIMIT to a request but ADD_FRIEND_FAIL
    // to an acceptance, and ret 0 gives a tip only to a request with no game.
    switch (field<int>(reply, "ret", -1)) {
        case 0:
            if (status == REQUEST && gameId <= 0) return "ADD_FRIEND_SUCCESS";
            return std::nullopt;
        case 1: return "FRIEND_LIMIT";
        case 2: return "FRIEND_LIMIT_OTHER";
        case 3: return "IS_FRIEND";
        case 4: return "WAIT_REPLY";
        case 9: return status == REQUEST ? "REQUEST_FRIEND_LIMIT" : "ADD_FRIEND_FAIL";
        default: return "ADD_FRIEND_FAIL";
    }
}

void FriendUtil::requestSearchFriend(const Json& fid, std::function<void(const std::string& reply)> callback) {
    PopupKit::busyRequest(this, notice_,
                          {.params = call("Friend-search", {{"fid", fid}}),
                           .onText = [callback = std::move(callback)](const std::string& body) {
                               if (callback) callback(body);
                           }});
}

void FriendUtil::updateFriendStatus(const Json& uid, int status, ReplyCallback onReply, Callback onNotJson,
                                    std::optional<long long> gameId) {
    Json param = {{"fid", uidNumber(uid)}, {"status", status}};
    // A gameId of 0 is still sent, since only an empty optional leaves the key out. So a friend
    // request always carries gameid, while agreeing and refusing do not.
    if (gameId) param["gameid"] = *gameId;
    PopupKit::busyRequest(this, notice_,
                          {.params = call("Friend-updateFriendStatus", std::move(param)),
                           .onReply = std::move(onReply),
                           .onNotJson = std::move(onNotJson)});
}

void FriendUtil::onAddFriendBtnClicked(const Json& uid, const Json& gameId, Callback callback) {
    if (uid.is_null()) return;
    const long long game = static_cast<long long>(jsonNumber(gameId).value_or(0));
    // The reply handler and the not-JSON handler both need the one callback, so they share it
    // through a pointer.
    auto done = std::make_shared<Callback>(std::move(callback));
    updateFriendStatus(
        uid, REQUEST,
        [uid, game, done](const Json& reply) {
            // With game 7, ret 0 raises the event and shows no tip, while ret 3 shows IS_FRIEND.
            // With game 0, ret 0 takes the other branch and shows ADD_FRIEND_SUCCESS.
            if (retOk(reply) && game > 0) {
                PushCenter::pushEvent(qz().eventNames.EVT_REDOREV_ADD_FRIEND,
                                      {{"fromuid", qz().PlayerManager->getUid()}, {"touid", uidNumber(uid)}});
            } else if (auto key = statusTipKey(REQUEST, reply, game)) {
                PopupKit::showTip("FRIEND", *key);
            }
            if (*done) (*done)();
        },
        [done] {
            if (*done) (*done)();
        },
        game);
}

void FriendUtil::onAgreeFriendBtnClicked(const Json& uid, Callback callback) {
    if (uid.is_null()) return;
    updateFriendStatus(uid, AGREE, [callback = std::move(callback)](const Json& reply) {
        if (auto key = statusTipKey(AGREE, reply)) PopupKit::showTip("FRIEND", *key);
        if (callback) callback();
    });
}

void FriendUtil::onRefuseFriendBtnClicked(const Json& uid, Callback callback) {
    if (uid.is_null()) return;
    updateFriendStatus(uid, REFUSE, [callback = std::move(callback)](const Json& reply) {
        if (retOk(reply) && callback) callback();
    });
}

void FriendUtil::onChangeFriendBtnClicked(ReplyCallback callback) {
    PopupKit::busyRequest(this, notice_,
                          {.params = call("Friend-recommendList"), .onReply = [callback = std::move(callback)](const Json& reply) {
                               if (callback) callback(reply);
                           }});
}

void FriendUtil::requestFriendMessage(ReplyCallback callback) {
    PopupKit::busyRequest(this, notice_,
                          {.params = call("Friend-applyList"), .onReply = [this, callback = std::move(callback)](const Json& reply) {
                               if (callback) callback(reply);
                               // Read from this object after the callback has run, so the callback
                               // must not destroy the FriendUtil.
                               if (onFriendMessageCallBack) onFriendMessageCallBack(reply);
                           }});
}

void FriendUtil::getConfig(ReplyCallback callback) {
    // Runs without notice_, but still under this object's tag, so the destructor cancels it like
    // the others.
    PopupKit::request(this, call("Config-load"), [callback = std::move(callback)](const Json& reply) {
        if (callback) callback(reply);
    });
}

void FriendUtil::requestFriendDetailByMid(const Json& mid, const Json& type) {
    PopupKit::busyRequest(this, notice_,
                          {.params = call("User-info", {{"other_uid", mid}, {"field", detailFields()}}),
                           .onReply = [type](const Json& reply) {
                               if (!retOk(reply)) {
                                   PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                                   return;
                               }
                               // A reply with ret 0 but no info opens nothing and shows no tip.
                               if (hasField(reply, "info")) std::make_shared<LittleUserInfoPop>(reply["info"], type)->show();
                           }});
}

}  // namespace rdv
