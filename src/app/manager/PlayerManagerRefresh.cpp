// The backend calls of the player record. Each posts one command with its `param` record through
// the backend service (which adds the login token) and applies a good reply; a bad one is dropped
// without a word, since every one of these calls is a refresh the player did not ask for directly.
#include <cmath>
#include <string>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/common/RoomList.h"
#include "app/manager/PlayerManager.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/JsonNumber.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

// A balance as the reply has it: a number or a numeric text; 0 when left out or no number.
long long amountField(const Json& info, const char* key) { return std::llround(field<double>(info, key)); }

// Starts from an array, so an empty list of names is sent as [] and not as null.
Json fieldList(const std::vector<std::string>& fields) {
    Json list = Json::array();
    for (const auto& f : fields) list.push_back(f);
    return list;
}

// The payload of the lobby events: {"mtype": 1} after a refresh of the player's record, {"mtype":
// 2} after a new room list.
Json mtype(int value) { return {{"mtype", value}}; }

}  // namespace

Json PlayerManager::successInfo(const Json& reply, RetRule rule) {
    // A reply without `ret` fails the first rule too, because an empty optional never equals 0.0.
    bool ok = rule == RetRule::NumberZero ? exactFieldIf<double>(reply, "ret") == 0.0 : retOk(reply);
    if (!ok) return nullptr;
    // A table either way: the backend writes an empty record as an empty list.
    Json info = field<Json>(reply, "info");
    // Callers test for null, not for emptiness: {"ret": 0, "info": []} is a success and gives [],
    // while an `info` that is missing or a plain value gives null.
    return info.is_object() || info.is_array() ? info : Json();
}

int PlayerManager::storedLanguageId() { return qz().GameState->getInt(Const::KEY_LANGUAGE, 0); }

PlayerManager::~PlayerManager() {
    // The handlers capture this record by plain pointer, so its requests have to be cancelled
    // before it goes. The owner matched here is the `this` that post hands over with each request.
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

int PlayerManager::post(std::string_view cmd, Json param, ReplyHandler onReply, FailureHandler onFailure) {
    HttpService::ErrorCallback onError;
    // Only the code is passed on; the error text is dropped. Without a failure handler onError
    // stays empty.
    if (onFailure) onError = [onFailure = std::move(onFailure)](int code, const std::string&) { onFailure(code); };
    return poker().HttpService->POST(
        {{"cmd", cmd}, {"param", std::move(param)}},
        [onReply = std::move(onReply)](const std::string& body) {
            // With no handler the body is not even decoded, as for the commands sent with nullptr.
            if (onReply) onReply(json::decode(body));
        },
        std::move(onError), this);
}

void PlayerManager::onTimeoutFailure(int code, bool tells) {
    // The notice is asked first, so that it hears of the quiet calls' failures as well; testing
    // `tells` first would hide those from its count of a burst.
    if (!m_canceled.onFailure(code) || !tells) return;
    qz().ui->Loading->hide();
    qz().TopTipManager->showTopTip(jsonText(poker().LangUtil->getText("HTTP", "TIMEOUT")).value_or(""));
}

void PlayerManager::requestUserInfo() {
    m_canceled.onRequestStart();
    post(
        "User-info", {{"other_uid", r_.uid}},
        [this](const Json& reply) {
            // A failed reply stops here, before the first write, so the old balances stay. A good
            // one overwrites all seven fields below, even those it lacks.
            Json info = successInfo(reply, RetRule::NumericZero);
            if (info.is_null()) return;
            r_.name = field<std::string>(info, "name");
            // Fractions are rounded to the nearest whole, halves away from zero: 12.5 is stored as
            // 13.
            r_.money = amountField(info, "money");
            r_.points = amountField(info, "point");
            r_.gold = amountField(info, "gold");
            r_.icon = field<std::string>(info, "icon");
            // The raw value goes to the setter, which turns a numeric text into a number; a
            // missing field arrives as 0.
            setVip(field<Json>(info, "vip", 0));
            setGiftId(field<Json>(info, "gift", 0));

            // The events follow the last write, so a listener that reads the record does not find
            // new balances beside an old icon or VIP level.
            PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
            PushCenter::pushEvent(EVENT_NAMES.DICE_LOBBY_UPDATE, mtype(1));
            PushCenter::pushEvent(EVENT_NAMES.POKDENG_LOBBY_UPDATE, mtype(1));
            PushCenter::pushEvent(EVENT_NAMES.MALL_UPDATE);
            PushCenter::pushEvent(EVENT_NAMES.DICE_ROOM_UPDATE);
            PushCenter::pushEvent(EVENT_NAMES.DUMMY_ROOM_UPDATE);
            PushCenter::pushEvent(EVENT_NAMES.POKDENG_ROOM_UPDATE);
        },
        [this](int code) { onTimeoutFailure(code, false); });
}

int PlayerManager::requestUserInfoByField(long long uid, const std::vector<std::string>& fields,
                                          InfoCallback callback) {
    return post("User-infoByField", {{"other_uid", uid}, {"field", fieldList(fields)}},
                [callback = std::move(callback)](const Json& reply) {
                    // Whatever fields were asked for, only `gift` is handed on. A failed reply, or
                    // one without a gift, ends without a callback, so the caller cannot wait for
                    // one.
                    auto gift = fieldIf<Json>(successInfo(reply, RetRule::NumericZero), "gift");
                    if (gift && callback) callback(*gift);
                });
}

void PlayerManager::requestUserInfoByFieldV2(long long uid, const std::vector<std::string>& fields,
                                             InfoCallback callback) {
    // The stored id doubles as the busy flag, whichever player the pending request is about.
    if (requestUserInfoByFieldV2Handler) return;
    // Every end of the request clears the id before anything else, a failure too, so that a lost
    // reply never blocks the next call.
    requestUserInfoByFieldV2Handler = post(
        "User-infoByField", {{"other_uid", uid}, {"field", fieldList(fields)}},
        [this, callback = std::move(callback)](const Json& reply) {
            // Cleared ahead of the callback, which may then start the next V2 request itself.
            requestUserInfoByFieldV2Handler.reset();
            Json info = successInfo(reply, RetRule::NumericZero);
            if (!info.is_null() && callback) callback(info);
        },
        [this](int) { requestUserInfoByFieldV2Handler.reset(); });
}

void PlayerManager::cancelRequestUserInfoByFieldV2() {
    if (!requestUserInfoByFieldV2Handler) return;
    poker().HttpService->CANCEL(*requestUserInfoByFieldV2Handler);
    // A cancelled request no longer reaches the handlers that clear the id, so it is cleared here;
    // left set, it would turn away each later V2 call.
    requestUserInfoByFieldV2Handler.reset();
}

int PlayerManager::requestTaskNew(std::function<void()> func) {
    m_canceled.onRequestStart();
    return post(
        "Task-unclaimed", Json::object(),
        [func = std::move(func)](const Json& reply) {
            // A failed reply or a missing count reads as 0 and stays silent; a count of 3 calls
            // func once, not three times.
            if (field<double>(successInfo(reply, RetRule::NumericZero), "unclaimed") > 0 && func) func();
        },
        [this](int code) { onTimeoutFailure(code, false); });
}

int PlayerManager::getRemarkReward(std::function<void(const Json& money)> callback) {
    return post("Grade-winGradeConfig", Json::object(), [callback = std::move(callback)](const Json& reply) {
        // Takes only the number 0 as `ret`, so a reply with the text "0" gives no callback. The
        // amount is passed on unconverted and may be a number or a text.
        auto money = fieldIf<Json>(successInfo(reply, RetRule::NumberZero), "money");
        if (money && callback) callback(*money);
    });
}

void PlayerManager::gradeReward() { post("Grade-reward", {{"type", "winGrade"}}, nullptr); }

int PlayerManager::getRoomInfo(std::function<void()> callback) {
    return post("Room-getAllRoomList", {{"gid", r_.gid}}, [this, callback = std::move(callback)](const Json& reply) {
        Json info = successInfo(reply, RetRule::NumberZero);
        if (info.is_null()) return;
        // The whole info table is stored as text, before the events and the callback, so whoever
        // reacts to them can already read the new list from the store.
        qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(info));
        initRoomBankrupts(info);
        PushCenter::pushEvent(EVENT_NAMES.DICE_LOBBY_UPDATE, mtype(2));
        PushCenter::pushEvent(EVENT_NAMES.POKDENG_LOBBY_UPDATE, mtype(2));
        if (callback) callback();
    });
}

void PlayerManager::initRoomBankrupts(const Json& info) {
    if (!r_.gameList.is_array()) return;
    Json list = field<Json>(info, "list");
    Json map = field<Json>(info, "map");
    // Walks the account's own games, not the reply's, so game_list must be set before the room
    // list arrives; rooms of a game outside it are ignored.
    for (const auto& game : r_.gameList) {
        const long long gameId = field<long long>(game, "gameid");
        // The list is keyed by the game id as text. For gameid 2000 the key is "2000", and a
        // least_take of 200 in its first row makes getRoomBankrupt(2000) return 200.
        Json rows = field<Json>(list, std::to_string(gameId).c_str());
        if (!rows.is_array() || rows.empty()) continue;
        // `map` is needed to find the column in the row. A value that is no number leaves the
        // earlier minimum in place.
        if (auto take = jsonNumber(roomColumn(map, rows.front(), "least_take")))
            setRoomBankrupt(static_cast<int>(gameId), std::llround(*take));
    }
}

void PlayerManager::uploadClickEvent(const std::string& type, const Json& args) {
    post("Activity-clickEvent", {{"type", type}, {"args", args}}, nullptr);
}

void PlayerManager::getPointsMallInfo(const std::string& method) {
    // `method` is captured by value, since the caller's string may be gone when the reply comes.
    // It also ends the store key, so the list of one method does not overwrite that of another.
    post("Pointshop-getList", {{"method", method}}, [method](const Json& reply) {
        Json info = successInfo(reply, RetRule::NumericZero);
        if (info.is_null()) return;
        qz().GameState->putString(std::string(Const::KEY_POINTSMALL_INFO) + method, json::encode(info));
        PushCenter::pushEvent(EVENT_NAMES.EVT_UPDATE_POINTS_GOODS);
    });
}

void PlayerManager::getBroadcastConfig(std::optional<std::string> version) {
    post("Config-broadcast", Json::object(), [version = std::move(version)](const Json& reply) {
        Json info = successInfo(reply, RetRule::NumericZero);
        if (info.is_null()) return;
        auto& store = *qz().GameState;
        store.putString(Const::KEY_BROADCAST_INFO, json::encode(info));
        // Written only after a good reply and after the templates, so a failed call does not leave
        // a new version number beside old templates.
        if (version) store.putString(Const::KEY_BROADCAST_VERSION, *version);
        // The stored text serves later reads from the store; this copy puts the new templates into
        // use in the current run.
        qz().Const->broadcastConfig = info;
    });
}

void PlayerManager::getGiftConfig(std::optional<std::string> version) {
    post("Gift-config", Json::object(), [version = std::move(version)](const Json& reply) {
        Json info = successInfo(reply, RetRule::NumericZero);
        if (info.is_null()) return;
        auto& store = *qz().GameState;
        store.putString(Const::KEY_GIFT_INFO, json::encode(info));
        // As with the broadcast templates, the version follows the catalogue it belongs to, and a
        // failed reply changes neither.
        if (version) store.putString(Const::KEY_GIFT_VERSION, *version);
    });
}

int PlayerManager::getConfigByField(const std::vector<std::string>& fields, InfoCallback callback) {
    return post("Config-switchs", {{"field", fieldList(fields)}}, [callback = std::move(callback)](const Json& reply) {
        Json info = successInfo(reply, RetRule::NumericZero);
        // An empty result may come as an empty list, so the callback must be ready for info that
        // is not an object.
        if (!info.is_null() && callback) callback(info);
    });
}

int PlayerManager::requestInvite(const std::string& type, InfoCallback callback) {
    qz().ui->Loading->show();
    m_canceled.onRequestStart();
    return post(
        "Share-invite", {{"type", type}, {"gid", qz().Const->GID}},
        [callback = std::move(callback)](const Json& reply) {
            // Hidden before the callback, so a spinner or dialog the callback opens is not
            // disturbed. A reply that does not decode hides it too but calls nothing.
            qz().ui->Loading->hide();
            if (!reply.is_null() && callback) callback(reply);
        },
        [this](int code) { onTimeoutFailure(code, true); });
}

void PlayerManager::openWebPage(const Json& reply, const char* type, const char* titleSection,
                                const char* titleKey) {
    // Comes before the reply is judged, so that a refused request also takes the spinner away.
    qz().ui->Loading->hide();
    auto url = exactFieldIf<std::string>(successInfo(reply, RetRule::NumberZero), "url");
    // The text "null" counts as no address, like a missing `url`; no page opens then.
    if (!url || *url == "null") return;
    // The token is joined on with nothing between, so an address ending in "key=" becomes "key="
    // plus the token. It is the token held when the reply arrives, not the one at the time of the
    // request. An absent title text is sent as "".
    qz().Native->openURL(*url + r_.token, type, jsonText(poker().LangUtil->getText(titleSection, titleKey)).value_or(""));
}

void PlayerManager::requestExchangeCash() {
    m_canceled.onRequestStart();
    // The language is read from the store when the request is built, so a later change does not
    // affect the page already asked for.
    post(
        "ExchangeCash-kyc", {{"typeLang", storedLanguageId()}},
        [this](const Json& reply) { openWebPage(reply, "1", "COMMON", "WITHDRAW"); },
        [this](int code) { onTimeoutFailure(code, true); });
}

void PlayerManager::requestWebPay() {
    m_canceled.onRequestStart();
    // Unlike the withdraw request, this one also names the player's gid.
    post(
        "ExchangeCash-addCash", {{"gid", r_.gid}, {"typeLang", storedLanguageId()}},
        [this](const Json& reply) { openWebPage(reply, "2", "GOLD_LOBBY", "ADD_CASH"); },
        [this](int code) { onTimeoutFailure(code, true); });
}

void PlayerManager::updateLang() {
    m_canceled.onRequestStart();
    // Takes the language from the store and not from an argument, so the new choice must be stored
    // before this is called.
    post("Rule-description", {{"typeLang", storedLanguageId()}}, nullptr);
}

}  // namespace rdv
