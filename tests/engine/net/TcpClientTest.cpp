/*
 * Runs a TcpClient against real loopback sockets while a headless app supplies the frames in which
 * the client polls. connect() reports Connecting before it returns; the later outcomes, the data
 * and the close reach the handler while frames run. Two clocks are in play: engine time, moved by
 * hand, governs the retry pause and the connect timeout, while wall time covers what the operating
 * system does with the sockets. Tests that wait on the network therefore loop over frames with a
 * wall-clock limit, and the timeout tests jump engine time ahead.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/TcpClient.h"
#include "support/HeadlessApp.h"
#include "support/NetworkWait.h"
#include "support/LoopbackListener.h"

using namespace engine;
using namespace std::chrono_literals;
using testsupport::HeadlessApp;
using testsupport::LoopbackListener;
using testsupport::LoopbackPeer;

namespace {

// Collects what a client reports. The handler captures this, so the object has to stay in place
// and outlive the client that holds the handler; the tests declare it first for that reason.
struct Reports {
    std::vector<TcpEvent> events;
    std::vector<std::uint8_t> data;
    int dataReports = 0;

    TcpTransport::Handler handler() {
        return [this](TcpEvent e, std::span<const std::uint8_t> bytes) {
            events.push_back(e);
            if (e == TcpEvent::Data) {
                ++dataReports;
                // The span is a view of bytes owned elsewhere, so they are copied here. Chunks are
                // joined because TCP keeps no message boundaries.
                data.insert(data.end(), bytes.begin(), bytes.end());
            }
        };
    }
    int count(TcpEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Frames run without moving engine time until the condition holds; the bound only covers bytes on
// their way through the loopback interface.
bool pollUntil(HeadlessApp& app, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    return testsupport::runFramesUntil(app, done, limit);
}

// The i / 251 term keeps the sequence from repeating every 256 bytes, so a lost, doubled or
// swapped block shows up in a comparison. Byte 0 is 0, while byte 256 is (33536 + 1) & 0xFF = 1.
std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace

TEST(TcpClient, ReportsConnectingAtOnceAndConnectedAtAPoll) {
    HeadlessApp app;
    LoopbackListener listener;
    Reports reports;
    TcpClient client("127.0.0.1", listener.port(), reports.handler());

    EXPECT_TRUE(client.connect());
    // No frame has run yet, so this entry can come only from connect() itself.
    ASSERT_EQ(reports.events, std::vector<TcpEvent>{TcpEvent::Connecting});
    EXPECT_TRUE(client.isConnecting());
    ASSERT_TRUE(pollUntil(app, [&] { return client.isConnected(); }));
    EXPECT_EQ(reports.events, (std::vector<TcpEvent>{TcpEvent::Connecting, TcpEvent::Connected}));
    EXPECT_EQ(client.getFamily(), AF_INET);
}

TEST(TcpClient, LooksUpTheHostAndUsesIpv4OrIpv6) {
    struct Case {
        const char* host;
        bool ipv6Listener;
        int family;
    } cases[] = {
        {"127.0.0.1", false, AF_INET},
        {"localhost", false, AF_INET},  // also when the name gives ::1 first: that try is refused
        {"::1", true, AF_INET6},
    };
    for (const Case& c : cases) {
        HeadlessApp app;
        LoopbackListener listener(c.ipv6Listener);
        // A machine without IPv6 loopback cannot run the ::1 case; it is passed over instead of
        // failing the test.
        if (!listener.valid()) {
            std::cout << "no loopback listener for " << c.host << " on this machine\n";
            continue;
        }
        Reports reports;
        TcpClient client(c.host, listener.port(), reports.handler());
        client.connect();
        // A refused first address is tried again after the pause: let engine time pass for it.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // Each turn moves engine time by a quarter of the retry pause, so a refused address gets
        // its next try after about four frames. The short sleep gives the system real time to
        // finish the handshake.
        while (!client.isConnected() && std::chrono::steady_clock::now() < deadline) {
            app.clock().advance(TcpClient::RETRY_PAUSE / 4);
            app.director().mainLoop();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(client.isConnected()) << c.host;
        EXPECT_EQ(client.getFamily(), c.family) << c.host;
        // A refused first address is an inner step of the attempt and must not surface as Failed
        // while another try is still to come.
        EXPECT_EQ(reports.count(TcpEvent::Failed), 0) << c.host;
    }
}

TEST(TcpClient, DeliversChunksOfAnySizeAndThenThePeersClose) {
    HeadlessApp app;
    LoopbackListener listener;
    Reports reports;
    TcpClient client("127.0.0.1", listener.port(), reports.handler());
    client.connect();
    LoopbackPeer peer = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return client.isConnected(); }));

    // One byte first, then 300 KiB: 1 + 307200 = 307201 bytes in total. The waits go by the number
    // of bytes received, since how many reports they are split into is up to the sockets.
    std::vector<std::uint8_t> sent = {0x42};
    ASSERT_TRUE(peer.write(sent));
    ASSERT_TRUE(pollUntil(app, [&] { return reports.data.size() == 1; }));
    auto big = pattern(300 * 1024);
    ASSERT_TRUE(peer.write(big));
    sent.insert(sent.end(), big.begin(), big.end());
    ASSERT_TRUE(pollUntil(app, [&] { return reports.data.size() == sent.size(); }));
    EXPECT_EQ(reports.data, sent);
    EXPECT_EQ(reports.count(TcpEvent::Closed), 0);

    peer.close();
    ASSERT_TRUE(pollUntil(app, [&] { return reports.count(TcpEvent::Closed) == 1; }));
    EXPECT_FALSE(client.isConnected());
    // Closed comes after all the data, so a handler can treat it as the end of the stream.
    EXPECT_EQ(reports.events.back(), TcpEvent::Closed);
}

TEST(TcpClient, RefusedAttemptKeepsTryingAndFailsAfterFifteenSeconds) {
    HeadlessApp app;
    const int port = LoopbackListener::unusedPort();
    Reports reports;
    TcpClient client("127.0.0.1", port, reports.handler());
    client.connect();

    // Stops 0.1 s short of the limit; the next step of 0.2 s crosses it. Single refusals before
    // then stay unreported and the client goes on connecting.
    app.advance(TcpClient::CONNECT_TIMEOUT - 0.1);
    EXPECT_EQ(reports.count(TcpEvent::Failed), 0);
    EXPECT_TRUE(client.isConnecting());
    app.advance(0.2);
    EXPECT_EQ(reports.count(TcpEvent::Failed), 1);
    EXPECT_FALSE(client.isConnecting());
    // Long after the timeout there is still one Failed: the client does not start over by itself
    // or repeat the report.
    app.advance(20);
    EXPECT_EQ(reports.count(TcpEvent::Failed), 1);
    EXPECT_EQ(reports.count(TcpEvent::Connected), 0);
}

TEST(TcpClient, AttemptGetsThroughOnceTheServerListensAgain) {
    HeadlessApp app;
    const int port = LoopbackListener::unusedPort();
    Reports reports;
    TcpClient client("127.0.0.1", port, reports.handler());
    client.connect();
    app.advance(3);  // refused, again and again
    ASSERT_TRUE(client.isConnecting());

    // Opens on the very port the client has been trying. The 3 s already spent are well inside the
    // timeout, so the same attempt can still succeed without a second connect().
    LoopbackListener listener(false, 16, port);
    ASSERT_TRUE(listener.valid());
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!client.isConnected() && std::chrono::steady_clock::now() < deadline) {
        app.clock().advance(TcpClient::RETRY_PAUSE / 2);
        app.director().mainLoop();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(reports.count(TcpEvent::Failed), 0);
}

TEST(TcpClient, CloseIsRefusedWhileAnAttemptIsUnderWayWhichRunsOnToItsOutcome) {
    HeadlessApp app;
    // A port where the attempt gets neither a connection nor a refusal, so it stays under way
    // until the timeout ends it.
    auto hanging = LoopbackListener::makeHanging();
    ASSERT_TRUE(hanging);
    Reports reports;
    TcpClient client("127.0.0.1", hanging->port(), reports.handler());
    client.connect();

    EXPECT_FALSE(client.close());
    EXPECT_FALSE(client.connect());  // one attempt at a time
    app.advance(10);
    EXPECT_TRUE(client.isConnecting());
    EXPECT_EQ(reports.count(TcpEvent::Failed), 0);
    // 10 + 5.1 = 15.1 s passes the limit. The exact event list also shows that the refused close()
    // and the second connect() reported nothing and did not restart the timeout.
    app.advance(5.1);
    EXPECT_EQ(reports.events, (std::vector<TcpEvent>{TcpEvent::Connecting, TcpEvent::Failed}));

    // Refused while connected too; a close of a connected client is reported at its next poll.
    LoopbackListener listener;
    Reports second;
    TcpClient up("127.0.0.1", listener.port(), second.handler());
    up.connect();
    LoopbackPeer peer = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return up.isConnected(); }));
    EXPECT_FALSE(up.connect());
    EXPECT_TRUE(up.close());
    EXPECT_EQ(second.count(TcpEvent::Closed), 0);
    // The client stops taking data as soon as close() returns, one frame before the handler hears
    // Closed. Code that sends in between has to go by the result of send().
    EXPECT_EQ(up.send(std::vector<std::uint8_t>{1, 2, 3}), SendResult::Closed);
    app.runFrames(1);
    EXPECT_EQ(second.count(TcpEvent::Closed), 1);
    // More frames must not repeat the report.
    app.runFrames(3);
    EXPECT_EQ(second.count(TcpEvent::Closed), 1);
    EXPECT_TRUE(peer.waitForClose());
}

TEST(TcpClient, SendWhileNotConnectedIsClosedAndNothingGoesOut) {
    HeadlessApp app;
    LoopbackListener listener;
    Reports reports;
    TcpClient client("127.0.0.1", listener.port(), reports.handler());
    EXPECT_EQ(client.send(std::vector<std::uint8_t>{1}), SendResult::Closed);
    client.connect();
    // Bytes offered during the attempt are turned away, not kept for later; the caller has to send
    // them again once connected.
    EXPECT_EQ(client.send(std::vector<std::uint8_t>{2}), SendResult::Closed);
    LoopbackPeer peer = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return client.isConnected(); }));
    EXPECT_EQ(client.send(std::vector<std::uint8_t>{3}), SendResult::Sent);
    // Asks for two bytes although one is expected, so the read waits out its 300 ms and would also
    // catch a byte left over from the earlier sends, such as {2, 3}.
    EXPECT_EQ(peer.read(2, 300ms), std::vector<std::uint8_t>{3});
}

TEST(TcpClient, QueuesWhatTheSystemCannotTakeAndWritesItInOrder) {
    HeadlessApp app;
    LoopbackListener listener;
    Reports reports;
    TcpClient client("127.0.0.1", listener.port(), reports.handler());
    client.connect();
    LoopbackPeer peer = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return client.isConnected(); }));

    // More than the socket buffers hold while the peer is not reading yet.
    const auto first = pattern(24 * 1024 * 1024);
    const std::vector<std::uint8_t> second = {0xAB, 0xCD};
    EXPECT_EQ(client.send(first), SendResult::Queued);
    EXPECT_GT(client.getQueuedBytes(), 0u);
    // Two bytes must line up behind the 24 MiB still waiting; writing them directly as soon as the
    // socket had room would put them in the middle of the first block.
    EXPECT_EQ(client.send(second), SendResult::Queued);

    std::vector<std::uint8_t> received;
    // The peer reads on its own thread because the queue drains only while this thread runs
    // frames; a blocking read here would stop both sides. In all 25165824 + 2 bytes are due.
    std::thread reader([&] { received = peer.read(first.size() + second.size(), 20000ms); });
    ASSERT_TRUE(pollUntil(app, [&] { return client.getQueuedBytes() == 0; }, 20000ms));
    // An empty queue means the system has taken the bytes, not that the peer has read them.
    // Joining waits for the rest and makes received readable from this thread.
    reader.join();
    auto expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not millions of bytes.
    EXPECT_TRUE(received == expected) << "received " << received.size() << " of " << expected.size();
}

TEST(TcpClient, HandlerMayCloseOrDestroyTheClientDuringAReport) {
    HeadlessApp app;
    LoopbackListener listener;

    // Closed here during the data report while the peer has closed too: one Closed, next poll.
    Reports reports;
    // The handler is built before the client exists, so it reaches the client through this
    // pointer, which must be set before connect() can bring a report.
    TcpClient* self = nullptr;
    TcpClient client("127.0.0.1", listener.port(), [&](TcpEvent e, std::span<const std::uint8_t> d) {
        reports.handler()(e, d);
        if (e == TcpEvent::Data) self->close();
    });
    self = &client;
    client.connect();
    LoopbackPeer peer = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return client.isConnected(); }));
    peer.write(std::string("bye"));
    // Data and close are both on their way before the next frame, so the handler's own close()
    // meets the peer's. The two must merge into one Closed.
    peer.close();
    ASSERT_TRUE(pollUntil(app, [&] { return reports.count(TcpEvent::Closed) == 1; }));
    app.runFrames(3);
    EXPECT_EQ(reports.count(TcpEvent::Closed), 1);

    // Destroyed by its own handler: the poll under way must not touch it again (ASan).
    int reportsSeen = 0;
    std::unique_ptr<TcpClient> owned;
    owned = std::make_unique<TcpClient>("127.0.0.1", listener.port(), [&](TcpEvent e, auto) {
        ++reportsSeen;
        // Destroying the client may destroy this closure with it, so nothing that uses the
        // captures may follow the reset.
        if (e == TcpEvent::Data) owned.reset();
    });
    owned->connect();
    LoopbackPeer second = listener.accept();
    ASSERT_TRUE(pollUntil(app, [&] { return owned->isConnected(); }));
    second.write(std::string("x"));
    second.close();
    ASSERT_TRUE(pollUntil(app, [&] { return owned == nullptr; }));
    app.runFrames(2);
    // The peer closed as well, but a Closed report would make four: after the reset the client
    // reports nothing more.
    EXPECT_EQ(reportsSeen, 3);  // connecting, connected, data
}
