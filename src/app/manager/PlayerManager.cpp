/*
 * Holds the parts of the player record that need more than a getter or setter. clearAccount runs
 * clearData first, then resets login state in Const and leaves for the login scene, so that scene
 * starts on an emptied record. initInfo works the other way, filling Const from the native bridge
 * and leaving the record alone. The rating gate keeps its day and count in the GameState store, so
 * a log-out does not restart it.
 */
#include "app/manager/PlayerManager.h"

#include <ctime>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/util/Util.h"
#include "core/http/ImageLoader.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/TimeUtil.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/JsonNumber.h"
#include "engine/Sprite.h"

namespace rdv {

// The cast cuts the fraction, so 3.9 becomes 3. A value with no number form gives none, which
// getVip and getGiftId then read as 0.
std::optional<int> PlayerManager::numberOf(const Json& v) {
    auto n = jsonNumber(v);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

long long PlayerManager::getRoomBankrupt(int gameId) const {
    auto it = r_.roomBankrupt.find(gameId);
    return it == r_.roomBankrupt.end() ? DEFAULT_ROOM_BANKRUPT : it->second;
}

void PlayerManager::clearData() {
    // The kept fields are moved out before the fresh record replaces the old one. A field not
    // named here is reset, token, fbToken and phoneToken included, so a new field that must
    // outlast a log-out needs its own line.
    Record fresh;
    fresh.gender = 2;
    fresh.serverToken = std::move(r_.serverToken);
    fresh.gameList = std::move(r_.gameList);
    fresh.isNew = r_.isNew;
    fresh.nextExp = r_.nextExp;
    fresh.backupIp = std::move(r_.backupIp);
    r_ = std::move(fresh);
}

void PlayerManager::clearAccount() {
    clearData();
    auto& c = *qz().Const;
    c.signData = nullptr;
    c.isShowNotice = true;
    c.isNeedRequestSignData = false;
    c.isGetConfig = false;
    c.IS_NEED_CONNECT_SERVER = true;
    c.NEED_AUTO_LOGIN = false;
    c.isSendPush = false;
    c.isFirstPay = false;
    c.isPointShop = false;
    c.isLuckyNumber = false;
    c.isGoldShow = 0;
    c.hasShowPop.clear();
    c.IP.reset();
    c.PORT.reset();
    // LOGIN_TYPE is not among the values reset above, so it still tells how the ending session was
    // opened.
    if (c.LOGIN_TYPE == c.FACEBOOK_LOGIN) {
        // The token kept for the automatic Facebook login lives in the credential store.
        qz().GameState->putString(Const::FACKBOOK_TOKEN, "");
        qz().Native->facebookLogout();
    }
    poker().outScene("app.scenes.LoginScene");
}

void PlayerManager::followToRoom(int gameId, int tid) {
    auto& application = app();
    application.gameId = gameId;
    application.tid = tid;
    // The ids above are stored even when this test fails and no table is entered.
    if ((gameId == 2000 || gameId == 12000) && application.name == "HallScene") {
        qz().Const->iswatch = true;
        poker().enterScene("app.module.redorevroom.RedorevRoomScene");
    }
}

bool PlayerManager::isShowRemark() {
    const std::string today = TimeUtil::localDate(poker().getTime());
    auto& store = *qz().GameState;
    // On a new day the first ask stores the count 0 and passes. The second finds 0, stores 1 and
    // passes; the third finds 1, and 1 + 1 > 1 refuses it until the date changes.
    if (store.getString(KEY_REMARK_DATA, "") != today) {
        store.putString(KEY_REMARK_DATA, today);
        store.putInt(KEY_REMARK_COUNT, 0);
        return true;
    }
    int count = store.getInt(KEY_REMARK_COUNT, 0);
    if (count + 1 > 1) return false;
    store.putInt(KEY_REMARK_COUNT, count + 1);
    return true;
}

void PlayerManager::loadHeadImage(std::function<void(const std::shared_ptr<engine::Sprite>& picture)> callback) {
    if (!callback) return;
    if (!r_.icon.empty() && r_.icon != "NULL") {
        auto& loader = *qz().ImageLoader;
        // The callback is copied into the request and runs only on success: after a failed
        // download it is not called, and no default picture takes its place.
        loader.loadAndCacheImage(
            loader.nextLoaderId(), qz().Util->getIconUrl(r_.icon),
            [callback](const ImageLoader::LoadResult& result) {
                if (result.success) callback(result.sprite);
            },
            loader.CACHE_TYPE_USER_HEAD_IMG);
        return;
    }
    auto path = r_.gender == SEX_BOY ? ResTable::Common_default_man : ResTable::Common_default_woman;
    callback(engine::Sprite::create(std::string(path)));
}

void PlayerManager::initInfo() {
    auto& native = *qz().Native;
    auto& c = *qz().Const;
    if (settings::PLATFORM == "android") {
        Json things = native.getInitThings();
        // The bridge may answer with JSON text or with a ready table; anything that is no object
        // in the end leaves Const untouched.
        Json facts = things.is_string() ? json::decode(things.get<std::string>()) : things;
        if (!facts.is_object()) return;
        auto text = [&](const char* key) { return fieldIf<std::string>(facts, key); };
        if (auto v = text("imei")) c.imei = *v;
        if (auto v = text("osv")) c.osv = *v;
        if (auto v = text("net")) c.net = *v;
        if (auto v = text("mac")) c.mac = *v;
        if (auto v = text("version")) c.version = *v;
        if (auto v = text("appid")) c.appid = *v;
        if (auto v = text("model")) c.model = *v;
    } else if (settings::PLATFORM == "ios") {
        c.version = native.getGameVersion();
        c.imei = native.getDeviceUuid();
        Json things = native.getInitThings();
        if (auto osVersion = exactFieldIf<std::string>(things, "osVersion")) c.osv = *osVersion;
    }
}

UserInfoFields PlayerManager::userInfoFields() const {
    UserInfoFields f;
    f.name = r_.name;
    f.icon = r_.icon;
    f.gender = r_.gender;
    f.gid = r_.gid;
    f.exp = r_.exp;
    // Read through the getter, as are vip and giftId, so that a balance stored as none goes out as
    // 0.
    f.money = getMoney();
    f.gold = r_.gold;
    f.lid = r_.lid;
    f.vip = getVip();
    f.giftId = getGiftId();
    f.imgUrl = r_.imgUrl;
    return f;
}

}  // namespace rdv
