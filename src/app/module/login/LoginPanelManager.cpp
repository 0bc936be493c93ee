/*
 * Signs the player in as a guest or through Facebook, on a tap or, for guests, automatically from
 * the stored login type. These paths meet in postLogin, which builds the form, signs it, posts it
 * and hands the decoded reply to onLoginCallBack. On success that fills PlayerManager, the stored
 * login type and the HTTP defaults, and only then enters the lobby. Answers from the native
 * sign-in pass through laterLogin, so that they are dropped once the panel is gone.
 */
#include "app/module/login/LoginPanelManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/PopupKit.h"
#include "app/scenes/LoginScene.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Md5.h"

namespace rdv {

namespace {

// Decides whether the session token goes into the request defaults as received or URI-encoded.
bool keepsTokensRaw() { return settings::isDesktopPlatform() || settings::PLATFORM == "ios"; }

// The platforms whose device id is the app's own choice (a stored test id) before the device's.
bool takesConstImei() { return settings::PLATFORM == "android" || settings::isDesktopPlatform(); }

// The transfer errors after which the login just did not get through.
bool isUnreachable(int code) { return code == 28 || code == 7 || code == 6; }

// Passes the member on as the JSON value it came as, without converting it; the fallback is used
// only when hasField finds none.
Json numberOr(const Json& record, const char* key, int fallback) {
    return hasField(record, key) ? record[key] : Json(fallback);
}

}  // namespace

void LoginPanelManager::guestLogin() {
    auto& native = *qz().Native;
    // The answer is text, and "0" is the one value that lets the login go on. Otherwise the
    // permission is asked for and this attempt ends; the player has to tap again.
    if (native.getPermission() != "0") {
        PopupKit::showTip("LOGIN", "PERMISSIONERROR");
        native.openPermission();
        return;
    }
    qz().PlayerManager->initInfo();
    qz().Const->LOGIN_TYPE = qz().Const->GUEST_LOGIN;
    // On Android the login waits for an email from the Google sign-in, which the form then carries
    // as access_token. Elsewhere the email is empty and the form goes out at once without that
    // member.
    if (settings::PLATFORM == "android") {
        native.googleLogin([login = laterLogin()](const std::string& email) {
            login(std::nullopt, qz().Const->GUEST_LID, email);
        });
        return;
    }
    postLogin(std::nullopt, qz().Const->GUEST_LID, "");
}

void LoginPanelManager::fbLogin() {
    auto& native = *qz().Native;
    if (native.getNetworkState() == "0") {
        PopupKit::showTip("COMMON", "NONETWORD");
        return;
    }
    if (native.getPermission() != "0") {
        PopupKit::showTip("LOGIN", "PERMISSIONERROR");
        native.openPermission();
        return;
    }
    qz().PlayerManager->initInfo();
    qz().Const->LOGIN_TYPE = qz().Const->FACEBOOK_LOGIN;
    native.facebookLogin([login = laterLogin()](const std::optional<std::string>& answer) {
        // No answer, an empty one and "failed" are treated alike; any text other than these and
        // "canceled" is taken as the access token.
        if (!answer || answer->empty() || *answer == "failed") {
            PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
        } else if (*answer == "canceled") {
            PopupKit::showTip("LOGIN", "CANCELLED_MSG");
        } else {
            login(*answer, qz().Const->FB_LID, "");
        }
    });
}

// The returned function holds a weak pointer to self_, through which it finds the panel. If the
// native answer comes after self_ has gone, the lock fails and no login is posted, where a
// captured this would dangle.
std::function<void(const std::optional<std::string>&, int, const std::string&)> LoginPanelManager::laterLogin() {
    std::weak_ptr<LoginPanelManager*> weak = self_;
    return [weak](const std::optional<std::string>& token, int lid, const std::string& email) {
        if (auto self = weak.lock()) (*self)->postLogin(token, lid, email);
    };
}

void LoginPanelManager::autoLogin() {
    auto& c = *qz().Const;
    if (settings::DEBUG != 0 || !c.NEED_AUTO_LOGIN) return;
    auto& store = *qz().GameState;
    // This is the lid that onLoginCallBack stored after the last successful login, so it is
    // compared with the LID constants and not with the LOGIN_TYPE values.
    int kind = store.getInt(Const::KEY_LOGIN_TYPE, 0);
    std::string email = store.getString(Const::GOOGLE_EMAIL, "");
    if (kind == c.GUEST_LID) {
        c.LOGIN_TYPE = c.GUEST_LOGIN;
        // The email stored at an earlier success is reused here, so an automatic guest login does
        // not open the Google sign-in.
        postLogin(std::nullopt, c.GUEST_LID, email);
    } else if (kind == c.FB_LID) {
        // A Facebook player signs in again with the button.
        c.LOGIN_TYPE = c.FACEBOOK_LOGIN;
    }
}

Json LoginPanelManager::loginForm(const std::optional<std::string>& token, int lid, const std::string& email) {
    auto& c = *qz().Const;
    auto& native = *qz().Native;
    auto& store = *qz().GameState;
    // In a debug build the stored test id replaces c.imei on every login. An empty one resets it,
    // so that the form falls back to the device's own id below.
    if (settings::DEBUG > 0) {
        std::string testImei = store.getString(Const::KEY_TEST_IMEI, "");
        if (testImei.empty()) {
            c.imei.reset();
        } else {
            c.imei = testImei;
        }
    }
    Json form = Json::object();
    // A token wins over an email, and both travel under the same name. With neither, the member is
    // left out of the form and so out of the signed text.
    if (token) {
        form["access_token"] = *token;
    } else if (!email.empty()) {
        form["access_token"] = email;
    }
    form["imei"] = takesConstImei() && c.imei ? *c.imei : native.getDeviceUuid();
    form["timezone"] = c.timeZone;
    form["mac_address"] = c.mac;
    form["os"] = c.osv;
    form["version"] = c.version;
    form["network"] = c.net;
    form["machine_type"] = c.model;
    form["gid"] = c.GID;
    form["typeLang"] = store.getInt(Const::KEY_LANGUAGE, 0);
    form["pid"] = settings::PLATFORM == "ios" || settings::PLATFORM == "mac" ? 2 : 1;
    form["lid"] = lid;
    // These three are added only when they have a value, because signedText writes a name for
    // every member, even an empty one.
    if (auto ads = native.getGPReferrer(); !ads.empty()) form["ads"] = ads;
    if (auto gaid = native.getGoogleAdvertisingId(); !gaid.empty()) form["gaid"] = gaid;
    if (auto androidId = native.getAndroidId(); !androidId.empty()) form["android_id"] = androidId;
    return form;
}

// Joins the members as name=value& in sorted order and ends with the suffix: lid 1 and gid 2 with
// the suffix "S" give "gid=2&lid=1&S". An existing sig is left out, so signing a form twice gives
// the same result. A value that has no text form counts as empty, but its name stays.
std::string LoginPanelManager::signedText(const Json& form, std::string_view suffix) {
    std::vector<std::string> names;
    for (const auto& [name, value] : form.items())
        if (name != "sig") names.push_back(name);
    // std::string orders by unsigned bytes, which is the order the login server sorts in.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names) text += name + "=" + jsonText(form[name]).value_or("") + "&";
    text += suffix;
    return text;
}

std::string LoginPanelManager::signature(const Json& form, std::string_view suffix) {
    // The suffix takes part in the hash but is not a member of the form that is sent.
    return engine::Md5::fromText(signedText(form, suffix));
}

void LoginPanelManager::postLogin(const std::optional<std::string>& token, int lid, const std::string& email) {
    auto& c = *qz().Const;
    // Repeated here although fbLogin checks it too: guest and automatic logins arrive without a
    // check, and the network may drop while the native sign-in is open.
    if (qz().Native->getNetworkState() == "0") {
        PopupKit::showTip("COMMON", "NONETWORD");
        return;
    }
    // The address is optional and is dereferenced for the request below, so a login without one
    // has to end here, before the spinner is shown.
    if (!c.HOST_URL) {
        if (settings::DEBUG == 0 && scene) scene->requestLTips();
        return;
    }
    // The spinner's watchdog cancels the request made just after it.
    auto requestId = std::make_shared<int>(0);
    // The spinner has to be up before the request exists, so the id is shared: the watchdog reads
    // the value POST_URL has filled in by the time it fires, not the initial 0.
    qz().ui->LoadingPanel->show(false, [requestId] {
        PopupKit::showTip("COMMON", "NONETWORD");
        poker().HttpService->CANCEL(*requestId);
    });

    // An email without a token came from Google or from the store. It is held in PlayerManager for
    // now and written to the store only when the login succeeds.
    if (!email.empty() && !token) qz().PlayerManager->setGoogleEmail(email);
    Json form = loginForm(token, lid, email);
    // The signature comes after the last member is added, since it covers just what the form holds
    // at this point.
    form["sig"] = signature(form, settings::LOGIN_SIGN_SUFFIX);
    if (settings::PLATFORM == "android") {
        // Signed raw, sent encoded.
        for (const char* name : {"ads", "timezone"})
            if (form.contains(name)) form[name] = poker().encodeURI(form[name].get<std::string>());
    }

    *requestId = poker().HttpService->POST_URL(
        *c.HOST_URL, form,
        [form](const std::string& body) {
            qz().ui->LoadingPanel->hide();
            qz().Umeng->report("KUmengLoginOk");
            Json reply = json::decode(body);
            if (!reply.is_null()) onLoginCallBack(reply, form);
        },
        [](int code, const std::string&) {
            if (isUnreachable(code)) {
                qz().ui->LoadingPanel->hide();
                PopupKit::showTip("HTTP", "TIMEOUT");
            } else {
                // The spinner stays until its watchdog, which tells once more.
                PopupKit::showTip("COMMON", "NONETWORD");
            }
        });
    postLoginId = *requestId;
}

// Works on a copy, so the caller's reply keeps its token. A reply without an info object is
// encoded unchanged.
std::string LoginPanelManager::replyWithoutToken(const Json& reply) {
    Json copy = reply;
    if (copy.is_object() && copy.contains("info") && copy["info"].is_object()) copy["info"].erase("token");
    return json::encode(copy);
}

// Gives the form as text for the error report. access_token holds either the Facebook token or the
// email, so erasing it takes out whichever was sent.
std::string LoginPanelManager::formWithoutSecrets(const Json& form) {
    Json copy = form;
    if (copy.is_object()) {
        copy.erase("access_token");
        copy.erase("sig");
    }
    return json::encode(copy);
}

// Called without a panel, so a reply is still applied when the panel has gone in the meantime. A
// missing ret leaves an empty optional, which equals none of the codes below: it falls through to
// the general failure and is reported as "nil".
void LoginPanelManager::onLoginCallBack(const Json& reply, const Json& form) {
    auto ret = fieldIf<double>(reply, "ret");
    const Json info = field<Json>(reply, "info", Json::object());
    auto& player = *qz().PlayerManager;
    auto& store = *qz().GameState;
    auto& c = *qz().Const;
    auto showMessage = [&] {
        if (auto msg = fieldIf<std::string>(info, "msg")) PopupKit::showTip(*msg);
    };

    if (ret == 0.0) {
        if (!player.getGoogleEmail().empty()) store.putString(Const::GOOGLE_EMAIL, player.getGoogleEmail());
        player.setHallIP(field<std::string>(info, "hallip"));
        player.setGameList(field<Json>(info, "game_list"));
        player.setImgUrl(field<std::string>(info, "img_url"));
        player.setUploadUrl(field<std::string>(info, "upload_url"));
        player.setRegisterReward(field<Json>(info, "registerReward"));
        auto& http = *poker().HttpService;
        // The address and the token become request defaults before the lobby is entered, so that
        // its requests find them in place.
        http.setDefaultURL(field<std::string>(info, "api_url"));
        std::string token = field<std::string>(info, "token");
        std::string sent = keepsTokensRaw() ? token : poker().encodeURI(token);
        http.setDefaultParameter("token", sent);
        // The player keeps both forms of the token: the one that requests carry and the one the
        // server sent. They are the same on desktop and iOS.
        player.setToken(sent);
        player.setServerToken(token);

        const Json user = field<Json>(info, "user", Json::object());
        long long uid = field<long long>(user, "uid");
        player.setUid(uid);
        player.setExp(field<long long>(user, "exp"));
        // The registration reward is taken off the balance, so setRegisterReward above has to run
        // first. With money 5000 and addMoney 2000 the player starts with 3000.
        player.setMoney(field<long long>(user, "money") - field<long long>(player.getRegisterReward(), "addMoney"));
        player.setPoints(field<long long>(user, "point"));
        player.setSafebox(field<long long>(user, "safebox"));
        player.setGold(field<long long>(user, "gold"));
        // For gid, pid and lid the current value is the default, so a reply that omits them does
        // not reset them.
        player.setGid(field<int>(user, "gid", player.getGid()));
        player.setPid(field<int>(user, "pid", player.getPid()));
        player.setCid(field<std::string>(user, "cid"));
        int lid = field<int>(user, "lid", player.getLid());
        player.setLid(lid);
        // The login type follows the lid in the reply, not the button that was tapped; any other
        // lid leaves it as it was. The lid stored below is what autoLogin reads later.
        if (lid == c.FB_LID) c.LOGIN_TYPE = c.FACEBOOK_LOGIN;
        else if (lid == c.GUEST_LID) c.LOGIN_TYPE = c.GUEST_LOGIN;
        store.putInt(Const::KEY_LOGIN_TYPE, lid);
        player.setGender(field<int>(user, "gender"));
        player.setInvite(field<std::string>(user, "invite"));
        player.setStatus(field<int>(user, "status"));
        player.setLTime(field<long long>(user, "ltime"));
        player.setEmail(field<std::string>(user, "email"));
        player.setPhone(field<std::string>(user, "phone"));
        player.setVersion(field<std::string>(user, "version"));
        player.setName(field<std::string>(user, "name"));
        player.setIcon(field<std::string>(user, "icon"));
        player.setIsCreate(field<int>(user, "isCreate"));
        player.setIsNew(field<int>(user, "isNew"));
        // Entries that are not text are skipped: "a", 5, "b" gives a list of two. An empty array
        // gives an empty list, while anything but an array gives no list at all.
        if (const Json backups = field<Json>(info, "backupHallIp"); backups.is_array()) {
            std::vector<std::string> list;
            for (const auto& b : backups)
                if (b.is_string()) list.push_back(b.get<std::string>());
            player.setBackupIp(std::move(list));
        } else {
            player.setBackupIp(std::nullopt);
        }
        player.setVip(numberOr(user, "vip", 0));
        player.setGiftId(numberOr(user, "gift", 0));

        // The lobby is entered after all the player's data is set, and only from the login scene;
        // under any other scene the reply just refreshes the data.
        if (app().name == "LoginScene") poker().enterScene("app.scenes.HallScene");
        if (uid == 0) qz().Native->umengError("php login uid0:[" + replyWithoutToken(reply) + "]");
        return;
    }
    // Code 7 also clears the stored Facebook token and logs out of Facebook, and returns before
    // the Android error report below.
    if (ret == 7.0) {
        store.putString(Const::FACKBOOK_TOKEN, "");
        qz().Native->facebookLogout();
        showMessage();
        return;
    }
    // Code 9 raises its event and then goes on like the other failures, with the message and the
    // report. Code 6 shows its message but is not reported.
    if (ret == 9.0) PushCenter::pushEvent(EventNameTable::LOGIN_FAIL_NAME, Json::object());
    showMessage();
    if (settings::PLATFORM == "android" && ret != 6.0) {
        std::string retText = ret ? MoneyUtil::shortestText(*ret) : "nil";
        qz().Native->umengError("login failed data.ret =[" + retText + ":" + formWithoutSecrets(form) + "]");
    }
}

}  // namespace rdv
