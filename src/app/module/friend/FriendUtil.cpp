#include "app/module/friend/FriendUtil.h"

#include "app/Qz.h"
#include "core/Poker.h"

namespace rdv {

FriendUtil::CardOpener FriendUtil::openUserInfo;

namespace {

void showTip(const std::string& text) {
    if (qz().TopTipManager) qz().TopTipManager->showTopTip(text);
}

void hideSpinner() {
    if (qz().ui) qz().ui->Loading->hide();
}

}  // namespace

FriendUtil::FriendUtil()
    : notice_(TimeoutNotice::Presenter{hideSpinner, showTip, poker().LangUtil.get()}) {}

FriendUtil::~FriendUtil() {
    // No reply reaches a friend call that is gone.
    if (requestId_ && poker().HttpService) poker().HttpService->CANCEL(*requestId_);
}

const Json& FriendUtil::detailFields() {
    static const Json fields = {"name",   "icon",    "uid",     "gender",  "lid",     "gid",
                                "exp",    "money",   "safebox", "point",   "maxmoney", "friend",
                                "fbFriend", "gameNum", "playNum", "maxwin", "gold"};
    return fields;
}

void FriendUtil::requestFriendDetailByMid(const Json& uid, const Json& type) {
    qz().ui->Loading->show();
    notice_.onRequestStart();
    Json params = {{"cmd", "User-info"}, {"param", {{"other_uid", uid}, {"fields", detailFields()}}}};
    requestId_ = poker().HttpService->POST(
        params,
        [this, type](const std::string& body) {
            requestId_.reset();
            hideSpinner();
            Json reply = Json::parse(body, nullptr, false);
            bool ok = reply.is_object() && reply.contains("ret") && reply["ret"].is_number() &&
                      reply["ret"].get<double>() == 0 && reply.contains("info") && !reply["info"].is_null();
            if (!ok) {
                showTip(poker().LangUtil->getText("COMMON", "REQUEST_DATA_FAIL"));
                return;
            }
            if (openUserInfo) openUserInfo(reply["info"], type);
        },
        [this](int code, const std::string&) {
            requestId_.reset();
            // A failure that is no time-out still ends the wait.
            if (!notice_.onFailure(code)) hideSpinner();
        });
}

}  // namespace rdv
