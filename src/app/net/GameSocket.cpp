#include "app/net/GameSocket.h"

#include <cmath>
#include <cstdlib>

#include "app/common/Const.h"
#include "app/net/AppGameSocketHost.h"
#include "app/keys/DataKeys.h"
#include "app/keys/EventNames.h"
#include "app/module/umeng/UmengUtil.h"
#include "core/GlobalSettings.h"
#include "core/net/SocketProtocol.h"
#include "core/proxy/DataProxy.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

namespace rdv {

namespace {

using P = SocketProtocol;

constexpr int HEART_BEAT_COMMAND = P::CLI_SVR_HEART_BEAT;
constexpr const char* HALL_SCENE = "app.scenes.HallScene";
constexpr const char* ROOM_SCENE = "app.module.redorevroom.RedorevRoomScene";

// A number as it stands; anything else (a text included) is none.
std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    return std::nullopt;
}

std::optional<double> memberNumber(const Json& record, const char* name) {
    if (!record.is_object() || !record.contains(name)) return std::nullopt;
    return numberOf(record[name]);
}

// A number, or a text that spells one whole.
std::optional<double> readAsNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

int intMember(const Json& record, const char* name) {
    std::optional<double> n = memberNumber(record, name);
    return n ? static_cast<int>(*n) : 0;
}

bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// It keeps no state of its own: one serves every connection object, across rebuilds too.
GameSocketHost& appHost() {
    static AppGameSocketHost host;
    return host;
}

bool isRedorevGame(int gameId) { return gameId == 12000 || gameId == 2000; }

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return json::encode(value);
    return "";
}

}  // namespace

int GameSocket::AddressBook::getIpIndex() const { return host_.constants().ipindex; }

void GameSocket::AddressBook::setIpIndex(int index) { host_.constants().ipindex = index; }

void GameSocket::AddressBook::setAddress(const std::string& ip, const std::string& port) {
    host_.constants().IP = ip;
    host_.constants().PORT = port;
}

GameSocket::GameSocket() : GameSocket(appHost()) {}

GameSocket::GameSocket(GameSocketHost& host, SocketService::ClientFactory factory)
    : SocketBase("GameSocket", SOCKET_PROTOCOL, std::move(factory)),
      host_(host),
      addressBook_(host),
      random_(std::random_device{}()) {
    setServerAddressBook(&addressBook_);
    gameScheduler.loopCall(
        [this](SchedulerPool&, int) {
            timer_();
            return true;
        },
        WATCHDOG_INTERVAL);
}

GameSocket::~GameSocket() {
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unscheduleAllForOwner(this);
}

engine::Scheduler& GameSocket::globalScheduler() { return engine::Director::getInstance()->getScheduler(); }

void GameSocket::cancel(std::optional<engine::TimerId>& handle) {
    if (!handle) return;
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unschedule(*handle);
    handle.reset();
}

void GameSocket::timer_() {
    getLogger().warnf("timer_ %.3f", engine::Director::getInstance()->getClock().wallTime());
    if (isConnected()) return;
    disconnect();
    serverConnect();
}

void GameSocket::serverConnect() {
    Const& c = host_.constants();
    if (!c.IP || !c.PORT) return;
    const std::string ip = *c.IP;
    const std::string port = *c.PORT;
    getLogger().warnf("connectToRoom %s:%s", ip, port);
    cancel(connectSchedulerHandle_);
    connectSchedulerHandle_ = globalScheduler().scheduleOnce(
        [this](float) {
            connectSchedulerHandle_.reset();
            onFail_();
        },
        this, CONNECT_TIMEOUT);
    connect(ip, port);
}

void GameSocket::sendLogin(long long uid, const std::string& version, const std::string& channel, int deviceId,
                           const std::string& token) {
    send(createPacketBuilder(P::CLI_LOGIN)
             .setParameter("uid", uid)
             .setParameter("token", token)
             .setParameter("version", version)
             .setParameter("channel", channel)
             .setParameter("deviceId", deviceId)
             .build());
}

void GameSocket::onAfterConnected() {
    cancel(connectSchedulerHandle_);
    cancel(loginTimeoutHandle_);
    // No login reply in time: close the client under the layer, whose close path then retries.
    loginTimeoutHandle_ = globalScheduler().scheduleOnce(
        [this](float) {
            loginTimeoutHandle_.reset();
            getSocketService().disconnect();
        },
        this, LOGIN_TIMEOUT);
    Const& c = host_.constants();
    getLogger().info("channel", c.SERVER_CHANNEL);
    const long long uid = host_.getUid();
    if (uid != 0) {
        sendLogin(uid, c.version, c.SERVER_CHANNEL, c.SERVER_PLATFORM, host_.getServerToken());
    } else {
        host_.umengError("server login success but uid id == 0");
    }
    setSignalStrength(4);
    scheduleHeartBeat(HEART_BEAT_COMMAND, HEART_BEAT_INTERVAL, HEART_BEAT_TIMEOUT);
    host_.umengReport(std::string(UmengUtil::KUmengServerLoginOk));
}

void GameSocket::onFail_() {
    host_.umengReport(std::string(UmengUtil::KUmengServerLoginFail));
    cancel(connectSchedulerHandle_);
    disconnect();
}

void GameSocket::onAfterConnectFailure() { onFail_(); }

std::optional<engine::ByteBuffer> GameSocket::buildHeartBeatPack() {
    std::uniform_int_distribution<int> count(1, 2);
    std::uniform_int_distribution<std::int32_t> value(0, 2147483647);
    Json random = Json::array();
    for (int i = count(random_); i > 0; --i) random.push_back({{"value", value(random_)}});
    return createPacketBuilder(P::CLI_SVR_HEART_BEAT).setParameter("random", random).build();
}

int GameSocket::signalStrengthFor(double delay) {
    if (delay < 0.4) return 4;
    if (delay < 0.8) return 3;
    if (delay < 1.2) return 2;
    return 1;
}

void GameSocket::onHeartBeatReceived(double delaySeconds) { setSignalStrength(signalStrengthFor(delaySeconds)); }

void GameSocket::onHeartBeatTimeout(int timeoutsInARow) {
    getLogger().warnf("heart beat timeout, %s in a row", timeoutsInARow);
    setSignalStrength(0);
    // A silent server is given up on the second miss in a row; the close path takes it from there.
    if (timeoutsInARow >= 2) getSocketService().disconnect();
}

void GameSocket::setSignalStrength(int strength) { host_.dataProxy().setData(DATA_KEYS.SIGNAL_STRENGTH, strength); }

void GameSocket::onProcessPacket(const Json& packet) {
    if (settings::DEBUG > 0) getLogger().info("packet", packet);
    const std::optional<double> cmd = memberNumber(packet, "cmd");
    if (!cmd) return;
    switch (static_cast<int>(*cmd)) {
    case P::SVR_LAND_FALL:
        onLandFall();
        break;
    case P::SVR_LOGIN:
        onLogin(packet);
        break;
    case P::SVR_GET_TABLE:
        onGetTable(packet);
        break;
    case P::SVR_FOLLOW:
        host_.followToRoom(intMember(packet, "gameId"), intMember(packet, "tid"));
        break;
    case P::SVR_PHP_MESSAGE:
        onPhpMessage(packet);
        break;
    default:
        break;
    }
}

void GameSocket::onLandFall() {
    cancel(landFallTimeoutHandle_);
    landFallTimeoutHandle_ = globalScheduler().scheduleOnce(
        [this](float) {
            landFallTimeoutHandle_.reset();
            host_.showTopTip(host_.getText("LOGIN", "SERVER_ERROR"));
        },
        this, LAND_FALL_TIP_DELAY);
    host_.clearAccount();
}

void GameSocket::onLogin(const Json& packet) {
    cancel(loginTimeoutHandle_);
    cancel(connectSchedulerHandle_);
    const std::optional<double> ret = memberNumber(packet, "ret");
    if (!ret) return;
    const std::string scene = host_.sceneName();
    const int gameId = intMember(packet, "GameId");
    if (*ret == 0) {
        if (!endsWith(scene, "RoomScene")) return;
        const int level = intMember(packet, "level");
        if (level <= 0) {
            host_.constants().lastGameId = gameId;
            host_.outScene(HALL_SCENE);
        } else if (isConnected()) {
            send(createPacketBuilder(P::CLI_GET_TABLEID)
                     .setParameter("uid", host_.getUid())
                     .setParameter("gameId", gameId)
                     .setParameter("level", level)
                     .build());
        }
    } else if (*ret == 1) {
        if (!isRedorevGame(gameId)) return;
        const int table = intMember(packet, "table");
        if (scene == "HallScene") {
            host_.setTable(gameId, table);
            host_.enterScene(ROOM_SCENE);
        } else if (scene == "RedorevRoomScene") {
            host_.setIsRoomConnect(true);
            sendRoomLogin(gameId, table);
        }
    } else if (*ret == 2 || *ret == 3) {
        host_.showTopTip(host_.getText("LOGIN", "SERVER_ERROR"));
        disconnect();
        host_.clearAccount();
    }
}

void GameSocket::onGetTable(const Json& packet) {
    const std::optional<double> ret = memberNumber(packet, "ret");
    if (ret == 0.0) {
        const int gameId = intMember(packet, "gameId");
        if (!isRedorevGame(gameId)) return;
        const int tid = intMember(packet, "tid");
        const std::string scene = host_.sceneName();
        if (scene == "RedorevRoomScene") {
            sendRoomLogin(gameId, tid);
        } else if (!endsWith(scene, "RoomScene")) {
            host_.setTable(gameId, tid);
            host_.enterScene(ROOM_SCENE);
        }
    } else if (ret == 1.0) {
        host_.showTopTip(host_.getText("REDOREV", "STR_NOT_TABLE"));
    }
}

void GameSocket::sendRoomLogin(int gameId, int tid) {
    send(createPacketBuilder(P::CLI_REDOREV_LOGIN_ROOM)
             .setParameter("uid", host_.getUid())
             .setParameter("gameId", gameId)
             .setParameter("tid", tid)
             .setParameter("userinfo", host_.getUserInfo())
             .build());
}

void GameSocket::onPhpMessage(const Json& packet) {
    const std::optional<double> phpType = memberNumber(packet, "phpType");
    if (!phpType) return;
    // Null when missing or not JSON.
    const Json message = packet.contains("msg") ? json::decode(packet["msg"]) : Json();
    Const& c = host_.constants();
    switch (static_cast<int>(*phpType)) {
    case 1:
        PushCenter::pushEvent(EVENT_NAMES.EVT_UPDATE_TASK_NEW);
        break;
    case 2: {
        host_.showTopTip(host_.getText("MALL", "BUY_SUCCESS"));
        host_.requestUserInfo();
        if (!message.is_object()) break;
        if (message.contains("price")) {
            std::optional<double> price = readAsNumber(message["price"]);
            if (price && *price > 0) host_.AFTrackEvent("af_purchase", textOf(message["price"]));
        }
        if (memberNumber(message, "origin") == 1.0) {
            c.isFirstPay = false;
            PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
        }
        break;
    }
    case 3:
        c.isnew = true;
        PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
        break;
    case 4:
        c.acceptMoney = 1;
        PushCenter::pushEvent(EVENT_NAMES.EVT_FRIEND_NEW);
        break;
    case 5: {
        if (message.is_null()) break;
        const std::optional<double> status = memberNumber(message, "status");
        const char* key = "PURCHASE_FAILED_MSG";
        if (status == 504.0) key = "CHECK_LIMIT";
        else if (status == 505.0) key = "MONTH_LIMIT";
        else if (status == 507.0 || status == 600.0 || status == 602.0 || status == 605.0) key = "PLEASE_NEXT_TRY";
        else if (status == 601.0) key = "SURPLUS_NOT_ENOUGH";
        host_.showTopTip(host_.getText("MALL", key));
        break;
    }
    case 6:
        c.faqPoint = 1;
        PushCenter::pushEvent(EVENT_NAMES.EVT_FEEDBACK_NEW);
        break;
    case 7:
        onBroadcast(message);
        break;
    default:
        break;
    }
}

std::string GameSocket::fillTemplate(const std::string& pattern, const Json& items) {
    // The template comes from the server: it is filled by plain replacement, never used as a format.
    std::string out;
    std::size_t next = 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = pattern.find("%s", from);
        if (at == std::string::npos) break;
        out.append(pattern, from, at - from);
        if (items.is_array() && next < items.size()) out += textOf(items[next]);
        ++next;
        from = at + 2;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

void GameSocket::onBroadcast(const Json& message) {
    if (!message.is_object()) return;
    long long uid = 0;
    std::string name;
    if (message.contains("ext") && message["ext"].is_object()) {
        const Json& ext = message["ext"];
        if (std::optional<double> u = memberNumber(ext, "uid")) uid = static_cast<long long>(*u);
        if (ext.contains("name")) name = textOf(ext["name"]);
    }
    const Json& templates = host_.constants().broadcastConfig;
    if (!templates.is_object()) return;
    // In the message's own order, as it was received.
    for (const auto& [key, value] : message.items()) {
        if (!templates.contains(key) || !templates[key].is_string()) continue;
        const std::string line = fillTemplate(templates[key].get<std::string>(), value);
        if (endsWith(key, "playerSay")) {
            host_.showSpeaker(name + ":", line, uid);
        } else {
            host_.showSpeaker(host_.getText("BROADCAST", "SYSTEM_NOTICE") + ":", line, 0);
        }
    }
}

}  // namespace rdv
