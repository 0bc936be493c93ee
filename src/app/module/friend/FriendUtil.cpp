#include "app/module/friend/FriendUtil.h"

#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"

namespace rdv {

FriendUtil::CardOpener FriendUtil::openUserInfo;

FriendUtil::~FriendUtil() {
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

const Json& FriendUtil::detailFields() {
    static const Json fields = {"name",   "icon",    "uid",     "gender",  "lid",     "gid",
                                "exp",    "money",   "safebox", "point",   "maxmoney", "friend",
                                "fbFriend", "gameNum", "playNum", "maxwin", "gold"};
    return fields;
}

void FriendUtil::requestFriendDetailByMid(const Json& uid, const Json& type) {
    PopupKit::busyRequest(this, notice_,
                          {.params = {{"cmd", "User-info"}, {"param", {{"other_uid", uid}, {"fields", detailFields()}}}},
                           .onReply = [type](const Json& reply) {
                               if (!retOk(reply) || !hasField(reply, "info")) {
                                   PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                                   return;
                               }
                               if (openUserInfo) openUserInfo(reply["info"], type);
                           }});
}

std::optional<std::string> FriendUtil::agreeFailureKey(const Json& reply) {
    switch (field<int>(reply, "ret")) {
        case 0: return std::nullopt;
        case 1: return "FRIEND_LIMIT";
        case 2: return "FRIEND_LIMIT_OTHER";
        case 3: return "IS_FRIEND";
        case 4: return "WAIT_REPLY";
        default: return "ADD_FRIEND_FAIL";
    }
}

void FriendUtil::updateFriendStatus(const Json& uid, int status) {
    PopupKit::busyRequest(this, notice_,
                          {.params = {{"cmd", "Friend-updateFriendStatus"}, {"param", {{"fid", uid}, {"status", status}}}},
                           .onReply = [status](const Json& reply) {
                               if (status != AGREE) return;
                               if (auto key = agreeFailureKey(reply)) PopupKit::showTip("FRIEND", *key);
                           }});
}

void FriendUtil::onAgreeFriendBtnClicked(const Json& uid) { updateFriendStatus(uid, AGREE); }

void FriendUtil::onRefuseFriendBtnClicked(const Json& uid) { updateFriendStatus(uid, REFUSE); }

}  // namespace rdv
