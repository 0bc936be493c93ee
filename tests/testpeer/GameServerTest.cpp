/*
 * Exchanges packets with the scripted peer over loopback sockets and checks both directions:
 * requests written by the client's builder must decode at the peer, and replies written by the
 * peer must decode in the client's parser. What a test tells the peer to send is queued and played
 * out in order to whichever client is connected, so a test waits for bytes, a count or a close
 * before it compares. Expected packets are derived from the protocol row tables, so a new row is
 * covered without a new test. The last test runs the standalone server program as a child process
 * instead.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "LoopbackClient.h"
#include "core/CodecTestSupport.h"
#include "core/net/HallSocketProtocol.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketBuilder.h"
#include "core/socket/PacketParser.h"
#include "testpeer/GameServer.h"
#include "testpeer/PeerCodec.h"

using namespace codec_test;
using peer_test::LoopbackClient;
using rdv::Json;
using rdv::PacketField;
using P = rdv::SocketProtocol;
using T = rdv::PACKET_DATA_TYPE;
using Bytes = std::vector<std::uint8_t>;

namespace {

// What the client decodes from values built by a row: fields whose condition fails are absent,
// one-field array elements are bare values.
Json decodedForm(std::span<const PacketField> fmt, const Json& values) {
    Json out = Json::object();
    for (const PacketField& field : fmt) {
        // The condition is checked against what has been decoded so far, so a field can depend
        // only on fields placed before it in the row. A skipped field is not looked up in values;
        // one whose condition holds must be there, or at() throws.
        if (!field.dependsHold(out, nullptr)) continue;
        const Json& value = values.at(std::string(field.name));
        if (field.type != T::ARRAY) {
            out[std::string(field.name)] = value;
            continue;
        }
        Json list = Json::array();
        for (const Json& element : value) {
            // With a single field named value, [{"value": 31}, {"value": 32}] becomes [31, 32].
            // Longer elements recurse with an output object of their own, so conditions inside
            // them see the element's fields and not the outer packet's.
            list.push_back(field.fmt.size() == 1 ? element.at(std::string(field.fmt[0].name))
                                                 : decodedForm(field.fmt, element));
        }
        out[std::string(field.name)] = list;
    }
    return out;
}

Json withCmd(Json packet, int cmd) {
    packet["cmd"] = cmd;
    return packet;
}

// Values for a reply row, and the variants in which its conditional fields are absent.
std::vector<Json> replyVariants(std::span<const PacketField> fmt, int seed) {
    std::vector<Json> variants = {testpeer::PeerCodec::sampleValues(fmt, seed)};
    // A copy, not a reference: the push_back calls below may reallocate the vector.
    const Json all = variants[0];
    if (all.contains("ret")) {
        variants.push_back(all);
        variants.back()["ret"] = 3;
    }
    // A row with both fields gives three variants: the full sample, one with ret 3, and one with
    // state 0 that keeps the sampled ret. The two changes are never combined.
    if (all.contains("ret") && all.contains("state")) {
        variants.push_back(all);
        variants.back()["state"] = 0;
    }
    return variants;
}

}  // namespace

// The peer on its own thread; the client side of each test is a bare socket and the client's own
// codec on the test thread.
class GameServer : public ::testing::Test {
protected:
    testpeer::GameServer peer;
    SceneName scene{HALL};
    // Bytes of an unfinished packet carry over from one read to the next, so a test that moves to
    // a second connection has to reset it.
    rdv::PacketParser parser{rdv::SOCKET_PROTOCOL, "GameSocket"};
};

TEST_F(GameServer, EveryRequestRowBuiltByTheClientDecodesAtThePeer) {
    LoopbackClient client(peer.port());
    ASSERT_TRUE(client.connected());
    std::vector<Json> expected;
    int seed = 1;
    const struct {
        rdv::PacketTable table;
        const std::string& scene;
    } requests[] = {{rdv::SOCKET_PROTOCOL.CONFIG, HALL}, {rdv::REDOREV_SOCKET_PROTOCOL.CONFIG, ROOM}};
    for (const auto& r : requests) {
        // Set before any row of the group is built: chooseRequestRow is handed only the base table
        // and the command, with no scene.
        scene.set(r.scene);
        for (const rdv::PacketTableEntry& entry : r.table.rows) {
            const Json values = testpeer::PeerCodec::sampleValues(entry.row.fmt, seed++);
            rdv::PacketBuilder builder(entry.cmd, rdv::PacketBuilder::chooseRequestRow(rdv::SOCKET_PROTOCOL, entry.cmd),
                                       "GameSocket");
            client.send(builder.setParameters(values).build().bytes());
            expected.push_back(withCmd(decodedForm(entry.row.fmt, values), entry.cmd));
        }
    }
    // The peer decodes on another thread, so comparing before the full count has arrived could see
    // a shorter list. The comparison after it covers order as well as content.
    ASSERT_TRUE(peer.waitForReceived(expected.size()));
    EXPECT_EQ(peer.received(), expected);
    EXPECT_TRUE(peer.streamErrors().empty());
}

TEST_F(GameServer, EveryReplyRowBuiltByThePeerDecodesAtTheClient) {
    LoopbackClient client(peer.port());
    ASSERT_TRUE(client.connected());
    const struct {
        rdv::PacketTable table;
        const std::string& scene;
    } replies[] = {
        {rdv::HALL_SOCKET_PROTOCOL.SERVER_CONFIG, HALL},
        {rdv::REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG, ROOM},
        {rdv::SOCKET_PROTOCOL.SERVER_CONFIG, ROOM},
    };
    int seed = 1;
    for (const auto& r : replies) {
        std::vector<Json> expected;
        for (const rdv::PacketTableEntry& entry : r.table.rows) {
            // The client decodes 0x2002 by the card table's row wherever it decodes it at all.
            if (r.table.rows.data() == rdv::SOCKET_PROTOCOL.SERVER_CONFIG.rows.data() &&
                rdv::REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG.find(entry.cmd)) {
                continue;
            }
            // All variants of a row share one seed, so they differ only in the changed field and
            // in what depends on it.
            for (const Json& values : replyVariants(entry.row.fmt, seed++)) {
                peer.send(entry.cmd, values);
                expected.push_back(withCmd(decodedForm(entry.row.fmt, values), entry.cmd));
            }
        }
        // Decoding happens in readPackets on this thread, so the scene must be in place before
        // that call. Each group is read to its last packet before the next scene is set, since one
        // connection and one parser serve them all.
        scene.set(r.scene);
        rdv::PacketParser::ReadResult result = client.readPackets(parser, expected.size());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.packets, expected);
    }
}

// With ret 2 the table and IP values given to the peer must not reach the wire: the body is the
// single ret byte. The heart beat queued behind it exposes any surplus, because extra login bytes
// would shift it.
TEST_F(GameServer, RefusedLoginGoesOutAsShortAsTheClientExpects) {
    LoopbackClient client(peer.port());
    peer.send(P::SVR_LOGIN, {{"ret", 2}, {"table", 5}, {"IP", "x"}});
    peer.send(P::SVR_HEART_BEAT, {{"random", 9}});
    const Bytes refused = wire(P::SVR_LOGIN, Body().u8(2));
    const Bytes heartBeat = wire(P::SVR_HEART_BEAT, Body().i32(9));
    EXPECT_EQ(client.readBytes(refused.size() + heartBeat.size()), concat({refused, heartBeat}));
}

TEST_F(GameServer, StallHoldsTheScriptUntilReleased) {
    LoopbackClient client(peer.port());
    const Bytes packet = wire(P::SVR_HEART_BEAT, Body().i32(5));
    peer.sendBytes(Bytes(packet.begin(), packet.begin() + 6));
    peer.stall();
    peer.sendBytes(Bytes(packet.begin() + 6, packet.end()));
    EXPECT_EQ(client.readBytes(6), Bytes(packet.begin(), packet.begin() + 6));
    // This must succeed while the tail is still queued, so the wait covers only what stands before
    // the stall. If it waited for the whole script, the test would fail here, ahead of release().
    ASSERT_TRUE(peer.waitUntilSent());
    // The tail is still held behind the stall, so the client has half a header.
    EXPECT_TRUE(parser.read(std::span<const std::uint8_t>(packet.data(), 6)).packets.empty());
    peer.release();
    EXPECT_EQ(client.readBytes(packet.size() - 6), Bytes(packet.begin() + 6, packet.end()));
}

TEST_F(GameServer, SplitWritesDecodeAsOnePacket) {
    LoopbackClient client(peer.port());
    const Bytes packet = testpeer::PeerCodec::buildReply(P::SVR_GET_TABLE, {{"ret", 0}, {"tid", 7}, {"ip", "h"}});
    // The header is 11 bytes long, so the cuts fall after the first byte, one byte short of the
    // header's end, exactly at it, one byte into the body, and before the last byte.
    peer.sendSplit(packet, {1, 10, 11, 12, packet.size() - 1});
    rdv::PacketParser::ReadResult result = client.readPackets(parser, 1);
    ASSERT_EQ(result.packets.size(), 1u);
    EXPECT_EQ(result.packets[0]["tid"], 7);
}

TEST_F(GameServer, GarbageHeaderBreaksTheClientsStream) {
    LoopbackClient client(peer.port());
    peer.send(P::SVR_HEART_BEAT, {{"random", 1}});
    peer.sendGarbageHeader();
    // A heart beat is 15 bytes, an 11-byte header and a 4-byte number, and the bad header adds 11.
    // Both go to the parser in one read, so a valid packet in front must not hide the error.
    const Bytes bytes = client.readBytes(15 + 11);
    rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(bytes));
    EXPECT_FALSE(result.ok);
    // rfind with position 0 matches only at the start; the rest of the message depends on the
    // header's bytes.
    EXPECT_EQ(result.error.rfind("PKG HEAD VERIFY ERROR,", 0), 0u) << result.error;
}

TEST_F(GameServer, CloseComesAfterWhatWasQueuedAndLaterActionsWaitForTheNextConnection) {
    {
        LoopbackClient first(peer.port());
        peer.send(P::SVR_HEART_BEAT, {{"random", 1}});
        peer.closeConnection();
        // Queued behind the close, so the first client must not get it; it stays in the script
        // until the second client connects.
        peer.send(P::SVR_HEART_BEAT, {{"random", 2}});
        EXPECT_EQ(first.readPackets(parser, 1).packets, std::vector<Json>{Json({{"random", 1}, {"cmd", 0x200}})});
        EXPECT_TRUE(first.waitForClose());
    }
    LoopbackClient second(peer.port());
    // The second connection starts a new stream, and anything left from the first would be read as
    // the beginning of its first packet.
    parser.reset();
    EXPECT_EQ(second.readPackets(parser, 1).packets, std::vector<Json>{Json({{"random", 2}, {"cmd", 0x200}})});
    EXPECT_EQ(peer.connectionCount(), 2);
}

TEST_F(GameServer, RefusesConnectionsUntilToldToAcceptAgain) {
    peer.refuseConnections(true);
    LoopbackClient refused(peer.port());
    EXPECT_FALSE(refused.connected());
    EXPECT_EQ(refused.connectError(), ECONNREFUSED);
    peer.refuseConnections(false);
    LoopbackClient accepted(peer.port());
    EXPECT_TRUE(accepted.connected());
    // The system can complete a connect before the peer's thread has accepted it, hence the wait.
    // The refused attempt does not add to the count.
    EXPECT_TRUE(peer.waitForConnections(1));
}

TEST_F(GameServer, AnswersLoginAndHeartBeatWhenAsked) {
    peer.answerLoginAndHeartBeat();
    LoopbackClient client(peer.port());
    rdv::PacketBuilder login(P::CLI_LOGIN, rdv::SOCKET_PROTOCOL.CONFIG.find(P::CLI_LOGIN), "GameSocket");
    client.send(login.setParameters({{"uid", 1}, {"token", "t"}}).build().bytes());
    rdv::PacketBuilder heartBeat(P::CLI_SVR_HEART_BEAT, rdv::SOCKET_PROTOCOL.CONFIG.find(P::CLI_SVR_HEART_BEAT), "GameSocket");
    client.send(heartBeat.setParameter("random", {{{"value", 31}}, {{"value", 32}}}).build().bytes());
    rdv::PacketParser::ReadResult result = client.readPackets(parser, 2);
    ASSERT_EQ(result.packets.size(), 2u);
    EXPECT_EQ(result.packets[0]["cmd"], P::SVR_LOGIN);
    EXPECT_EQ(result.packets[0]["ret"], 0);
    // The request carried two random values, 31 and 32; the answer holds the first as a plain
    // number.
    EXPECT_EQ(result.packets[1], Json({{"random", 31}, {"cmd", P::SVR_HEART_BEAT}}));
}

TEST_F(GameServer, BrokenClientStreamIsRecordedAndClosed) {
    LoopbackClient client(peer.port());
    client.send(header(11, 1, 0, 'N', 'O'));
    // The errors are read straight after the close is seen, so the peer has to record the error
    // before it closes the connection.
    EXPECT_TRUE(client.waitForClose());
    ASSERT_EQ(peer.streamErrors().size(), 1u);
    // The message lists the whole header in hex: length 11 appears as 00 00 00 0B, and the letters
    // N and O as 4E 4F.
    EXPECT_EQ(peer.streamErrors()[0], "PKG HEAD VERIFY ERROR,00 00 00 0B 4E 4F 00 00 00 01 00");
}

TEST_F(GameServer, ProgramDealsOnThePortItPrints) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child needs only the write end, which the line above has made its standard output.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = std::string(REDOREV_BINARY_DIR) + "/testpeer/redorev_testpeer_server";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    FILE* lines = ::fdopen(out[0], "r");
    unsigned port = 0;
    // Blocks until a character after the digits arrives or the pipe ends, so the program must
    // flush the complete line while it keeps running. If no port is read, the client part is
    // skipped, but the child is still stopped and reaped.
    const bool printed = std::fscanf(lines, "game server listening on 127.0.0.1:%u", &port) == 1;
    if (printed) {
        LoopbackClient client(static_cast<std::uint16_t>(port));
        rdv::PacketBuilder login(P::CLI_LOGIN, rdv::SOCKET_PROTOCOL.CONFIG.find(P::CLI_LOGIN), "GameSocket");
        client.send(login.setParameter("uid", 1).build().bytes());
        rdv::PacketParser::ReadResult result = client.readPackets(parser, 1);
        ASSERT_EQ(result.packets.size(), 1u);
        EXPECT_EQ(result.packets[0]["ret"], 0);
        // Its dealer hands out the chip game's tables.
        rdv::PacketBuilder table(P::CLI_GET_TABLEID, rdv::SOCKET_PROTOCOL.CONFIG.find(P::CLI_GET_TABLEID), "GameSocket");
        client.send(table.setParameters({{"uid", 1}, {"gameId", 2000}, {"level", 2001}}).build().bytes());
        result = client.readPackets(parser, 1);
        ASSERT_EQ(result.packets.size(), 1u);
        EXPECT_EQ(result.packets[0]["ret"], 0);
        EXPECT_EQ(result.packets[0]["tid"], 20011);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Closed only after the child has exited: output written during its shutdown would otherwise
    // hit a pipe without a reader and could end it by SIGPIPE. This also closes out[0], which
    // fdopen took over.
    std::fclose(lines);
    EXPECT_TRUE(printed);
    // Death by the signal itself would make WIFEXITED false, so the program has to handle SIGTERM
    // and exit with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
