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

}  // namespace rdv
