// The game connection over real sockets against the local peer's game server. The rules are tested
// on clients without sockets (GameSocketTest); these cases show that they hold on the platform's
// transport too. The peer runs on its own thread; engine time moves only when a case advances the
// manual clock, and the waits only let bytes cross the loopback interface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "support/BootedApp.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "support/SocketBusLog.h"
#include "testpeer/GameServer.h"
#include "testpeer/PeerCodec.h"
#include "RecordingHost.h"

using rdv::Json;
using rdv::SocketBase;
using testpeer::GameServer;
using testpeer::PeerCodec;
using testsupport::HeadlessApp;
using testsupport::loginReply;
using testsupport::RecordingHost;
using testsupport::runFramesUntil;
using testsupport::SocketBusLog;
using P = rdv::SocketProtocol;

namespace {

// One connection object against its own peer.
struct Rig {
    HeadlessApp& app;
    RecordingHost host;
    GameServer server;
    SocketBusLog bus;
    // Declared last, so it is destroyed first: the connection goes while the host it was built on,
    // the peer and the bus log still exist.
    std::unique_ptr<rdv::GameSocket> socket;

    explicit Rig(HeadlessApp& a) : app(a) {
        // The peer is already constructed when this body runs, so its port is known and can be
        // written into the host before the connection is created.
        host.c.IP = "127.0.0.1";
        host.c.PORT = std::to_string(server.port());
        socket = std::make_unique<rdv::GameSocket>(host);
    }

    bool until(const std::function<bool()>& done) { return runFramesUntil(app, done); }
    // Connects and waits for the login reply to be handled.
    bool logIn() {
        // The handler stays registered after this call, so a later reconnect to the same peer gets
        // its login answered too.
        server.onRequest(P::CLI_LOGIN, [](GameServer& s, const Json&) { s.send(P::SVR_LOGIN, loginReply(0)); });
        // Taken before connecting, so the wait below needs a new login reply and an earlier one in
        // the log cannot satisfy it.
        const int before = bus.countPackets(P::SVR_LOGIN);
        socket->serverConnect();
        return until([&] { return bus.countPackets(P::SVR_LOGIN) > before; });
    }
};

}  // namespace

struct GameSocketLoopback : ::testing::Test {
    // A case that boots the whole app drops this one first: the booted app brings its own.
    std::unique_ptr<HeadlessApp> headless = std::make_unique<HeadlessApp>();
    // Refers to the object that headless owns: once a case has reset headless, app dangles and
    // must not be used.
    HeadlessApp& app = *headless;
    testsupport::LogCapture logs;
    GameSocketLoopback() { rdv::settings::DEBUG = rdv::Logger::LEVEL_WARN; }
};

TEST_F(GameSocketLoopback, LogsInKeepsTheHeartBeatAndHandlesWhatTheServerSends) {
    Rig rig(app);
    // Registered before the login so that the first heart beat already finds an answer.
    rig.server.onRequest(P::CLI_SVR_HEART_BEAT,
                         [](GameServer& s, const Json&) { s.send(P::SVR_HEART_BEAT, {{"random", 1}}); });
    ASSERT_TRUE(rig.logIn());
    auto logins = rig.server.received();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], (Json{{"uid", 1001}, {"token", "srv-token"}, {"version", rig.host.c.version},
                               {"channel", rig.host.c.SERVER_CHANNEL}, {"deviceId", 2}, {"cmd", P::CLI_LOGIN}}));

    // Just past the ten-second beat. The clock then stands still while the reply crosses, so the
    // measured delay is at most 0.05 s, under the 0.4 s where strength drops from 4 to 3.
    app.advance(10.05);
    ASSERT_TRUE(rig.until([&] { return logs.contains("heart beat received"); }));
    EXPECT_EQ(rig.host.signalStrength(), 4);

    // Two packets split across writes arrive whole and in order.
    auto bytes = PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 9}});
    auto second = PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 10}});
    bytes.insert(bytes.end(), second.begin(), second.end());
    // The size is read after the append, so the last number is the joined length less two and
    // concerns the tail of the second packet, not the first.
    rig.server.sendSplit(bytes, {3, 12, bytes.size() - 2});
    ASSERT_TRUE(rig.until([&] { return rig.bus.countPackets(P::SVR_FOLLOW) == 2; }));
    EXPECT_EQ(rig.host.effects(), (std::vector<std::string>{"followToRoom 2000 9", "followToRoom 2000 10"}));
}

TEST_F(GameSocketLoopback, TheServerClosingInTheMiddleOfAPacketEndsInARetryThatLogsInAgain) {
    Rig rig(app);
    ASSERT_TRUE(rig.logIn());
    auto packet = PeerCodec::buildReply(P::SVR_FOLLOW, {{"uid", 4}, {"gameId", 2000}, {"tid", 9}});
    // Only 14 bytes leave before the close, so the client is left holding a packet that never
    // completes.
    rig.server.sendBytes({packet.begin(), packet.begin() + 14});
    rig.server.closeConnection();
    // The first login reply came from logIn, the second can only follow a reconnect. The clock is
    // not advanced, so the retry comes from the close itself and not from the ten-second watchdog.
    ASSERT_TRUE(rig.until([&] { return rig.bus.countPackets(P::SVR_LOGIN) == 2; }));
    EXPECT_EQ(rig.server.connectionCount(), 2);
    EXPECT_EQ(rig.bus.countPackets(P::SVR_FOLLOW), 0);
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
}

TEST_F(GameSocketLoopback, TheRegistrysConnectionLogsInFromThePlayerRecordAndLogsIntoTheTableByItsRow) {
    headless.reset();
    testsupport::BootedApp booted;
    GameServer server;
    // This reply names game 2000 and table 55. It leads to a table login only while the room scene
    // is showing; in the hall it would lead to entering a room instead.
    server.onRequest(P::CLI_LOGIN, [](GameServer& s, const Json&) { s.send(P::SVR_LOGIN, loginReply(1, 2000, 0, 55)); });
    auto& player = *rdv::qz().PlayerManager;
    // Uid, token and address must be in place before serverConnect: with a uid of 0 no login is
    // sent, and without an address no connection is attempted.
    player.setUid(1001);
    player.setServerToken("srv-token");
    auto& constants = *rdv::qz().Const;
    constants.IP = "127.0.0.1";
    constants.PORT = std::to_string(server.port());
    rdv::poker().enterScene("app.module.redorevroom.RedorevRoomScene");
    booted.headless().runFrames(1);
    // Stops the case here if the scene did not change, since the table login below depends on it.
    ASSERT_EQ(rdv::app().name, "RedorevRoomScene");

    rdv::GameSocket& socket = *rdv::qz().socket.GameSocket;
    socket.serverConnect();
    // Waits for at least two requests, the login and the table login; the exact count checked
    // afterwards also catches a surplus one.
    ASSERT_TRUE(runFramesUntil(booted.headless(), [&] { return server.received().size() >= 2; }));
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (Json{{"uid", 1001}, {"token", "srv-token"}, {"version", constants.version},
                                 {"channel", constants.SERVER_CHANNEL}, {"deviceId", 2}, {"cmd", P::CLI_LOGIN}}));
    EXPECT_EQ(received[1]["cmd"], P::CLI_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(received[1]["uid"], 1001);
    EXPECT_EQ(received[1]["gameId"], 2000);
    EXPECT_EQ(received[1]["tid"], 55);
    // The user info travels as JSON text inside the packet, so it is decoded before its shape is
    // checked.
    EXPECT_TRUE(rdv::json::decode(received[1]["userinfo"]).is_object()) << received[1].dump();
    EXPECT_TRUE(player.getIsRoomConnect());
    EXPECT_TRUE(socket.isConnected());
    auto strength = rdv::poker().DataProxy->getData(rdv::DATA_KEYS.SIGNAL_STRENGTH);
    ASSERT_TRUE(strength);
    // No heart beat has run, as the clock never moved: full strength is set when the connection
    // comes up.
    EXPECT_EQ(strength.value(), 4);
}
