// The connection layer driven report by report through clients without sockets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/SocketBase.h"
#include "core/utils/PushCenter.h"
#include "support/FakeTcpNetwork.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/SocketBusLog.h"
#include "testpeer/PeerCodec.h"

using rdv::Json;
using rdv::Logger;
using rdv::PushCenter;
using rdv::ServerAddressBook;
using rdv::SocketProtocol;
using rdv::SocketService;
using testsupport::FakeTcpNetwork;
using testsupport::HeadlessApp;
using testsupport::LogCapture;
using testsupport::SocketBusLog;
using testpeer::PeerCodec;

namespace {

// Records the hooks in order with the connected flag as each one saw it.
class TestSocket : public rdv::SocketBase {
public:
    // Clients come from the fake network's factory, so a connection goes up, fails or receives
    // bytes only when a case says so.
    explicit TestSocket(FakeTcpNetwork& net)
        : rdv::SocketBase("GameSocket", rdv::SOCKET_PROTOCOL, net.factory<SocketService::ClientFactory>()) {}

    std::vector<std::string> hooks;
    std::vector<Json> processed;
    std::vector<double> heartBeatDelays;
    std::vector<int> heartBeatTimeouts;
    bool sendHeartBeats = true;
    std::function<void(const Json&)> onProcess;

    using rdv::SocketBase::getSocketService;
    using rdv::SocketBase::rotateServerAddress;

protected:
    void onAfterConnected() override { hooks.push_back(std::string("onAfterConnected:") + (isConnected() ? "up" : "down")); }
    std::optional<engine::ByteBuffer> buildHeartBeatPack() override {
        if (!sendHeartBeats) return std::nullopt;
        return createPacketBuilder(SocketProtocol::CLI_SVR_HEART_BEAT)
            .setParameter("random", Json::array({{{"value", 7}}}))
            .build();
    }
    void onHeartBeatReceived(double delay) override { heartBeatDelays.push_back(delay); }
    void onHeartBeatTimeout(int count) override { heartBeatTimeouts.push_back(count); }
    // Everything is recorded before the function is called, and no member is touched after it,
    // since this object may no longer exist by then.
    void onProcessPacket(const Json& packet) override {
        processed.push_back(packet);
        hooks.push_back("process:" + std::to_string(packet["cmd"].get<int>()));
        // A copy: the function may destroy this socket, and itself with it.
        if (auto fn = onProcess) fn(packet);
    }
    void onAfterConnectFailure() override { hooks.push_back("onAfterConnectFailure"); }
    void onAfterDataError() override { hooks.push_back("onAfterDataError"); }
};

// An address book held in memory. ipindex 1 stands for the hall address and 2 for the first
// backup; IP and PORT stay unset until a rotation stores an address, which address() shows as
// "-:-". An empty hall means that there is no hall address.
struct Book : ServerAddressBook {
    int ipindex = 1;
    std::optional<std::string> IP, PORT;
    std::string hall;
    std::optional<std::vector<std::string>> backups;

    int getIpIndex() const override { return ipindex; }
    void setIpIndex(int index) override { ipindex = index; }
    void setAddress(const std::string& ip, const std::string& port) override {
        IP = ip;
        PORT = port;
    }
    std::string getHallIP() const override { return hall; }
    std::optional<std::vector<std::string>> getBackupIp() const override { return backups; }
    std::string address() const { return IP.value_or("-") + ":" + PORT.value_or("-"); }
};

// All these packets carry the same command, so the cases tell them apart by tid.
std::vector<std::uint8_t> follow(int tid) {
    return PeerCodec::buildReply(SocketProtocol::SVR_FOLLOW, {{"uid", 1}, {"gameId", 2000}, {"tid", tid}});
}

// Answers with the same 7 that TestSocket puts into its heartbeat request.
std::vector<std::uint8_t> heartBeatReply() {
    return PeerCodec::buildReply(SocketProtocol::SVR_HEART_BEAT, {{"random", 7}});
}

// Makes one chunk out of several packets, as a stream may hand them over in a single read.
std::vector<std::uint8_t> join(std::vector<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Long enough for the parser to reject it at once; it does not wait for further bytes.
const std::vector<std::uint8_t> GARBAGE_HEADER = {0, 0, 0, 11, 'X', 'Y', 0, 0, 1, 1, 0};

}  // namespace

// Named after the class under test, so that the cases read SocketBase.*.
struct SocketBase : ::testing::Test {
    // The order of these members is their lifetime: the socket is built from net's factory and
    // holds on to its clients, so net must come before it and be destroyed after it.
    HeadlessApp app;
    FakeTcpNetwork net;
    LogCapture logs;
    std::unique_ptr<TestSocket> socket = std::make_unique<TestSocket>(net);
    SocketBusLog bus;

    // Several cases search the captured log for warnings, so the level is fixed here and not left
    // to whatever an earlier case set.
    SocketBase() { rdv::settings::DEBUG = Logger::LEVEL_WARN; }
    // Names the client made last, so after a retry or a new connect the same call means another
    // connection. Keep a pointer first if the old one is still needed, and call it only after a
    // connect.
    FakeTcpNetwork::Client& client() { return *net.last(); }
    // connect alone leaves the socket down; it is the client's report of success that brings it
    // up.
    void up() {
        socket->connect("10.0.0.1", "9000");
        client().succeed();
    }
};

TEST_F(SocketBase, ConnectedIsPublishedBeforeTheFlagsChangeAndTheHookRunsAfter) {
    // Unset means that the listener never ran. Comparing with false below thus proves both that it
    // was called and that the socket still counted as down at that moment.
    std::optional<bool> seenByListener;
    PushCenter::addListener(
        rdv::SocketBase::EVT_CONNECTED, [&](const Json&) { seenByListener = socket->isConnected(); }, &seenByListener);
    socket->connect("10.0.0.1", "9000");
    EXPECT_EQ(net.made(), std::vector<std::string>{"10.0.0.1:9000"});
    EXPECT_FALSE(socket->isConnected());
    client().succeed();
    // The tag is the address of a local that the listener also writes to, so the listener has to
    // go before the case ends.
    PushCenter::removeListenersByTag(&seenByListener);

    EXPECT_EQ(seenByListener, false);
    EXPECT_TRUE(socket->isConnected());
    EXPECT_EQ(socket->hooks, std::vector<std::string>{"onAfterConnected:up"});
    EXPECT_EQ(bus.events, std::vector<std::string>{"SocketBase.EVT_CONNECTED"});
}

TEST_F(SocketBase, ThreeFailedAttemptsRotateTheAddressThriceButRetryTheConnectAddress) {
    Book book;
    book.hall = "h:1";
    book.backups = std::vector<std::string>{"b1:2", "b2:3"};
    socket->setServerAddressBook(&book);

    socket->connect("10.0.0.1", "9000");
    // A failure moves the address book on and, while retries are left, starts the next attempt at
    // once, which client() then names. Three failures give b1:2, b2:3 and, past the end of the
    // list, h:1 with index 1; only the last one runs the hook and publishes the event.
    client().fail();
    EXPECT_EQ(book.address(), "b1:2");
    client().fail();
    EXPECT_EQ(book.address(), "b2:3");
    EXPECT_TRUE(socket->hooks.empty());
    client().fail();
    EXPECT_EQ(book.address(), "h:1");
    EXPECT_EQ(book.ipindex, 1);

    // Every attempt went to the address given to connect; the rotation is for the next connect.
    EXPECT_EQ(net.made(), std::vector<std::string>(3, "10.0.0.1:9000"));
    EXPECT_EQ(socket->hooks, std::vector<std::string>{"onAfterConnectFailure"});
    EXPECT_EQ(bus.events, std::vector<std::string>{"SocketBase.EVT_CONNECT_FAIL"});
    EXPECT_TRUE(net.live().empty());  // nothing under way any more
}

TEST_F(SocketBase, RotationWalksTheBackupsInOrderAndBackToTheHallAddress) {
    // A row lists the state after each rotation. An index n above 1 means entry n - 2 of the
    // backups: with a:2 and b:3, index 2 gives a:2, index 3 gives b:3, and the next step leaves
    // the list and returns to the hall address with index 1. A malformed entry uses up its step
    // without changing the address. Without a hall address there is nothing to return to, so the
    // index is not set back.
    struct Case {
        const char* what;
        std::string hall;
        std::optional<std::vector<std::string>> backups;
        std::vector<std::string> addresses;  // after each step, from ipindex 1 and IP, PORT unset
        std::vector<int> indexes;
    } cases[] = {
        {"two backups", "h:1", std::vector<std::string>{"a:2", "b:3"},
         {"a:2", "b:3", "h:1", "a:2", "b:3"}, {2, 3, 1, 2, 3}},
        {"no backup list", "h:1", std::nullopt, {"h:1", "h:1"}, {1, 1}},
        {"empty backup list", "h:1", std::vector<std::string>{}, {"h:1"}, {1}},
        {"an entry without one colon leaves the address, the index moves", "h:1",
         std::vector<std::string>{"nocolon", "x:y:z", "c:4"}, {"-:-", "-:-", "c:4", "h:1"}, {2, 3, 4, 1}},
        {"no hall address: the index runs on", "", std::nullopt, {"-:-", "-:-"}, {2, 3}},
    };
    for (const Case& c : cases) {
        // A fresh book for each row, so the index starts at 1 and the address unset; the socket
        // itself is shared by all rows.
        Book book;
        book.hall = c.hall;
        book.backups = c.backups;
        socket->setServerAddressBook(&book);
        for (std::size_t i = 0; i < c.addresses.size(); ++i) {
            socket->rotateServerAddress();
            EXPECT_EQ(book.address(), c.addresses[i]) << c.what << ", step " << i + 1;
            EXPECT_EQ(book.ipindex, c.indexes[i]) << c.what << ", step " << i + 1;
        }
    }
    socket->setServerAddressBook(nullptr);
}

TEST_F(SocketBase, CloseWhileUpRetriesOnceAndARetriedConnectionIsNotRetriedWhenItCloses) {
    up();
    // This connection came from connect itself, so its loss starts a new attempt and no EVT_CLOSED
    // is published. The one that follows came from a retry, so its loss is final and does publish
    // the event.
    client().peerClose();
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
    ASSERT_EQ(net.made().size(), 2u);
    EXPECT_EQ(net.made()[1], "10.0.0.1:9000");
    EXPECT_FALSE(socket->isConnected());

    client().succeed();  // up after retry
    EXPECT_TRUE(socket->isConnected());
    client().peerClose();
    EXPECT_TRUE(logs.contains("closed and do not reconnect"));
    EXPECT_EQ(net.made().size(), 2u);
    EXPECT_EQ(bus.events, (std::vector<std::string>{"SocketBase.EVT_CONNECTED", "SocketBase.EVT_CONNECTED",
                                                    "SocketBase.EVT_CLOSED"}));
}

TEST_F(SocketBase, ClosesSpendTheSameBudgetAsFailures) {
    up();
    // The close and the failures draw on one budget of two retries: the close makes client 2, the
    // first failure client 3, and the second failure finds nothing left. That gives three
    // connections and a single EVT_CONNECT_FAIL.
    client().peerClose();  // retry 1
    client().fail();       // retry 2
    client().fail();       // spent
    EXPECT_EQ(net.made().size(), 3u);
    EXPECT_EQ(socket->hooks.back(), "onAfterConnectFailure");
    EXPECT_EQ(bus.count(rdv::SocketBase::EVT_CONNECT_FAIL), 1);

    // Only connect renews the budget; with the retry flag it never runs out.
    socket->connect("10.0.0.1", "9000", true);
    for (int i = 0; i < 6; ++i) client().fail();
    EXPECT_EQ(net.made().size(), 10u);
    EXPECT_EQ(bus.count(rdv::SocketBase::EVT_CONNECT_FAIL), 1);
}

TEST_F(SocketBase, ConnectWhileUpCountsTheOldConnectionsCloseAsACloseOfTheNewOne) {
    up();
    FakeTcpNetwork::Client* old = &client();
    // Closes the old connection locally, but its report stays pending until the network is polled.
    socket->connect("10.0.0.2", "9001");
    EXPECT_EQ(old->localCloses, 1);
    net.pollAll();  // the old connection's "closed" arrives while the new one is wanted
    EXPECT_TRUE(logs.contains("closed and reconnecting"));
    EXPECT_EQ(net.made(), (std::vector<std::string>{"10.0.0.1:9000", "10.0.0.2:9001", "10.0.0.2:9001"}));
    client().succeed();
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(SocketBase, LateReportsOfADroppedAttemptLeaveTheNewAttemptAlone) {
    Book book;
    book.hall = "h:1";
    book.backups = std::vector<std::string>{"b1:2"};
    socket->setServerAddressBook(&book);

    socket->connect("10.0.0.1", "9000");
    // The pointer is kept because client() will name the second attempt after the next connect.
    FakeTcpNetwork::Client* first = &client();
    socket->connect("10.0.0.1", "9000");  // the first attempt cannot be closed: it runs on
    FakeTcpNetwork::Client* second = &client();
    ASSERT_NE(first, second);

    first->fail();
    EXPECT_EQ(book.address(), "b1:2") << "a dropped attempt that failed still moves the address on";
    EXPECT_EQ(net.made().size(), 2u) << "and starts no retry";
    EXPECT_TRUE(second->isConnecting());
    EXPECT_TRUE(bus.events.empty());

    socket->connect("10.0.0.1", "9000");
    FakeTcpNetwork::Client* third = &client();
    // A dropped attempt may also succeed. It is then open at the transport with nobody using it,
    // so it has to be closed, and neither the flags nor the bus may notice.
    second->succeed();  // late: closed at once, reported to nobody
    EXPECT_FALSE(socket->isConnected());
    EXPECT_EQ(second->localCloses, 1);
    // Brings in the report of that local close. If it were passed on, it would show as an event or
    // as a fourth connection.
    net.pollAll();
    EXPECT_TRUE(bus.events.empty());
    EXPECT_EQ(net.made().size(), 3u);
    EXPECT_EQ(std::count(net.live().begin(), net.live().end(), second), 0) << "the late connection is gone";

    third->succeed();
    EXPECT_TRUE(socket->isConnected());
    EXPECT_EQ(bus.events, std::vector<std::string>{"SocketBase.EVT_CONNECTED"});
    // Only the failure of the first attempt has moved the address; the late success of the second
    // and the success of the third leave it alone.
    EXPECT_EQ(book.address(), "b1:2");
    // The book is a local and ends before the fixture's socket does, so the socket has to let go
    // of its pointer.
    socket->setServerAddressBook(nullptr);
}

TEST_F(SocketBase, StreamErrorDropsTheConnectionAndRetriesWithoutRotation) {
    Book book;
    book.hall = "h:1";
    book.backups = std::vector<std::string>{"b1:2"};
    socket->setServerAddressBook(&book);
    up();
    FakeTcpNetwork::Client* broken = &client();
    // A complete packet, then a header without the magic: neither is published.
    broken->deliver(join({follow(5), GARBAGE_HEADER}));
    EXPECT_TRUE(bus.packets.empty());
    EXPECT_TRUE(logs.contains("data error"));
    EXPECT_EQ(broken->localCloses, 1);
    EXPECT_EQ(net.made().size(), 2u);
    // Still unset: a data error, unlike a failed attempt, does not move the address on.
    EXPECT_EQ(book.address(), "-:-");

    net.pollAll();  // the dropped connection's "closed": nothing wanted any more
    EXPECT_EQ(bus.events.back(), "SocketBase.EVT_CLOSED");

    // The retry's connection parses afresh; two more errors spend the budget.
    client().succeed();
    client().deliver(follow(6));
    EXPECT_EQ(bus.packets, std::vector<int>{SocketProtocol::SVR_FOLLOW});
    // The first error used retry 1 and this one uses retry 2. The error on the third connection
    // finds the budget spent, so onAfterDataError runs and EVT_ERROR is published.
    client().deliver(GARBAGE_HEADER);
    client().succeed();
    client().deliver(GARBAGE_HEADER);
    EXPECT_EQ(socket->hooks.back(), "onAfterDataError");
    EXPECT_EQ(bus.events.back(), "SocketBase.EVT_ERROR");
    socket->setServerAddressBook(nullptr);
}

TEST_F(SocketBase, NothingIsSentWhileDisconnected) {
    auto packet = [&] { return socket->createPacketBuilder(SocketProtocol::CLI_EXIT_ROOM).setParameter("uid", 1).build(); };
    socket->send(packet());
    EXPECT_TRUE(logs.contains("sending packet when socket is not connected"));
    // From here the socket is connecting but not yet up, and a packet sent in this state is
    // dropped as well; it is not kept for later, as the single packet counted after the success
    // shows.
    socket->connect("10.0.0.1", "9000");
    socket->send(packet());
    EXPECT_TRUE(client().sent.empty());
    client().succeed();
    socket->send(packet());
    EXPECT_EQ(client().sent.size(), 1u);

    // Closed through the transport alone: still flagged until the report, but nothing goes out.
    socket->getSocketService().disconnect();
    FakeTcpNetwork::Client* closing = &client();
    EXPECT_TRUE(socket->isConnected());
    socket->send(packet());
    // Still only the packet sent while up: the transport's own state stops this one although
    // isConnected says true.
    EXPECT_EQ(closing->sent.size(), 1u);
    net.pollAll();
    EXPECT_FALSE(socket->isConnected());
}

TEST_F(SocketBase, HeartBeatRepliesInTimeAreMeasuredAndLateOnesChangeNothing) {
    up();
    // An interval of 10 seconds and a time-out of 2: requests go out at 10, 20, 30 and so on, and
    // each counts as missed when no reply has come about 2 seconds later.
    socket->scheduleHeartBeat(SocketProtocol::CLI_SVR_HEART_BEAT, 10, 2);
    app.advance(9.8);
    EXPECT_TRUE(client().sent.empty());
    app.advance(0.3);  // 10.1: the first request went out at 10
    ASSERT_EQ(client().sent.size(), 1u);
    app.advance(0.5);
    client().deliver(heartBeatReply());
    ASSERT_EQ(socket->heartBeatDelays.size(), 1u);
    // The request left at about 10 and the reply came at about 10.6. The bounds allow for the
    // length of the frames in between.
    EXPECT_GE(socket->heartBeatDelays[0], 0.5);
    EXPECT_LE(socket->heartBeatDelays[0], 0.62);
    EXPECT_TRUE(bus.packets.empty()) << "heartbeat replies are never published";
    EXPECT_TRUE(logs.contains("heart beat received delaySeconds"));

    app.advance(12);  // 22.6: the request of 20 went unanswered
    EXPECT_EQ(socket->heartBeatTimeouts, std::vector<int>{1});
    EXPECT_TRUE(logs.contains("heart beat timeout = 1"));
    // The request of 20 expired at about 22, so this reply is too late: no delay is recorded and
    // the miss is not taken back. The request of 30 then expires as miss number 2.
    client().deliver(heartBeatReply());  // after its time-out
    EXPECT_EQ(socket->heartBeatDelays.size(), 1u);
    app.advance(10);  // 32.6
    EXPECT_EQ(socket->heartBeatTimeouts, (std::vector<int>{1, 2})) << "the late reply left the miss counted";

    // The requests of 40 and 50 are each answered after about 0.6 seconds. That makes three
    // measured delays and sets the count of misses back, so the unanswered request of 60 counts as
    // 1 again.
    app.advance(8);  // 40.6: answered
    client().deliver(heartBeatReply());
    app.advance(10);  // 50.6: answered
    client().deliver(heartBeatReply());
    EXPECT_EQ(socket->heartBeatDelays.size(), 3u);
    app.advance(12);  // 62.6: missed
    EXPECT_EQ(socket->heartBeatTimeouts, (std::vector<int>{1, 2, 1})) << "a reply in time reset the count";

    // A close stops the heartbeat.
    client().peerClose();
    app.advance(30);
    EXPECT_EQ(socket->heartBeatTimeouts.size(), 3u);
}

TEST_F(SocketBase, PacketsOfOneChunkAreHandledOneAfterTheOtherAndAListenerErrorLosesOnlyItsPacket) {
    up();
    // Writes into the same list as the subclass's hook, so the order between handling and
    // publishing can be read off. The entry is made before the throw, so the packet that fails is
    // listed too.
    bus.onPacket = [&](const Json& p) {
        socket->hooks.push_back("published:" + std::to_string(p["cmd"].get<int>()) + ":" +
                                std::to_string(p["tid"].get<int>()));
        if (p["tid"] == 1) throw std::runtime_error("listener broke");
    };
    client().deliver(join({follow(1), follow(2)}));
    // Hides the helper function of the same name from here on, so the packets have to be built
    // above this line.
    const std::string follow = std::to_string(SocketProtocol::SVR_FOLLOW);
    EXPECT_EQ(socket->hooks, (std::vector<std::string>{"onAfterConnected:up", "process:" + follow,
                                                      "published:" + follow + ":1", "process:" + follow,
                                                      "published:" + follow + ":2"}));
    EXPECT_TRUE(logs.contains("GameSocket dispatching cmd:112 error listener broke"));
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(SocketBase, HeldPacketsArePublishedInOrderAtResumeAndThoseOfAnOldConnectionNever) {
    up();
    std::vector<int> tids;
    bus.onPacket = [&](const Json& p) {
        tids.push_back(p["tid"].get<int>());
        if (p["tid"] == 1) throw std::runtime_error("listener broke");
    };
    // A pause holds back only the publishing on the bus; onProcessPacket still runs as each packet
    // comes in.
    socket->pause();
    client().deliver(follow(1));
    client().deliver(join({follow(2), follow(3)}));
    EXPECT_EQ(socket->processed.size(), 3u) << "the subclass sees each packet on arrival";
    EXPECT_TRUE(tids.empty());
    EXPECT_TRUE(logs.contains("paused, holding cmd:112"));

    // The listener throws on the first held packet. The loop over the backlog has to go on, so 2
    // and 3 still follow.
    socket->resume();
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(logs.contains("dispatching cmd:112 error listener broke"));
    client().deliver(follow(4));
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3, 4}));

    // The pause outlives closes and new connections, but what the old connection sent while
    // paused goes with it; a listener that pauses again keeps the rest.
    socket->pause();
    client().deliver(join({follow(5), follow(6)}));
    // The close discards the held packets 5 and 6 and also starts the retry whose client succeeds
    // below.
    client().peerClose();
    EXPECT_TRUE(socket->heldPackets().empty());
    EXPECT_TRUE(logs.contains("dropping 2 held packets of the old connection"));
    client().succeed();
    EXPECT_TRUE(socket->isPaused());
    client().deliver(join({follow(7), follow(8)}));
    bus.onPacket = [&](const Json& p) {
        tids.push_back(p["tid"].get<int>());
        // Pauses again while resume is working through the backlog: 7 is already out, 8 stays held
        // until the next resume.
        if (p["tid"] == 7) socket->pause();
    };
    socket->resume();
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3, 4, 7}));
    socket->resume();
    EXPECT_EQ(tids, (std::vector<int>{1, 2, 3, 4, 7, 8}));
}

TEST_F(SocketBase, NothingBreaksWhenTheConnectionIsTornDownInsideACallback) {
    // Disconnected by a listener in the middle of a chunk: the chunk's other packets still arrive.
    up();
    bus.onPacket = [&](const Json&) { socket->disconnect(); };
    client().deliver(join({follow(1), follow(2)}));
    EXPECT_EQ(bus.packets.size(), 2u);
    EXPECT_FALSE(socket->isConnected());
    // Delivers the pending report of the close. Left in the queue, it could be taken for a loss of
    // the connection that up() makes next.
    net.pollAll();
    EXPECT_EQ(bus.events.back(), "SocketBase.EVT_CLOSED");

    // Destroyed by a listener of the first packet of a chunk: the rest of the chunk is dropped.
    up();
    // Destroys the socket from within its own delivery, so the code this listener returns to runs
    // with the object gone and may not touch its members.
    bus.onPacket = [&](const Json&) { socket.reset(); };
    client().deliver(join({follow(3), follow(4)}));
    EXPECT_EQ(socket, nullptr);
    net.pollAll();

    // Destroyed while the connection comes up, and from the subclass's own hook.
    socket = std::make_unique<TestSocket>(net);
    // EVT_CONNECTED is published before the flags change and the hook runs, so the socket dies
    // here with that part of its work still ahead. The tag is net's address, as the socket's own
    // would not outlive the call.
    PushCenter::addListener(rdv::SocketBase::EVT_CONNECTED, [&](const Json&) { socket.reset(); }, &net);
    socket->connect("10.0.0.1", "9000");
    client().succeed();
    PushCenter::removeListenersByTag(&net);
    EXPECT_EQ(socket, nullptr);

    socket = std::make_unique<TestSocket>(net);
    // With the earlier listener out of the way, only onProcess can destroy the socket in this last
    // round.
    bus.onPacket = nullptr;
    up();
    // The subclass sees a packet before the bus does, so here the socket is gone before anything
    // has been published.
    socket->onProcess = [&](const Json&) { socket.reset(); };
    client().deliver(follow(5));
    EXPECT_EQ(socket, nullptr);
    // Polls what is still pending from the destroyed socket's connection; such a report must not
    // reach the dead object.
    net.pollAll();
}
