// The game connection's rules, on clients without sockets and the manual clock: a test makes an
// attempt succeed or fail, delivers what the server would send, closes from the server's side,
// advances engine time and reads what went out. The real transport is covered by
// GameSocketLoopbackTest.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/keys/EventNames.h"
#include "app/net/GameSocket.h"
#include "core/GlobalSettings.h"
#include "core/net/SocketProtocol.h"
#include "core/utils/PushCenter.h"
#include "support/FakeTcpNetwork.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/SocketBusLog.h"
#include "testpeer/PeerCodec.h"
#include "RecordingHost.h"

using rdv::Json;
using rdv::Logger;
using rdv::PushCenter;
using rdv::SocketBase;
using testpeer::PeerCodec;
using testsupport::FakeTcpNetwork;
using testsupport::HeadlessApp;
using testsupport::LogCapture;
using testsupport::loginReply;
using testsupport::RecordingHost;
using testsupport::SocketBusLog;
using P = rdv::SocketProtocol;

namespace {

Json follow(int tid) { return {{"uid", 4}, {"gameId", 2000}, {"tid", tid}}; }

const std::vector<std::uint8_t> GARBAGE_HEADER = {0, 0, 0, 11, 'X', 'Y', 0, 0, 1, 1, 0};

// One connection object with its clients, its view of the app and a log of what it published.
struct Rig {
    HeadlessApp& app;
    FakeTcpNetwork net;
    RecordingHost host;
    SocketBusLog bus;
    std::unique_ptr<rdv::GameSocket> socket;

    explicit Rig(HeadlessApp& a) : app(a) {
        host.c.IP = "10.0.0.1";
        host.c.PORT = "9000";
        host.hall = "10.0.0.1:9000";
        socket = std::make_unique<rdv::GameSocket>(host, net.factory<rdv::SocketService::ClientFactory>());
    }

    FakeTcpNetwork::Client& client() { return *net.last(); }
    // Connects to the address set and brings the connection up: the login goes out.
    void up() {
        socket->serverConnect();
        client().succeed();
    }
    // Up, with a login reply that leads nowhere in any scene.
    void loggedIn() {
        up();
        receive(P::SVR_LOGIN, {{"ret", 5}});
    }
    // What the server sends, as one chunk on the newest connection.
    void receive(int cmd, const Json& values = Json::object()) { client().deliver(PeerCodec::buildReply(cmd, values)); }
    // A packet handed straight to the connection's own handlers, as its arrival does.
    void handle(int cmd, Json values) {
        values["cmd"] = cmd;
        rdv::GameSocket::packetHandlers().handle(*socket, values);
    }
    // Engine time passes, then the clients report what a frame's poll reports (local closes).
    void advance(double seconds) {
        app.advance(seconds);
        net.pollAll();
    }
    // Everything the client sent on every connection still alive, as the server reads it.
    std::vector<Json> sent() const {
        std::vector<Json> out;
        for (auto* c : net.live()) {
            auto parser = PeerCodec::makeRequestParser();
            for (auto& bytes : c->sent)
                for (auto& packet : parser.read(bytes).packets) out.push_back(packet);
        }
        return out;
    }
    std::vector<Json> sent(int cmd) const {
        std::vector<Json> out;
        for (auto& p : sent())
            if (p["cmd"] == cmd) out.push_back(p);
        return out;
    }
};

}  // namespace

// Named after the class under test, so that the cases read GameSocket.*.
struct GameSocket : ::testing::Test {
    HeadlessApp app;
    LogCapture logs;
    GameSocket() { rdv::settings::DEBUG = Logger::LEVEL_WARN; }
    std::vector<std::string> logLinesAfter(const std::string& marker) const {
        std::vector<std::string> out;
        for (auto& line : logs.lines) {
            auto at = line.find(marker);
            if (at != std::string::npos) out.push_back(line.substr(at + marker.size()));
        }
        return out;
    }
};

TEST_F(GameSocket, ConnectsToTheAddressSetAndLogsInWithThePlayersFields) {
    Rig rig(app);
    rig.socket->serverConnect();
    EXPECT_EQ(rig.net.made(), std::vector<std::string>{"10.0.0.1:9000"});
    EXPECT_TRUE(logs.contains("connectToRoom 10.0.0.1:9000"));
    EXPECT_TRUE(rig.sent().empty());

    rig.client().succeed();
    EXPECT_EQ(rig.sent(), (std::vector<Json>{{{"uid", 1001}, {"token", "srv-token"}, {"version", rig.host.c.version},
                                               {"channel", rig.host.c.SERVER_CHANNEL}, {"deviceId", 2},
                                               {"cmd", P::CLI_LOGIN}}}));
    EXPECT_EQ(rig.host.signalStrength(), 4);
    EXPECT_EQ(rig.host.count("report KUmengServerLoginOk"), 1);

    // A lobby's login reply only cancels the login and connect timers: nothing closes at 4 s, nothing
    // fails at 15 s.
    rig.receive(P::SVR_LOGIN, loginReply(0));
    EXPECT_TRUE(rig.host.effects().empty());
    EXPECT_EQ(rig.bus.countPackets(P::SVR_LOGIN), 1);
    rig.advance(10.05);
    rig.receive(P::SVR_HEART_BEAT, {{"random", 1}});
    rig.advance(5.5);
    EXPECT_TRUE(rig.socket->isConnected());
    EXPECT_EQ(rig.client().localCloses, 0);
    EXPECT_EQ(rig.net.made().size(), 1u);
    EXPECT_EQ(rig.host.count("report KUmengServerLoginFail"), 0);
}

TEST_F(GameSocket, ConnectsToNothingWhileNoAddressIsSet) {
    for (bool portToo : {false, true}) {
        Rig rig(app);
        rig.host.c.IP.reset();
        if (portToo) rig.host.c.PORT.reset();
        rig.socket->serverConnect();
        rig.advance(30);  // three watchdog runs
        EXPECT_TRUE(rig.net.made().empty());
    }
    EXPECT_FALSE(logs.contains("connectToRoom"));
}

TEST_F(GameSocket, NoLoginReplyWithinFourSecondsClosesAndTheCloseIsRetriedThenTheWatchdogReconnects) {
    Rig rig(app);
    rig.up();
    rig.advance(3.9);
    EXPECT_EQ(rig.client().localCloses, 0);
    rig.advance(0.2);
    EXPECT_TRUE(logs.contains("closed and reconnecting")) << "closed by the login timer, then retried";
    EXPECT_EQ(rig.net.made(), (std::vector<std::string>(2, "10.0.0.1:9000")));
    rig.client().succeed();
    EXPECT_EQ(rig.sent(P::CLI_LOGIN).size(), 1u) << "the retry logs in again";

    // The retry's connection is not retried when its login times out too: the watchdog takes over.
    rig.advance(4.1);
    EXPECT_EQ(rig.bus.count(SocketBase::EVT_CLOSED), 1);
    EXPECT_TRUE(logs.contains("closed and do not reconnect"));
    EXPECT_FALSE(rig.socket->isConnected());
    EXPECT_EQ(rig.net.made().size(), 2u);
    rig.advance(10 - 8.2 + 0.1);  // the watchdog's run at 10 s
    EXPECT_EQ(rig.net.made().size(), 3u);
}

TEST_F(GameSocket, AUidOfZeroSendsNoLoginAndReportsItAndTheLoginTimerEndsTheConnection) {
    Rig rig(app);
    rig.host.uid = 0;
    rig.up();
    EXPECT_TRUE(rig.sent().empty());
    EXPECT_EQ(rig.host.count("error server login success but uid id == 0"), 1);
    rig.advance(4.1);
    EXPECT_EQ(rig.net.made().size(), 2u) << "closed by the login timer and retried";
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
        rig.up();
        rig.receive(P::SVR_LOGIN, c.reply);
        EXPECT_EQ(rig.host.effects(), c.effects);
        auto sent = rig.sent();
        ASSERT_GE(sent.size(), 1u);
        EXPECT_EQ(sent[0]["cmd"], P::CLI_LOGIN);
        EXPECT_EQ(std::vector<Json>(sent.begin() + 1, sent.end()), c.requests);
        EXPECT_EQ(rig.socket->isConnected(), c.connected);
        EXPECT_EQ(rig.bus.countPackets(P::SVR_LOGIN), 1) << "and it is published";
        if (c.reply["ret"] == 0 && c.effects.size() == 1) {
            EXPECT_EQ(rig.host.c.lastGameId, c.reply["GameId"]) << "the lobby remembers the game";
        }
        // Either way the reply cancelled both timers: the login timer's 4 s and the connect
        // timer's 15 s pass without a close or a failure.
        rig.advance(15.5);
        EXPECT_EQ(rig.net.made().size(), 1u);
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
        {"HallScene", P::SVR_FOLLOW, follow(9), {"followToRoom 2000 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.values.dump());
        Rig rig(app);
        rig.host.scene = c.scene;
        rig.loggedIn();
        rig.receive(c.cmd, c.values);
        EXPECT_EQ(rig.bus.countPackets(c.cmd), 1) << "and it is still published";
        auto logins = rig.sent(P::CLI_REDOREV_LOGIN_ROOM);
        EXPECT_EQ(rig.sent().size(), c.roomLogin ? 2u : 1u);
        if (c.roomLogin) {
            ASSERT_EQ(logins.size(), 1u);
            EXPECT_EQ(logins[0]["tid"], 8);
            EXPECT_EQ(logins[0]["gameId"], 2000);
            EXPECT_EQ(logins[0]["uid"], 1001);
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

    // Measured on the connection: a reply 0.5 s after its request gives 3.
    Rig rig(app);
    rig.loggedIn();
    rig.advance(10.05);
    auto beats = rig.sent(P::CLI_SVR_HEART_BEAT);
    ASSERT_EQ(beats.size(), 1u);
    const Json random = beats[0]["random"];
    EXPECT_TRUE(random.size() == 1 || random.size() == 2);
    for (auto& v : random) EXPECT_TRUE(v.is_number_integer() && v >= 0) << v.dump();
    rig.advance(0.5);
    rig.receive(P::SVR_HEART_BEAT, {{"random", 1}});
    EXPECT_EQ(rig.host.signalStrength(), 3);
    EXPECT_EQ(rig.bus.countPackets(P::SVR_HEART_BEAT), 0);
}

TEST_F(GameSocket, TwoMissedHeartBeatsInARowCloseTheConnectionAndTheRetryStartsWithACleanParser) {
    Rig rig(app);
    rig.loggedIn();
    for (int beat = 1; beat <= 3; ++beat) {
        rig.advance(10);
        rig.receive(P::SVR_HEART_BEAT, {{"random", 1}});
        EXPECT_EQ(rig.host.signalStrength(), 4) << beat;
    }
    // Half a packet, then the server says nothing more.
    const auto packet = PeerCodec::buildReply(P::SVR_FOLLOW, follow(9));
    rig.client().deliver({packet.begin(), packet.begin() + 7});
    rig.advance(10);  // 40: unanswered
    EXPECT_EQ(rig.sent(P::CLI_SVR_HEART_BEAT).size(), 4u);
    rig.advance(2.1);
    EXPECT_EQ(rig.host.signalStrength(), 0);
    EXPECT_TRUE(logs.contains("heart beat timeout = 1"));
    EXPECT_TRUE(rig.socket->isConnected()) << "one miss is tolerated";
    rig.advance(10);  // 52.1: the second miss in a row closes the connection, and the close is retried
    EXPECT_TRUE(logs.contains("heart beat timeout = 2"));
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
    ASSERT_EQ(rig.net.made().size(), 2u);

    rig.client().succeed();
    rig.receive(P::SVR_FOLLOW, follow(10));
    EXPECT_EQ(rig.host.effects(), std::vector<std::string>{"followToRoom 2000 10"});
}

TEST_F(GameSocket, TheServerClosingAtAnyByteOfAPacketEndsInARetryAndThenTheWatchdog) {
    const auto packet = PeerCodec::buildReply(P::SVR_FOLLOW, follow(9));
    for (std::size_t cut = 0; cut <= packet.size(); ++cut) {
        SCOPED_TRACE("closed after byte " + std::to_string(cut));
        Rig rig(app);
        rig.loggedIn();
        if (cut > 0) rig.client().deliver({packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(cut)});
        rig.client().peerClose();
        EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), cut == packet.size() ? 1 : 0);
        ASSERT_EQ(rig.net.made().size(), 2u) << "retried";

        // The new connection starts from a clean parser, and a close of it waits for the watchdog.
        rig.client().succeed();
        rig.receive(P::SVR_FOLLOW, follow(10));
        EXPECT_EQ(rig.host.count("followToRoom 2000 10"), 1);
        rig.client().peerClose();
        EXPECT_EQ(rig.bus.count(SocketBase::EVT_CLOSED), 1);
        EXPECT_EQ(rig.net.made().size(), 2u);
        rig.advance(10.1);
        EXPECT_EQ(rig.net.made().size(), 3u);
    }
}

TEST_F(GameSocket, GarbageFromTheServerIsRetriedTwiceThenTheFailurePathGivesUpUntilTheWatchdog) {
    Rig rig(app);
    rig.loggedIn();
    rig.receive(P::SVR_FOLLOW, follow(1));
    rig.client().deliver(GARBAGE_HEADER);
    EXPECT_TRUE(logs.contains("data error"));
    ASSERT_EQ(rig.net.made().size(), 2u);
    rig.net.pollAll();  // the dropped connection's close

    // Twice more: the budget of the watchdog's connect is spent, the failure path gives up, and the
    // watchdog starts afresh at its next run.
    rig.client().succeed();
    rig.client().deliver(GARBAGE_HEADER);
    rig.net.pollAll();
    ASSERT_EQ(rig.net.made().size(), 3u);
    rig.client().succeed();
    rig.client().deliver(GARBAGE_HEADER);
    rig.net.pollAll();
    EXPECT_EQ(rig.bus.count(SocketBase::EVT_ERROR), 1);
    EXPECT_EQ(rig.host.count("report KUmengServerLoginFail"), 1);
    EXPECT_FALSE(rig.socket->isConnected());
    EXPECT_EQ(rig.net.made().size(), 3u);
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 1);
    rig.advance(10.1);
    EXPECT_EQ(rig.net.made().size(), 4u);
}

TEST_F(GameSocket, AttemptsThatDoNotConnectMoveTheAddressThroughTheBackupsInOrderAndBackToTheHall) {
    Rig rig(app);
    const std::string hall = "10.0.0.1:9000", backup1 = "10.0.0.2:9001", backup2 = "10.0.0.3:9002";
    rig.host.backups = std::vector<std::string>{backup1, backup2};
    auto address = [&] { return rig.host.c.IP.value_or("") + ":" + rig.host.c.PORT.value_or(""); };

    // The platform's client reports an attempt that never connects 15 s after it began.
    rig.socket->serverConnect();  // 0: the hall does not answer
    FakeTcpNetwork::Client* first = &rig.client();
    rig.advance(10.05);  // the watchdog drops the attempt and tries the hall again
    FakeTcpNetwork::Client* second = &rig.client();
    EXPECT_EQ(address(), hall);
    rig.advance(5);  // 15.05
    first->fail();
    EXPECT_EQ(address(), backup1);
    EXPECT_EQ(rig.host.c.ipindex, 2);
    rig.advance(5);  // 20.05: the watchdog goes to the first backup, which does not answer either
    FakeTcpNetwork::Client* third = &rig.client();
    rig.advance(5);  // 25.05
    second->fail();
    EXPECT_EQ(address(), backup2);
    rig.advance(5);  // 30.05: the watchdog goes to the second backup, which answers
    rig.client().succeed();
    rig.receive(P::SVR_LOGIN, loginReply(0));
    rig.advance(5);  // 35.05
    third->fail();
    EXPECT_EQ(address(), hall);
    EXPECT_EQ(rig.host.c.ipindex, 1);
    EXPECT_TRUE(rig.socket->isConnected()) << "the connection that is up stays where it is";

    EXPECT_EQ(logLinesAfter("connectToRoom "), (std::vector<std::string>{hall, hall, backup1, backup2}));
    EXPECT_EQ(rig.net.made(), (std::vector<std::string>{hall, hall, backup1, backup2}));
    EXPECT_EQ(rig.bus.count(SocketBase::EVT_CONNECT_FAIL), 0) << "no attempt of the watchdog ran out on its own";
}

TEST_F(GameSocket, LoggedInElsewhereClearsTheAccountAtOnceAndTipsOneSecondAfterTheLastNotice) {
    Rig rig(app);
    rig.loggedIn();
    rig.receive(P::SVR_LAND_FALL);
    EXPECT_EQ(rig.host.count("clearAccount"), 1);
    EXPECT_FALSE(rig.host.c.IP.has_value());
    rig.advance(0.5);
    rig.receive(P::SVR_LAND_FALL);
    EXPECT_EQ(rig.host.count("clearAccount"), 2);
    rig.advance(0.9);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 0);
    rig.advance(0.2);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 1);
    rig.advance(2);
    EXPECT_EQ(rig.host.count("tip LOGIN.SERVER_ERROR"), 1);
    EXPECT_TRUE(rig.socket->isConnected()) << "the connection is not closed here";
    EXPECT_EQ(rig.bus.countPackets(P::SVR_LAND_FALL), 2);

    // The server closes it: the close is retried to the last address, without a login (uid 0),
    // and the login timer ends that connection; with no address the watchdog only disconnects.
    rig.client().peerClose();
    ASSERT_EQ(rig.net.made().size(), 2u);
    rig.client().succeed();
    EXPECT_EQ(rig.host.count("error server login success but uid id == 0"), 1);
    rig.advance(4.1);
    EXPECT_EQ(rig.bus.count(SocketBase::EVT_CLOSED), 1);
    rig.advance(20);
    EXPECT_EQ(rig.net.made().size(), 2u);
    EXPECT_TRUE(rig.sent(P::CLI_LOGIN).empty()) << "the retry sent no login";
}

TEST_F(GameSocket, EveryPushMessageKindReachesItsHandler) {
    Rig rig(app);
    rig.host.c.broadcastConfig = {{"playerSay", "%s says %s"}, {"bigWin", "%s won %s chips, 100%%"}};
    rig.host.c.isFirstPay = true;
    std::vector<std::string> events;
    for (auto name : {rdv::EVENT_NAMES.EVT_UPDATE_TASK_NEW, rdv::EVENT_NAMES.EVT_NEW, rdv::EVENT_NAMES.EVT_FRIEND_NEW,
                      rdv::EVENT_NAMES.EVT_FEEDBACK_NEW}) {
        PushCenter::addListener(name, [&events, name](const Json&) { events.emplace_back(name); }, &events);
    }
    struct Case {
        int phpType;
        Json msg;  // null: no msg field
        std::vector<std::string> effects;
        std::vector<std::string> events;
    } cases[] = {
        {1, "{}", {}, {"EVT_UPDATE_TASK_NEW"}},
        {2, R"({"price":"4.99","origin":2})", {"tip MALL.BUY_SUCCESS", "requestUserInfo", "af af_purchase 4.99"}, {}},
        {2, R"({"price":12.5})", {"tip MALL.BUY_SUCCESS", "requestUserInfo", "af af_purchase 12.5"}, {}},
        {2, R"({"price":"0","origin":1})", {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {"EVT_NEW"}},
        {2, R"({"origin":"1"})", {"tip MALL.BUY_SUCCESS", "requestUserInfo"}, {}},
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
        {5, R"({"status":601.5})", {"tip MALL.PURCHASE_FAILED_MSG"}, {}},
        {5, "not json", {}, {}},
        {6, "{}", {}, {"EVT_FEEDBACK_NEW"}},
        {7, R"({"ext":{"uid":77,"name":"Ann"},"playerSay":["hi","all"]})", {"speaker Ann:|hi says all|77"}, {}},
        {7, R"({"bigWin":["Bob",500],"other":["x"]})", {"speaker BROADCAST.SYSTEM_NOTICE:|Bob won 500 chips, 100%|0"}, {}},
        // A line with fewer items than places shows the place left over as it is.
        {7, R"({"playerSay":["only one"]})", {"speaker :|only one says %s|0"}, {}},
        {7, "not json", {}, {}},
        {8, "{}", {}, {}},
        {99, "{}", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phpType) + " " + c.msg.dump());
        rig.host.calls.clear();
        events.clear();
        Json values = {{"phpType", c.phpType}};
        if (!c.msg.is_null()) values["msg"] = c.msg;
        rig.handle(P::SVR_PHP_MESSAGE, values);
        EXPECT_EQ(rig.host.effects(), c.effects);
        EXPECT_EQ(events, c.events);
    }
    PushCenter::removeListenersByTag(&events);
    EXPECT_FALSE(rig.host.c.isFirstPay);
    EXPECT_TRUE(rig.host.c.isnew);
    EXPECT_EQ(rig.host.c.acceptMoney, 1);
    EXPECT_EQ(rig.host.c.faqPoint, 1);

    // Over the connection a push message is handled and then published like any other.
    rig.loggedIn();
    rig.host.calls.clear();
    rig.receive(P::SVR_PHP_MESSAGE, {{"phpType", 5}, {"msg", R"({"status":505})"}});
    EXPECT_EQ(rig.host.effects(), std::vector<std::string>{"tip MALL.MONTH_LIMIT"});
    EXPECT_EQ(rig.bus.countPackets(P::SVR_PHP_MESSAGE), 1);
}

TEST_F(GameSocket, PacketsHeldDuringAPauseArePublishedInOrderAtResumeAlsoWhenTheFirstListenerThrows) {
    Rig rig(app);
    rig.loggedIn();
    rig.bus.onPacket = [](const Json& p) {
        if (p.value("tid", 0) == 1) throw std::runtime_error("first listener broke");
    };
    rig.socket->pause();
    for (int tid = 1; tid <= 3; ++tid) rig.receive(P::SVR_FOLLOW, follow(tid));
    // Handled on arrival, published only at resume.
    EXPECT_EQ(rig.host.effects(),
              (std::vector<std::string>{"followToRoom 2000 1", "followToRoom 2000 2", "followToRoom 2000 3"}));
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 0);

    rig.socket->resume();
    std::vector<int> tids;
    for (auto& p : rig.bus.packetValues)
        if (p["cmd"] == P::SVR_FOLLOW) tids.push_back(p["tid"].get<int>());
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(logs.contains("GameSocket dispatching cmd:112 error first listener broke"));

    rig.receive(P::SVR_FOLLOW, follow(4));
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 4);
}

TEST_F(GameSocket, NothingIsSentWhileDisconnectedAndATeardownInsideACallbackIsSafe) {
    Rig rig(app);
    auto exitRoom = [&] { return rig.socket->createPacketBuilder(P::CLI_EXIT_ROOM).setParameter("uid", 1).build(); };
    rig.socket->send(exitRoom());
    EXPECT_TRUE(logs.contains("sending packet when socket is not connected"));
    rig.socket->serverConnect();
    rig.socket->send(exitRoom());  // still connecting
    rig.client().succeed();
    rig.socket->send(exitRoom());
    auto sent = rig.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["cmd"], P::CLI_LOGIN) << "the login is the first packet";
    EXPECT_EQ(sent[1]["cmd"], P::CLI_EXIT_ROOM);

    // A listener disconnects in the middle of a chunk of two packets: both still arrive.
    rig.bus.onPacket = [&](const Json&) { rig.socket->disconnect(); };
    auto two = PeerCodec::buildReply(P::SVR_FOLLOW, follow(1));
    auto second = PeerCodec::buildReply(P::SVR_FOLLOW, follow(2));
    two.insert(two.end(), second.begin(), second.end());
    rig.client().deliver(two);
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 2);
    EXPECT_FALSE(rig.socket->isConnected());
    rig.net.pollAll();
    EXPECT_TRUE(rig.net.live().empty());

    // A listener destroys the connection object itself while its packet is being published: its
    // clients, watchdog and timers go with it.
    rig.bus.onPacket = nullptr;
    rig.loggedIn();
    rig.bus.onPacket = [&](const Json&) { rig.socket.reset(); };
    rig.client().deliver(two);
    EXPECT_EQ(rig.socket, nullptr);
    EXPECT_TRUE(rig.net.live().empty());
    const auto made = rig.net.made().size();
    rig.advance(30);
    EXPECT_EQ(rig.net.made().size(), made);
}
