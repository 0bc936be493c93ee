// The client's real game connection against the local peer's game server over loopback. The peer
// runs on its own thread; engine time moves only when a test advances the manual clock, and the
// waits below only let bytes cross the loopback interface.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/keys/EventNames.h"
#include "app/net/GameSocket.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/RunningScene.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/LoopbackListener.h"
#include "support/SocketBusLog.h"
#include "testpeer/GameServer.h"
#include "testpeer/PeerCodec.h"
#include "RecordingHost.h"

using rdv::Json;
using rdv::Logger;
using rdv::PushCenter;
using rdv::SocketBase;
using rdv::SocketProtocol;
using namespace std::chrono_literals;
using testpeer::GameServer;
using testpeer::PeerCodec;
using testsupport::BootedApp;
using testsupport::HeadlessApp;
using testsupport::LogCapture;
using testsupport::LoopbackListener;
using testsupport::RecordingHost;
using testsupport::SocketBusLog;
using P = rdv::SocketProtocol;

namespace {

Json loginReply(int ret, int gameId = 0, int level = 0, int table = 0) {
    return {{"ret", ret}, {"table", table}, {"GameId", gameId}, {"IP", "127.0.0.1"}, {"port", 1}, {"level", level}};
}

// One client connection with its own peer, host and bus log.
struct Rig {
    HeadlessApp& app;
    RecordingHost host;
    GameServer server;
    SocketBusLog bus;
    std::unique_ptr<rdv::GameSocket> socket;
    std::string scene;

    explicit Rig(HeadlessApp& a) : app(a) {
        rdv::RunningScene::setNameSource([this]() -> const std::string& { return scene = host.scene; });
        host.c.IP = "127.0.0.1";
        host.c.PORT = std::to_string(server.port());
        host.hall = "127.0.0.1:" + std::to_string(server.port());
        socket = std::make_unique<rdv::GameSocket>(host);
    }
    ~Rig() {
        socket.reset();
        rdv::RunningScene::setNameSource({});
    }

    // Frames without moving engine time, until the condition holds.
    bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            app.director().mainLoop();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
    }
    // Lets whatever is on its way arrive: frames for a short while.
    void settle() { pollUntil([] { return false; }, 50ms); }

    void answerLogin(const Json& reply = loginReply(0)) {
        server.onRequest(P::CLI_LOGIN, [reply](GameServer& s, const Json&) { s.send(P::SVR_LOGIN, reply); });
    }
    void answerHeartBeats() {
        server.onRequest(P::CLI_SVR_HEART_BEAT,
                         [](GameServer& s, const Json&) { s.send(P::SVR_HEART_BEAT, {{"random", 1}}); });
    }
    // Connects and waits for the login reply to be handled.
    bool logIn(const Json& reply = loginReply(0)) {
        answerLogin(reply);
        const int before = bus.countPackets(P::SVR_LOGIN);
        socket->serverConnect();
        return pollUntil([&] { return bus.countPackets(P::SVR_LOGIN) > before; });
    }
    std::vector<Json> requests(int cmd) const {
        std::vector<Json> out;
        for (auto& r : server.received())
            if (r["cmd"] == cmd) out.push_back(r);
        return out;
    }
    // Up, and the peer has seen exactly this many connections.
    bool connectedAs(int connections) {
        return pollUntil([&] { return socket->isConnected() && server.connectionCount() == connections; });
    }
};

}  // namespace

// Named after the class under test, so that the cases read GameSocket.*.
struct GameSocket : ::testing::Test {
    // A case that boots the whole app drops this one first: the booted app brings its own.
    std::unique_ptr<HeadlessApp> headless = std::make_unique<HeadlessApp>();
    HeadlessApp& app = *headless;
    LogCapture logs;
    GameSocket() { rdv::settings::DEBUG = Logger::LEVEL_WARN; }
    int logCount(const std::string& text) const {
        int n = 0;
        for (auto& line : logs.lines) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(GameSocket, ConnectsAndLogsInWithThePlayersFields) {
    Rig rig(app);
    rig.answerHeartBeats();
    ASSERT_TRUE(rig.logIn());
    EXPECT_TRUE(logs.contains("connectToRoom 127.0.0.1:" + std::to_string(rig.server.port())));

    auto logins = rig.requests(P::CLI_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["uid"], 1001);
    EXPECT_EQ(logins[0]["token"], "srv-token");
    EXPECT_EQ(logins[0]["version"], rig.host.c.version);
    EXPECT_EQ(logins[0]["channel"], rig.host.c.SERVER_CHANNEL);
    EXPECT_EQ(logins[0]["deviceId"], 2);
    EXPECT_EQ(rig.host.signalStrength(), 4);
    EXPECT_EQ(rig.host.count("report KUmengServerLoginOk"), 1);
    EXPECT_TRUE(rig.host.effects().empty()) << "a lobby's login reply only cancels the timers";

    // The reply cancelled the login and connect timers: nothing closes, nothing fails.
    app.advance(9.9);
    rig.settle();
    EXPECT_TRUE(rig.socket->isConnected());
    EXPECT_EQ(rig.server.connectionCount(), 1);
    EXPECT_EQ(rig.host.count("report KUmengServerLoginFail"), 0);
}

TEST_F(GameSocket, ConnectsToNothingWhileNoAddressIsSet) {
    Rig rig(app);
    rig.host.c.IP.reset();
    rig.socket->serverConnect();
    app.advance(30);  // three watchdog runs
    rig.settle();
    EXPECT_EQ(rig.server.connectionCount(), 0);
    EXPECT_FALSE(logs.contains("connectToRoom"));
}

TEST_F(GameSocket, NoLoginReplyWithinFourSecondsClosesAndTheCloseIsRetriedThenTheWatchdogReconnects) {
    Rig rig(app);
    rig.socket->serverConnect();
    ASSERT_TRUE(rig.connectedAs(1));
    ASSERT_TRUE(rig.server.waitForReceived(1));

    app.advance(3.9);
    rig.settle();
    EXPECT_TRUE(rig.socket->isConnected());
    app.advance(0.2);
    ASSERT_TRUE(rig.connectedAs(2)) << "closed by the login timer, then retried";
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
    ASSERT_TRUE(rig.server.waitForReceived(2));
    EXPECT_EQ(rig.requests(P::CLI_LOGIN).size(), 2u);

    // The retry's connection is not retried when its login times out too: the watchdog takes over.
    app.advance(4.1);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.count(SocketBase::EVT_CLOSED) == 1; }));
    EXPECT_TRUE(logs.contains("closed and do not reconnect"));
    EXPECT_FALSE(rig.socket->isConnected());
    EXPECT_EQ(rig.server.connectionCount(), 2);
    app.advance(10 - 8.2 + 0.1);  // the watchdog's run at 10 s
    ASSERT_TRUE(rig.connectedAs(3));
}

TEST_F(GameSocket, AUidOfZeroSendsNoLoginAndReportsIt) {
    Rig rig(app);
    rig.host.uid = 0;
    rig.socket->serverConnect();
    ASSERT_TRUE(rig.connectedAs(1));
    EXPECT_FALSE(rig.server.waitForReceived(1, 200ms));
    EXPECT_EQ(rig.host.count("error server login success but uid id == 0"), 1);
    app.advance(4.1);
    ASSERT_TRUE(rig.connectedAs(2)) << "the login timer closed it";
}

TEST_F(GameSocket, EveryLoginReplyOutcome) {
    const std::string room = "enterScene app.module.redorevroom.RedorevRoomScene";
    struct Case {
        const char* scene;
        Json reply;
        std::vector<std::string> effects;
        std::vector<Json> requests;  // sent after the login, besides heartbeats
        bool connected = true;
    } cases[] = {
        {"HallScene", loginReply(0, 2000, 3), {}, {}},
        {"GoldLobbyScene", loginReply(1, 2000, 0, 55), {}, {}},
        {"RedorevRoomScene", loginReply(0, 2000, 3),
         {},
         {{{"uid", 1001}, {"gameId", 2000}, {"level", 3}, {"cmd", P::CLI_GET_TABLEID}}}},
        {"RedorevRoomScene", loginReply(0, 2000, 0), {"outScene app.scenes.HallScene"}, {}},
        {"GoldRoomScene", loginReply(0, 12000, -1), {"outScene app.scenes.HallScene"}, {}},
        {"HallScene", loginReply(1, 12000, 0, 55), {"setTable 12000 55", room}, {}},
        {"HallScene", loginReply(1, 3000, 0, 55), {}, {}},
        {"RedorevRoomScene", loginReply(1, 2000, 0, 55),
         {"setIsRoomConnect true"},
         {{{"uid", 1001}, {"gameId", 2000}, {"tid", 55}, {"userinfo", R"({"nickName":"p1"})"},
           {"cmd", P::CLI_REDOREV_LOGIN_ROOM}}}},
        {"HallScene", {{"ret", 2}}, {"tip LOGIN.SERVER_ERROR", "clearAccount"}, {}, false},
        {"RedorevRoomScene", {{"ret", 3}}, {"tip LOGIN.SERVER_ERROR", "clearAccount"}, {}, false},
        {"HallScene", {{"ret", 9}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.reply.dump());
        Rig rig(app);
        rig.host.scene = c.scene;
        ASSERT_TRUE(rig.logIn(c.reply));
        if (!c.requests.empty()) {
            ASSERT_TRUE(rig.server.waitForReceived(1 + c.requests.size()));
        }
        rig.settle();
        EXPECT_EQ(rig.host.effects(), c.effects);
        auto received = rig.server.received();
        ASSERT_GE(received.size(), 1u);
        EXPECT_EQ(std::vector<Json>(received.begin() + 1, received.end()), c.requests);
        EXPECT_EQ(rig.socket->isConnected(), c.connected);
        if (c.reply["ret"] == 0 && c.effects.size() == 1) {
            EXPECT_EQ(rig.host.c.lastGameId, c.reply["GameId"]) << "the lobby remembers the game";
        }
        // Either way the reply cancelled both timers.
        app.advance(5);
        rig.settle();
        EXPECT_EQ(rig.server.connectionCount(), 1);
        EXPECT_EQ(rig.host.count("report KUmengServerLoginFail"), 0);
    }
}

TEST_F(GameSocket, TableAssignmentAndFollowOrders) {
    struct Case {
        const char* scene;
        int cmd;
        Json values;
        std::vector<std::string> effects;
        bool roomLogin = false;
    } cases[] = {
        {"RedorevRoomScene", P::SVR_GET_TABLE, {{"ret", 0}, {"tid", 8}, {"gameId", 2000}}, {}, true},
        {"HallScene", P::SVR_GET_TABLE, {{"ret", 0}, {"tid", 8}, {"gameId", 12000}},
         {"setTable 12000 8", "enterScene app.module.redorevroom.RedorevRoomScene"}},
        {"GoldRoomScene", P::SVR_GET_TABLE, {{"ret", 0}, {"tid", 8}, {"gameId", 2000}}, {}},
        {"HallScene", P::SVR_GET_TABLE, {{"ret", 0}, {"tid", 8}, {"gameId", 3000}}, {}},
        {"HallScene", P::SVR_GET_TABLE, {{"ret", 1}}, {"tip REDOREV.STR_NOT_TABLE"}},
        {"HallScene", P::SVR_GET_TABLE, {{"ret", 5}}, {}},
        {"HallScene", P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 9}}, {"followToRoom 2000 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.values.dump());
        Rig rig(app);
        rig.host.scene = c.scene;
        ASSERT_TRUE(rig.logIn({{"ret", 5}}));  // a login reply that leads nowhere, in any scene
        rig.server.send(c.cmd, c.values);
        ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(c.cmd) == 1; })) << "and it is still published";
        if (c.roomLogin) {
            ASSERT_TRUE(rig.server.waitForReceived(2));
            auto logins = rig.requests(P::CLI_REDOREV_LOGIN_ROOM);
            ASSERT_EQ(logins.size(), 1u);
            EXPECT_EQ(logins[0]["tid"], 8);
            EXPECT_EQ(logins[0]["gameId"], 2000);
            EXPECT_EQ(logins[0]["uid"], 1001);
        } else {
            rig.settle();
            EXPECT_EQ(rig.server.received().size(), 1u);
        }
        EXPECT_EQ(rig.host.effects(), c.effects);
    }
}

TEST_F(GameSocket, SignalStrengthFollowsTheHeartBeatDelay) {
    struct Case {
        double delay;
        int strength;
    } cases[] = {{0, 4}, {0.39, 4}, {0.4, 3}, {0.79, 3}, {0.8, 2}, {1.19, 2}, {1.2, 1}, {1.9, 1}};
    for (auto c : cases) EXPECT_EQ(rdv::GameSocket::signalStrengthFor(c.delay), c.strength) << c.delay;

    // Measured over the wire: a reply held back 0.5 s of engine time gives 3.
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    app.advance(10.05);
    ASSERT_TRUE(rig.server.waitForReceived(2));
    auto beats = rig.requests(P::CLI_SVR_HEART_BEAT);
    ASSERT_EQ(beats.size(), 1u);
    const Json random = beats[0]["random"];
    EXPECT_TRUE(random.size() == 1 || random.size() == 2);
    for (auto& v : random) EXPECT_TRUE(v.is_number_integer() && v >= 0);
    app.advance(0.5);
    rig.server.send(P::SVR_HEART_BEAT, {{"random", 1}});
    ASSERT_TRUE(rig.pollUntil([&] { return logs.contains("heart beat received"); }));
    EXPECT_EQ(rig.host.signalStrength(), 3);
    EXPECT_EQ(rig.bus.countPackets(P::SVR_HEART_BEAT), 0);
}

TEST_F(GameSocket, HeartBeatIsKeptAndAMissingReplyIsNoticed) {
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    std::atomic<bool> answer = true;  // read on the peer's thread
    rig.server.onRequest(P::CLI_SVR_HEART_BEAT, [&answer](GameServer& s, const Json&) {
        if (answer) s.send(P::SVR_HEART_BEAT, {{"random", 1}});
    });
    for (int beat = 1; beat <= 3; ++beat) {
        app.advance(10);
        ASSERT_TRUE(rig.pollUntil([&] { return logCount("heart beat received") == beat; })) << beat;
        EXPECT_EQ(rig.host.signalStrength(), 4);
    }
    answer = false;
    app.advance(10);  // 40: unanswered
    ASSERT_TRUE(rig.server.waitForReceived(5));
    app.advance(2.1);
    EXPECT_EQ(rig.host.signalStrength(), 0);
    EXPECT_TRUE(logs.contains("heart beat timeout = 1"));
    EXPECT_TRUE(rig.socket->isConnected()) << "one miss is tolerated";
    app.advance(10);  // 52.1: the second miss in a row closes the connection, and the close is retried
    ASSERT_TRUE(rig.connectedAs(2));
    EXPECT_TRUE(logs.contains("heart beat timeout = 2"));
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
}

TEST_F(GameSocket, ThePeerClosingAtAnyByteOfAPacketEndsInARetryAndThenTheWatchdog) {
    const std::vector<std::uint8_t> packet =
        PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 9}});
    for (std::size_t cut = 0; cut <= packet.size(); ++cut) {
        SCOPED_TRACE("closed after byte " + std::to_string(cut));
        Rig rig(app);
        ASSERT_TRUE(rig.logIn());
        rig.server.sendBytes({packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(cut)});
        rig.server.closeConnection();
        ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 2; })) << "retried and logged in";
        EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), cut == packet.size() ? 1 : 0);
        EXPECT_EQ(rig.server.connectionCount(), 2);

        // The new connection starts from a clean parser, and a close of it waits for the watchdog.
        rig.server.send(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 10}});
        ASSERT_TRUE(rig.pollUntil([&] { return rig.host.count("followToRoom 2000 10") == 1; }));
        rig.server.closeConnection();
        ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.count(SocketBase::EVT_CLOSED) == 1; }));
        rig.settle();
        EXPECT_EQ(rig.server.connectionCount(), 2);
        app.advance(10.1);
        ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 3; }));
    }
}

TEST_F(GameSocket, ReconnectsAfterGarbageHeader) {
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    rig.server.send(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 1}});
    rig.server.sendGarbageHeader();
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 2; }));
    EXPECT_TRUE(logs.contains("data error"));
    EXPECT_EQ(rig.server.connectionCount(), 2);

    // Twice more: the budget of the watchdog's connect is spent, the failure path gives up, and the
    // watchdog starts afresh at its next run.
    rig.server.sendGarbageHeader();
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 3; }));
    rig.server.sendGarbageHeader();
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.count(SocketBase::EVT_ERROR) == 1; }));
    EXPECT_EQ(rig.host.count("report KUmengServerLoginFail"), 1);
    EXPECT_FALSE(rig.socket->isConnected());
    rig.settle();
    EXPECT_EQ(rig.server.connectionCount(), 3);
    app.advance(10.1);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 4; }));
    EXPECT_EQ(rig.server.connectionCount(), 4);
}

TEST_F(GameSocket, AStalledServerIsGivenUpByTheHeartBeatAndTheConnectionRetried) {
    Rig rig(app);
    rig.answerHeartBeats();
    ASSERT_TRUE(rig.logIn());
    const std::vector<std::uint8_t> packet =
        PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 9}});
    // Half a packet, then nothing: the heartbeat's answers wait behind the stall too.
    rig.server.sendBytes(std::vector<std::uint8_t>(packet.begin(), packet.begin() + 7));
    rig.server.stall();
    app.advance(10.1);
    ASSERT_TRUE(rig.server.waitForReceived(2));
    app.advance(10);
    ASSERT_TRUE(rig.server.waitForReceived(3));
    EXPECT_TRUE(rig.socket->isConnected());
    app.advance(2);  // 22.1: the second miss
    ASSERT_TRUE(rig.connectedAs(2));
    rig.server.release();
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 2; }));
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 0);
}

TEST_F(GameSocket, RefusedAndHangingAddressesGiveWayToTheBackupsInOrderAndBackToTheHall) {
    Rig rig(app);
    rig.answerHeartBeats();
    rig.answerLogin();
    const int refused = LoopbackListener::unusedPort();
    auto hanging = LoopbackListener::makeHanging();
    ASSERT_TRUE(hanging);
    const std::string hall = "127.0.0.1:" + std::to_string(refused);
    const std::string backup1 = "127.0.0.1:" + std::to_string(hanging->port());
    const std::string backup2 = "127.0.0.1:" + std::to_string(rig.server.port());
    rig.host.hall = hall;
    rig.host.backups = std::vector<std::string>{backup1, backup2};
    rig.host.c.ipindex = 1;
    rig.host.c.IP = "127.0.0.1";
    rig.host.c.PORT = std::to_string(refused);
    auto address = [&] { return rig.host.c.IP.value_or("") + ":" + rig.host.c.PORT.value_or(""); };

    rig.socket->serverConnect();  // 0: the hall refuses
    app.advance(10.05);           // the watchdog drops the attempt and tries the hall again
    EXPECT_EQ(address(), hall);
    app.advance(5);  // 15.05: the first attempt's time-out moves the address on
    EXPECT_EQ(address(), backup1);
    EXPECT_EQ(rig.host.c.ipindex, 2);
    app.advance(5);  // 20.05: the watchdog goes to the backup, which hangs
    app.advance(5);  // 25.05: the second hall attempt times out
    EXPECT_EQ(address(), backup2);
    app.advance(5);  // 30.05: the watchdog goes to the second backup, which answers
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 1; }));
    EXPECT_EQ(rig.server.connectionCount(), 1);
    app.advance(5);  // 35.05: the hanging attempt's time-out brings the hall address back
    EXPECT_EQ(address(), hall);
    EXPECT_EQ(rig.host.c.ipindex, 1);
    EXPECT_TRUE(rig.socket->isConnected()) << "the connection up stays where it is";

    std::vector<std::string> tried;
    for (auto& line : logs.lines) {
        auto at = line.find("connectToRoom ");
        if (at != std::string::npos) tried.push_back(line.substr(at + 14));
    }
    EXPECT_EQ(tried, (std::vector<std::string>{hall, hall, backup1, backup2}));
    EXPECT_EQ(rig.bus.count(SocketBase::EVT_CONNECT_FAIL), 0) << "no attempt of the watchdog ran out on its own";
}

TEST_F(GameSocket, LoggedInElsewhereClearsTheAccountAtOnceAndTipsOneSecondAfterTheLastNotice) {
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    rig.server.send(P::SVR_LAND_FALL);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.host.count("clearAccount") == 1; }));
    EXPECT_FALSE(rig.host.c.IP.has_value());
    app.advance(0.5);
    rig.server.send(P::SVR_LAND_FALL);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.host.count("clearAccount") == 2; }));
    app.advance(0.9);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 0);
    app.advance(0.2);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 1);
    app.advance(2);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 1);
    EXPECT_TRUE(rig.socket->isConnected()) << "the connection is not closed here";
    EXPECT_EQ(rig.bus.countPackets(P::SVR_LAND_FALL), 2);

    // The server closes it: the close is retried to the last address, without a login (uid 0),
    // and the login timer ends that connection; with no address the watchdog only disconnects.
    rig.server.closeConnection();
    ASSERT_TRUE(rig.connectedAs(2));
    EXPECT_EQ(rig.host.count("error server login success but uid id == 0"), 1);
    app.advance(4.1);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.count(SocketBase::EVT_CLOSED) == 1; }));
    app.advance(20);
    rig.settle();
    EXPECT_EQ(rig.server.connectionCount(), 2);
    EXPECT_EQ(rig.requests(P::CLI_LOGIN).size(), 1u);
}

TEST_F(GameSocket, EveryPushMessageKindReachesItsHandler) {
    Rig rig(app);
    rig.host.c.broadcastConfig = {{"playerSay", "%s says %s"}, {"bigWin", "%s won %s chips"}};
    rig.host.c.isFirstPay = true;
    std::vector<std::string> events;
    for (auto name : {rdv::EVENT_NAMES.EVT_UPDATE_TASK_NEW, rdv::EVENT_NAMES.EVT_NEW, rdv::EVENT_NAMES.EVT_FRIEND_NEW,
                      rdv::EVENT_NAMES.EVT_FEEDBACK_NEW}) {
        PushCenter::addListener(name, [&events, name](const Json&) { events.emplace_back(name); }, &events);
    }
    ASSERT_TRUE(rig.logIn());
    struct Case {
        int phpType;
        Json msg;  // null: no msg field
        std::vector<std::string> effects;
        std::vector<std::string> events;
    } cases[] = {
        {1, "{}", {}, {"EVT_UPDATE_TASK_NEW"}},
        {2, R"({"price":"4.99","origin":2})", {"tip MALL.BUY_SUCCESS", "requestUserInfo", "af af_purchase 4.99"}, {}},
        {2, R"({"price":"0","origin":1})", {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {"EVT_NEW"}},
        {2, R"({"price":"free"})", {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {}},
        {2, "not json", {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {}},
        {2, nullptr, {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {}},
        {3, "{}", {}, {"EVT_NEW"}},
        {4, "{}", {}, {"EVT_FRIEND_NEW"}},
        {5, R"({"status":504})", {"tip MALL.CHECK_LIMIT"}, {}},
        {5, R"({"status":505})", {"tip MALL.MONTH_LIMIT"}, {}},
        {5, R"({"status":602})", {"tip MALL.PLEASE_NEXT_TRY"}, {}},
        {5, R"({"status":601})", {"tip MALL.SURPLUS_NOT_ENOUGH"}, {}},
        {5, R"({"status":999})", {"tip MALL.PURCHASE_FAILED_MSG"}, {}},
        {5, R"({"status":"601"})", {"tip MALL.PURCHASE_FAILED_MSG"}, {}},
        {5, "not json", {}, {}},
        {6, "{}", {}, {"EVT_FEEDBACK_NEW"}},
        {7, R"({"ext":{"uid":77,"name":"Ann"},"playerSay":["hi","all"]})", {"speaker Ann:|hi says all|77"}, {}},
        {7, R"({"bigWin":["Bob",500],"other":["x"]})", {"speaker BROADCAST.SYSTEM_NOTICE:|Bob won 500 chips|0"}, {}},
        {7, R"({"playerSay":["only one"]})", {"speaker :|only one says %s|0"}, {}},
        {7, "not json", {}, {}},
        {8, "{}", {}, {}},
        {99, "{}", {}, {}},
    };
    int published = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phpType) + " " + c.msg.dump());
        rig.host.calls.clear();
        events.clear();
        Json values = {{"phpType", c.phpType}};
        if (!c.msg.is_null()) values["msg"] = c.msg;
        rig.server.send(P::SVR_PHP_MESSAGE, values);
        ++published;
        ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_PHP_MESSAGE) == published; }));
        EXPECT_EQ(rig.host.effects(), c.effects);
        EXPECT_EQ(events, c.events);
    }
    PushCenter::removeListenersByTag(&events);
    EXPECT_FALSE(rig.host.c.isFirstPay);
    EXPECT_TRUE(rig.host.c.isnew);
    EXPECT_EQ(rig.host.c.acceptMoney, 1);
    EXPECT_EQ(rig.host.c.faqPoint, 1);
}

TEST_F(GameSocket, PacketsHeldDuringAPauseArePublishedInOrderAtResumeAlsoWhenTheFirstListenerThrows) {
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    rig.bus.onPacket = [](const Json& p) {
        if (p.value("tid", 0) == 1) throw std::runtime_error("first listener broke");
    };
    rig.socket->pause();
    for (int tid = 1; tid <= 3; ++tid) rig.server.send(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", tid}});
    // Handled on arrival, published only at resume.
    ASSERT_TRUE(rig.pollUntil([&] { return rig.host.count("followToRoom 2000 3") == 1; }));
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 0);

    rig.socket->resume();
    ASSERT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 3);
    std::vector<int> tids;
    for (auto& p : rig.bus.packetValues)
        if (p["cmd"] == P::SVR_FOLLOW) tids.push_back(p["tid"].get<int>());
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(logs.contains("GameSocket dispatching cmd:112 error first listener broke"));

    rig.server.send(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 4}});
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_FOLLOW) == 4; }));
}

TEST_F(GameSocket, NothingIsSentWhileDisconnectedAndATeardownInsideACallbackIsSafe) {
    Rig rig(app);
    auto exitRoom = [&] { return rig.socket->createPacketBuilder(P::CLI_EXIT_ROOM).setParameter("uid", 1).build(); };
    rig.socket->send(exitRoom());
    EXPECT_TRUE(logs.contains("sending packet when socket is not connected"));
    rig.answerLogin();
    rig.socket->serverConnect();
    rig.socket->send(exitRoom());  // still connecting
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 1; }));
    rig.socket->send(exitRoom());
    ASSERT_TRUE(rig.server.waitForReceived(2));
    rig.settle();
    auto received = rig.server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0]["cmd"], P::CLI_LOGIN) << "the login is the first packet";
    EXPECT_EQ(received[1]["cmd"], P::CLI_EXIT_ROOM);

    // A listener disconnects in the middle of a chunk of two packets.
    rig.bus.onPacket = [&](const Json&) { rig.socket->disconnect(); };
    auto follow = [](int tid) {
        return PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", tid}});
    };
    auto two = follow(1);
    auto second = follow(2);
    two.insert(two.end(), second.begin(), second.end());
    rig.server.sendBytes(two);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.bus.countPackets(P::SVR_FOLLOW) == 2; }));
    EXPECT_FALSE(rig.socket->isConnected());
    ASSERT_TRUE(rig.server.waitForOpenConnections(0));

    // A listener destroys the connection object itself while its packet is being published.
    rig.bus.onPacket = nullptr;
    ASSERT_TRUE(rig.logIn());
    rig.bus.onPacket = [&](const Json&) { rig.socket.reset(); };
    rig.server.sendBytes(two);
    ASSERT_TRUE(rig.pollUntil([&] { return rig.socket == nullptr; }));
    app.advance(30);
    EXPECT_TRUE(rig.server.waitForOpenConnections(0));
}

TEST_F(GameSocket, TheRegistrysConnectionLogsInFromThePlayerRecordAndLogsIntoTheTableByItsRow) {
    headless.reset();
    BootedApp booted;
    GameServer server;
    server.onRequest(P::CLI_LOGIN, [](GameServer& s, const Json&) { s.send(P::SVR_LOGIN, loginReply(1, 2000, 0, 55)); });
    auto& player = *rdv::qz().PlayerManager;
    player.setUid(1001);
    player.setServerToken("srv-token");
    auto& constants = *rdv::qz().Const;
    constants.IP = "127.0.0.1";
    constants.PORT = std::to_string(server.port());
    rdv::poker().enterScene("app.module.redorevroom.RedorevRoomScene");
    booted.headless().runFrames(1);
    ASSERT_EQ(rdv::app().name, "RedorevRoomScene");

    rdv::GameSocket& socket = *rdv::qz().socket.GameSocket;
    socket.serverConnect();
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.received().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        booted.headless().director().mainLoop();
        std::this_thread::sleep_for(1ms);
    }
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (Json{{"uid", 1001}, {"token", "srv-token"}, {"version", constants.version},
                                 {"channel", constants.SERVER_CHANNEL}, {"deviceId", 2}, {"cmd", P::CLI_LOGIN}}));
    EXPECT_EQ(received[1]["cmd"], P::CLI_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(received[1]["uid"], 1001);
    EXPECT_EQ(received[1]["gameId"], 2000);
    EXPECT_EQ(received[1]["tid"], 55);
    EXPECT_TRUE(rdv::json::decode(received[1]["userinfo"]).is_object()) << received[1].dump();
    EXPECT_TRUE(player.getIsRoomConnect());
    EXPECT_TRUE(socket.isConnected());
    auto strength = rdv::poker().DataProxy->getData(rdv::DATA_KEYS.SIGNAL_STRENGTH);
    ASSERT_TRUE(strength);
    EXPECT_EQ(strength.value(), 4);
}
