/*
 * Keeps a logged-in connection to the game server and acts on the lobby messages that arrive over
 * it. While the connection is down the watchdog calls serverConnect; once it is up,
 * onAfterConnected sends the login and starts the heartbeat, and the login reply decides which
 * scene or table comes next. Packets are dispatched by command through one table, and the
 * backend's pushes by phpType through a second. Handlers reach the app through the host, whose
 * Const also holds the address that the rotation writes and serverConnect reads.
 */
#include "app/net/GameSocket.h"

#include <cmath>

#include "app/common/Const.h"
#include "app/net/AppGameSocketHost.h"
#include "app/keys/DataKeys.h"
#include "app/keys/EventNames.h"
#include "core/GlobalSettings.h"
#include "core/net/SocketProtocol.h"
#include "core/proxy/DataProxy.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

namespace rdv {

namespace {

using P = SocketProtocol;

constexpr int HEART_BEAT_COMMAND = P::CLI_SVR_HEART_BEAT;
// Module names, as enterScene and outScene take them. The handlers compare sceneName with the bare
// class name instead, such as "HallScene".
constexpr const char* HALL_SCENE = "app.scenes.HallScene";
constexpr const char* ROOM_SCENE = "app.module.redorevroom.RedorevRoomScene";

bool endsWith(const std::string& text, std::string_view tail) {
    // The size test must come first: with a text shorter than the tail the unsigned subtraction
    // would wrap round and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// It keeps no state of its own: one serves every connection object, across rebuilds too.
GameSocketHost& appHost() {
    static AppGameSocketHost host;
    return host;
}

// The login reply with ret 1 and the table assignment act on these two game ids alone; with
// another id they change no scene and log in to no table.
bool isRedorevGame(int gameId) { return gameId == 12000 || gameId == 2000; }

// The top tip of the purchase-failed push for its `status`; a status sent as a text is none of them.
const char* purchaseFailedTip(const Json& message) {
    // A missing status becomes 0 and so ends in the general message.
    const double status = exactFieldIf<double>(message, "status").value_or(0);
    // Keeps fractions away from the cast below: 504.5 would be cut to 504 and show CHECK_LIMIT,
    // but gets the general message.
    if (status != std::trunc(status)) return "PURCHASE_FAILED_MSG";
    switch (static_cast<int>(status)) {
    case 504: return "CHECK_LIMIT";
    case 505: return "MONTH_LIMIT";
    case 507:
    case 600:
    case 602:
    case 605: return "PLEASE_NEXT_TRY";
    case 601: return "SURPLUS_NOT_ENOUGH";
    default: return "PURCHASE_FAILED_MSG";
    }
}

}  // namespace

int GameSocket::AddressBook::getIpIndex() const { return host_.constants().ipindex; }

void GameSocket::AddressBook::setIpIndex(int index) { host_.constants().ipindex = index; }

// serverConnect reads these two values when it starts, so a new address counts from the next
// attempt on, not for one already under way.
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
    // The base gets a pointer to a member of this object, so the address book must stay a member
    // and not become a temporary.
    setServerAddressBook(&addressBook_);
    gameScheduler.loopCall(
        [this](SchedulerPool&, int) {
            timer_();
            return true;
        },
        WATCHDOG_INTERVAL);
}

GameSocket::~GameSocket() {
    // Timers in the Director's scheduler capture this object, so they must go before it does. When
    // peekInstance gives null there is no scheduler left to clear.
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unscheduleAllForOwner(this);
}

engine::Scheduler& GameSocket::globalScheduler() { return engine::Director::getInstance()->getScheduler(); }

// Does nothing on an empty handle, so callers may cancel without asking whether the timer runs.
// The handle is emptied even when the Director is gone.
void GameSocket::cancel(std::optional<engine::TimerId>& handle) {
    if (!handle) return;
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unschedule(*handle);
    handle.reset();
}

void GameSocket::timer_() {
    getLogger().warnf("timer_ %.3f", engine::Director::getInstance()->getClock().wallTime());
    if (isConnected()) return;
    // Drops an attempt that is still under way too, so two attempts never run side by side from
    // here.
    disconnect();
    serverConnect();
}

void GameSocket::serverConnect() {
    Const& c = host_.constants();
    if (!c.IP || !c.PORT) return;
    // Copies, because the address rotation may write new values into Const while these are in use.
    const std::string ip = *c.IP;
    const std::string port = *c.PORT;
    getLogger().warnf("connectToRoom %s:%s", ip, port);
    // A restart replaces the running connect timer; otherwise the timer of the earlier attempt
    // would fail the new one too early.
    cancel(connectSchedulerHandle_);
    connectSchedulerHandle_ = globalScheduler().scheduleOnce(
        [this](float) {
            // Emptied first, as onFail_ cancels this handle and the timer behind it has already
            // fired.
            connectSchedulerHandle_.reset();
            onFail_();
        },
        this, CONNECT_TIMEOUT);
    // Comes after the timer is set, so a failure reported from inside connect would find the
    // handle to cancel.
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
        // The platform number of Const travels as the packet's deviceId.
        sendLogin(uid, c.version, c.SERVER_CHANNEL, c.SERVER_PLATFORM, host_.getServerToken());
    } else {
        // No login is sent without a uid, yet the login timer above keeps running: unless a login
        // reply comes, the client is closed after 4 s.
        host_.umengError("server login success but uid id == 0");
    }
    // Full strength is assumed until the first heartbeat delay has been measured.
    setSignalStrength(4);
    scheduleHeartBeat(HEART_BEAT_COMMAND, HEART_BEAT_INTERVAL, HEART_BEAT_TIMEOUT);
    host_.reportServerLogin(true);
}

// Shared end of an attempt that timed out or was refused. It starts no new attempt itself; the
// watchdog does that on its next round.
void GameSocket::onFail_() {
    host_.reportServerLogin(false);
    cancel(connectSchedulerHandle_);
    disconnect();
}

void GameSocket::onAfterConnectFailure() { onFail_(); }

std::optional<engine::ByteBuffer> GameSocket::buildHeartBeatPack() {
    // One or two entries with random numbers, so that both the length and the content of the pack
    // vary.
    std::uniform_int_distribution<int> count(1, 2);
    std::uniform_int_distribution<std::int32_t> value(0, 2147483647);
    Json random = Json::array();
    for (int i = count(random_); i > 0; --i) random.push_back({{"value", value(random_)}});
    return createPacketBuilder(P::CLI_SVR_HEART_BEAT).setParameter("random", random).build();
}

int GameSocket::signalStrengthFor(double delay) {
    // The limits belong to the weaker step: a delay of exactly 0.4 s gives 3, and exactly 1.2 s
    // gives 1.
    if (delay < 0.4) return 4;
    if (delay < 0.8) return 3;
    if (delay < 1.2) return 2;
    return 1;
}

void GameSocket::onHeartBeatReceived(double delaySeconds) { setSignalStrength(signalStrengthFor(delaySeconds)); }

void GameSocket::onHeartBeatTimeout(int timeoutsInARow) {
    getLogger().warnf("heart beat timeout, %s in a row", timeoutsInARow);
    // The first miss only shows strength 0 and keeps the connection; a later heartbeat answer
    // raises it again through onHeartBeatReceived.
    setSignalStrength(0);
    // A silent server is given up on the second miss in a row; the close path takes it from there.
    if (timeoutsInARow >= 2) getSocketService().disconnect();
}

void GameSocket::setSignalStrength(int strength) { host_.dataProxy().setData(DATA_KEYS.SIGNAL_STRENGTH, strength); }

void GameSocket::onProcessPacket(const Json& packet) {
    if (settings::DEBUG > 0) getLogger().info("packet", packet);
    packetHandlers().handle(*this, packet);
}

const PacketHandlerTable<GameSocket>& GameSocket::packetHandlers() {
    // Built once, at the first call, and shared by all connection objects. That is why the rows
    // are static functions that are handed the socket.
    static const PacketHandlerTable<GameSocket> handlers = {
        {P::SVR_LAND_FALL, onLandFall},
        {P::SVR_LOGIN, onLogin},
        {P::SVR_GET_TABLE, onGetTable},
        {P::SVR_FOLLOW, onFollow},
        {P::SVR_PHP_MESSAGE, onPhpMessage},
    };
    return handlers;
}

const PacketHandlerTable<GameSocket>& GameSocket::pushMessageHandlers() {
    static const PacketHandlerTable<GameSocket> handlers = {
        {1, onTaskNotice},     {2, onPurchaseDelivered}, {3, onNewMail},   {4, onFriendNotice},
        {5, onPurchaseFailed}, {6, onFeedbackAnswered},  {7, onBroadcast},
    };
    return handlers;
}

void GameSocket::onLandFall(GameSocket& socket, const Json&) {
    // A repeated message restarts the delay, so the tip shows once, 1 s after the last one. The
    // account is cleared at once, without waiting for the tip.
    cancel(socket.landFallTimeoutHandle_);
    socket.landFallTimeoutHandle_ = socket.globalScheduler().scheduleOnce(
        [&socket](float) {
            socket.landFallTimeoutHandle_.reset();
            socket.host_.showTopTip(socket.host_.getText("LOGIN", "SERVER_ERROR"));
        },
        &socket, LAND_FALL_TIP_DELAY);
    socket.host_.clearAccount();
}

void GameSocket::onLogin(GameSocket& socket, const Json& packet) {
    GameSocketHost& host = socket.host_;
    // Any login reply stops the timers, even one without a ret, which is otherwise ignored.
    cancel(socket.loginTimeoutHandle_);
    cancel(socket.connectSchedulerHandle_);
    const std::optional<double> ret = fieldIf<double>(packet, "ret");
    if (!ret) return;
    const std::string scene = host.sceneName();
    const int gameId = field<int>(packet, "GameId");
    if (*ret == 0) {
        // Matters only to a player standing in a room, such as "RedorevRoomScene"; in the hall
        // this reply changes nothing.
        if (!endsWith(scene, "RoomScene")) return;
        const int level = field<int>(packet, "level");
        // Without a level there is no table to ask for, so the player goes back to the hall. With
        // level 3, say, a table of that level is requested and onGetTable handles the answer.
        if (level <= 0) {
            host.constants().lastGameId = gameId;
            host.outScene(HALL_SCENE);
        } else if (socket.isConnected()) {
            socket.send(socket.createPacketBuilder(P::CLI_GET_TABLEID)
                            .setParameter("uid", host.getUid())
                            .setParameter("gameId", gameId)
                            .setParameter("level", level)
                            .build());
        }
    } else if (*ret == 1) {
        if (!isRedorevGame(gameId)) return;
        const int table = field<int>(packet, "table");
        if (scene == "HallScene") {
            // The table is set before the scene is entered, so the new scene can already read it.
            host.setTable(gameId, table);
            host.enterScene(ROOM_SCENE);
        } else if (scene == "RedorevRoomScene") {
            host.setIsRoomConnect(true);
            // The room is already on screen, so the table login goes out directly instead of
            // entering the scene again.
            socket.sendRoomLogin(gameId, table);
        }
    } else if (*ret == 2 || *ret == 3) {
        host.showTopTip(host.getText("LOGIN", "SERVER_ERROR"));
        socket.disconnect();
        host.clearAccount();
    }
}

void GameSocket::onGetTable(GameSocket& socket, const Json& packet) {
    GameSocketHost& host = socket.host_;
    const std::optional<double> ret = fieldIf<double>(packet, "ret");
    // A missing ret equals neither 0 nor 1, so such a packet does nothing.
    if (ret == 0.0) {
        const int gameId = field<int>(packet, "gameId");
        if (!isRedorevGame(gameId)) return;
        const int tid = field<int>(packet, "tid");
        const std::string scene = host.sceneName();
        if (scene == "RedorevRoomScene") {
            // Already in this room: log in to the table directly. In a room of another kind the
            // assignment is ignored, and from elsewhere the room scene is entered.
            socket.sendRoomLogin(gameId, tid);
        } else if (!endsWith(scene, "RoomScene")) {
            host.setTable(gameId, tid);
            host.enterScene(ROOM_SCENE);
        }
    } else if (ret == 1.0) {
        host.showTopTip(host.getText("REDOREV", "STR_NOT_TABLE"));
    }
}

void GameSocket::onFollow(GameSocket& socket, const Json& packet) {
    socket.host_.followToRoom(field<int>(packet, "gameId"), field<int>(packet, "tid"));
}

void GameSocket::sendRoomLogin(int gameId, int tid) {
    send(createPacketBuilder(P::CLI_REDOREV_LOGIN_ROOM)
             .setParameter("uid", host_.getUid())
             .setParameter("gameId", gameId)
             .setParameter("tid", tid)
             .setParameter("userinfo", host_.getUserInfo())
             .build());
}

void GameSocket::onPhpMessage(GameSocket& socket, const Json& packet) {
    const std::optional<int> phpType = fieldIf<int>(packet, "phpType");
    if (!phpType) return;
    // Null when missing or not JSON.
    pushMessageHandlers().handle(socket, *phpType, json::decode(field<Json>(packet, "msg")));
}

void GameSocket::onTaskNotice(GameSocket&, const Json&) { PushCenter::pushEvent(EVENT_NAMES.EVT_UPDATE_TASK_NEW); }

void GameSocket::onPurchaseDelivered(GameSocket& socket, const Json& message) {
    GameSocketHost& host = socket.host_;
    // The tip and the refresh of the player record come before the message is looked at, so they
    // happen even when it is null.
    host.showTopTip(host.getText("MALL", "BUY_SUCCESS"));
    host.requestUserInfo();
    if (!message.is_object()) return;
    // The price is read twice, as a number for the test and as text for the report. A missing or
    // zero price is not reported.
    if (field<double>(message, "price") > 0) host.reportPurchase(field<std::string>(message, "price"));
    // Only the number 1 marks the first-purchase offer.
    if (exactFieldIf<double>(message, "origin") == 1.0) {
        host.constants().isFirstPay = false;
        PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
    }
}

void GameSocket::onNewMail(GameSocket& socket, const Json&) {
    socket.host_.constants().isnew = true;
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
}

void GameSocket::onFriendNotice(GameSocket& socket, const Json&) {
    socket.host_.constants().acceptMoney = 1;
    PushCenter::pushEvent(EVENT_NAMES.EVT_FRIEND_NEW);
}

void GameSocket::onPurchaseFailed(GameSocket& socket, const Json& message) {
    if (message.is_null()) return;
    socket.host_.showTopTip(socket.host_.getText("MALL", purchaseFailedTip(message)));
}

void GameSocket::onFeedbackAnswered(GameSocket& socket, const Json&) {
    socket.host_.constants().faqPoint = 1;
    PushCenter::pushEvent(EVENT_NAMES.EVT_FEEDBACK_NEW);
}

void GameSocket::onBroadcast(GameSocket& socket, const Json& message) {
    if (!message.is_object()) return;
    GameSocketHost& host = socket.host_;
    const Json ext = field<Json>(message, "ext");
    // The speaker's uid and name stand once in ext and serve all player lines of this message.
    const long long uid = field<long long>(ext, "uid");
    const std::string name = field<std::string>(ext, "name");
    const Json& templates = host.constants().broadcastConfig;
    // In the message's own order, as it was received.
    for (const auto& [key, value] : message.items()) {
        auto pattern = exactFieldIf<std::string>(templates, key.c_str());
        // Keys without a text template are passed over.
        if (!pattern) continue;
        // The template comes from the server: its "%s" are filled by plain insertion, never used as
        // a format.
        std::vector<LangArg> items;
        if (value.is_array())
            for (const Json& item : value) items.emplace_back(item);
        // For example, the template "%s beat %s" with the items "A" and "B" gives "A beat B".
        const std::string line = LangUtil::fillWith(*pattern, items);
        // Player lines carry the name from ext and its uid; other lines get the system title and
        // uid 0.
        if (endsWith(key, "playerSay")) {
            host.showSpeaker(name + ":", line, uid);
        } else {
            host.showSpeaker(host.getText("BROADCAST", "SYSTEM_NOTICE") + ":", line, 0);
        }
    }
}

}  // namespace rdv
