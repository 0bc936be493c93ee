#include "app/module/login/LoginPanelManager.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonNumber.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

bool keepsTokensRaw() { return settings::isDesktopPlatform() || settings::PLATFORM == "ios"; }

std::string text(const Json& record, const char* key) {
    Json v = jsonMember(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return json::encode(v);
}

long long number(const Json& record, const char* key, long long fallback = 0) {
    auto v = jsonNumber(jsonMember(record, key));
    return v ? static_cast<long long>(*v) : fallback;
}

}  // namespace

std::string LoginPanelManager::replyWithoutToken(const Json& reply) {
    Json copy = reply;
    if (copy.is_object() && copy.contains("info") && copy["info"].is_object()) copy["info"].erase("token");
    return json::encode(copy);
}

std::string LoginPanelManager::formWithoutSecrets(const Json& form) {
    Json copy = form;
    if (copy.is_object()) {
        copy.erase("access_token");
        copy.erase("sig");
    }
    return json::encode(copy);
}

void LoginPanelManager::onLoginCallBack(const Json& reply, const Json& form) {
    auto ret = jsonNumber(jsonMember(reply, "ret"));
    Json info = jsonMember(reply, "info");
    auto& player = *qz().PlayerManager;
    auto& store = *qz().GameState;
    auto& c = *qz().Const;
    auto showMessage = [&] {
        Json msg = jsonMember(info, "msg");
        if (msg.is_string()) qz().TopTipManager->showTopTip(msg.get<std::string>());
    };

    if (ret == 0.0) {
        if (!player.getGoogleEmail().empty()) store.putString(Const::GOOGLE_EMAIL, player.getGoogleEmail());
        player.setHallIP(text(info, "hallip"));
        player.setGameList(jsonMember(info, "game_list"));
        player.setImgUrl(text(info, "img_url"));
        player.setUploadUrl(text(info, "upload_url"));
        player.setRegisterReward(jsonMember(info, "registerReward"));
        auto& http = *poker().HttpService;
        http.setDefaultURL(text(info, "api_url"));
        std::string token = text(info, "token");
        std::string sent = keepsTokensRaw() ? token : poker().encodeURI(token);
        http.setDefaultParameter("token", sent);
        player.setToken(sent);
        player.setServerToken(token);

        Json user = jsonMember(info, "user");
        long long uid = number(user, "uid");
        player.setUid(uid);
        player.setExp(number(user, "exp"));
        player.setMoney(number(user, "money") - number(player.getRegisterReward(), "addMoney"));
        player.setPoints(number(user, "point"));
        player.setSafebox(number(user, "safebox"));
        player.setGold(number(user, "gold"));
        player.setGid(static_cast<int>(number(user, "gid", player.getGid())));
        player.setPid(static_cast<int>(number(user, "pid", player.getPid())));
        player.setCid(text(user, "cid"));
        int lid = static_cast<int>(number(user, "lid", player.getLid()));
        player.setLid(lid);
        if (lid == c.FB_LID) c.LOGIN_TYPE = c.FACEBOOK_LOGIN;
        else if (lid == c.GUEST_LID) c.LOGIN_TYPE = c.GUEST_LOGIN;
        store.putInt(Const::KEY_LOGIN_TYPE, lid);
        player.setGender(static_cast<int>(number(user, "gender")));
        player.setInvite(text(user, "invite"));
        player.setStatus(static_cast<int>(number(user, "status")));
        player.setLTime(number(user, "ltime"));
        player.setEmail(text(user, "email"));
        player.setPhone(text(user, "phone"));
        player.setVersion(text(user, "version"));
        player.setName(text(user, "name"));
        player.setIcon(text(user, "icon"));
        player.setIsCreate(static_cast<int>(number(user, "isCreate")));
        player.setIsNew(static_cast<int>(number(user, "isNew")));
        Json backups = jsonMember(info, "backupHallIp");
        if (backups.is_array()) {
            std::vector<std::string> list;
            for (const auto& b : backups)
                if (b.is_string()) list.push_back(b.get<std::string>());
            player.setBackupIp(std::move(list));
        } else {
            player.setBackupIp(std::nullopt);
        }
        player.setVip(jsonMember(user, "vip").is_null() ? Json(0) : jsonMember(user, "vip"));
        player.setGiftId(jsonMember(user, "gift").is_null() ? Json(0) : jsonMember(user, "gift"));

        if (app().name == "LoginScene") poker().enterScene("app.scenes.HallScene");
        if (uid == 0) qz().Native->umengError("php login uid0:[" + replyWithoutToken(reply) + "]");
        return;
    }
    if (ret == 7.0) {
        store.putString(Const::FACKBOOK_TOKEN, "");
        qz().Native->facebookLogout();
        showMessage();
        return;
    }
    if (ret == 9.0) PushCenter::pushEvent(EventNameTable::LOGIN_FAIL_NAME, Json::object());
    showMessage();
    if (settings::PLATFORM == "android" && ret != 6.0) {
        std::string retText = ret ? MoneyUtil::shortestText(*ret) : "nil";
        qz().Native->umengError("login failed data.ret =[" + retText + ":" + formWithoutSecrets(form) + "]");
    }
}

}  // namespace rdv
