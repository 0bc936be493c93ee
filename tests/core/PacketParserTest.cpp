/*
 * Feeds bytes to rdv::PacketParser and compares the JSON packets that come out. The parser keeps
 * unfinished bytes between calls of read; once a packet is complete, it looks up the command's row
 * in the running scene, decodes the fields in row order and adds cmd. An incomplete packet is
 * held, a body that is too short or has no row is dropped while the stream goes on, and a broken
 * header fails this call and later ones until reset. The steps of a test share one parser, so
 * leftovers carry over.
 */
#include <gtest/gtest.h>

#include <span>

#include "core/CodecTestSupport.h"
#include "core/net/ProtocolRows.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketParser.h"

using rdv::Json;
using rdv::Logger;
using rdv::PacketClause;
using rdv::PacketField;
using rdv::PacketRow;
using rdv::SOCKET_PROTOCOL;
namespace rows = rdv::rows;
using namespace codec_test;
using P = rdv::SocketProtocol;
using T = rdv::PACKET_DATA_TYPE;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The game connection's parser in a chosen scene; named after the class so that the suite is.
class PacketParser : public ::testing::Test {
protected:
    SceneName scene{HALL};
    // Written with rdv:: because the plain name means the fixture here. Names from rdv are brought
    // in one by one for the same reason: opening the whole namespace would make PacketParser
    // ambiguous in TEST_F.
    rdv::PacketParser parser{SOCKET_PROTOCOL, "GameSocket"};

    std::vector<Json> readAll(const Bytes& bytes) {
        rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(bytes));
        EXPECT_TRUE(result.ok) << result.error;
        return result.packets;
    }
    // Feeds the bytes in chunks of `size`, collecting every packet.
    std::vector<Json> readInChunks(const Bytes& bytes, std::size_t size) {
        // size has to be above 0, or the loop would not advance. The same parser gets each chunk,
        // so what one leaves unfinished is completed by a later one.
        std::vector<Json> all;
        for (std::size_t at = 0; at < bytes.size(); at += size) {
            const std::size_t n = std::min(size, bytes.size() - at);
            for (Json& p : readAll(Bytes(bytes.begin() + at, bytes.begin() + at + n))) all.push_back(std::move(p));
        }
        return all;
    }
    Json decodeOne(const Bytes& bytes) {
        std::vector<Json> packets = readAll(bytes);
        // A fatal ASSERT cannot be used in a function that returns a value, so a wrong count is
        // recorded here and the empty list is guarded below.
        EXPECT_EQ(packets.size(), 1u);
        return packets.empty() ? Json() : packets[0];
    }
};

const Bytes kHeartBeat = wire(P::SVR_HEART_BEAT, Body().i32(77));
// The body is 1 + 4 + 4 + 13 + 4 + 2 bytes, 13 being the text's length field, 8 characters and a
// closing zero, so the packet has 39 bytes.
const Bytes kLogin = wire(P::SVR_LOGIN, Body().u8(1).i32(12).i32(2000).text("10.0.0.1").i32(9000).i16(3));
const Bytes kLandFall = header(11, P::SVR_LAND_FALL);
const Json kHeartBeatPacket = {{"random", 77}, {"cmd", P::SVR_HEART_BEAT}};
const Json kLoginPacket = {{"ret", 1},   {"table", 12}, {"GameId", 2000}, {"IP", "10.0.0.1"},
                           {"port", 9000}, {"level", 3}, {"cmd", P::SVR_LOGIN}};
const Json kLandFallPacket = {{"cmd", P::SVR_LAND_FALL}};

// A parser that decodes every id by one row, whatever the scene.
rdv::PacketParser parserFor(const PacketRow& row) {
    // The row is captured by reference and has to outlive the parser; a temporary row would
    // dangle.
    return rdv::PacketParser([&row](int) { return &row; }, "T");
}

}  // namespace

TEST_F(PacketParser, PacketsCutAnywhereDecodeAsWhenWhole) {
    const Bytes stream = concat({kHeartBeat, kLogin, kLandFall});
    const std::vector<Json> whole = {kHeartBeatPacket, kLoginPacket, kLandFallPacket};
    EXPECT_EQ(readAll(stream), whole);
    EXPECT_EQ(readInChunks(stream, 1), whole) << "one byte per chunk";
    // The stream has 15 + 39 + 11 = 65 bytes, so 64 cuts are tried: inside headers, inside bodies
    // and, at 15 and 54, between packets. There is no reset between cuts, so a byte left over from
    // one would spoil the next.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        std::vector<Json> got = readAll(Bytes(stream.begin(), stream.begin() + cut));
        for (Json& p : readAll(Bytes(stream.begin() + cut, stream.end()))) got.push_back(std::move(p));
        EXPECT_EQ(got, whole) << "cut at " << cut;
    }
}

TEST_F(PacketParser, PacketsLongerThanTheHeldBufferAreCutAnywhere) {
    // Longer than the held bytes' first allocation, so the buffer grows while a packet is under way.
    const std::string address(3000, 'a');
    const Bytes longLogin = wire(P::SVR_LOGIN, Body().u8(1).i32(12).i32(2000).text(address).i32(9000).i16(3));
    Json longPacket = kLoginPacket;
    longPacket["IP"] = address;
    const Bytes stream = concat({kHeartBeat, longLogin, kHeartBeat, longLogin});
    const std::vector<Json> whole = {kHeartBeatPacket, longPacket, kHeartBeatPacket, longPacket};
    // Each long login is 3031 bytes. A chunk of 11 is as long as a header, while the first chunk
    // of 4096 ends one long packet and begins another.
    for (std::size_t size : {1, 7, 11, 255, 1000, 4096}) EXPECT_EQ(readInChunks(stream, size), whole) << size;
}

TEST_F(PacketParser, AppendsToTheCallersListAndTakesBackOnlyItsOwnOnFailure) {
    std::vector<Json> packets = {Json("kept")};
    ASSERT_TRUE(parser.read(std::span<const std::uint8_t>(kHeartBeat), packets));
    EXPECT_EQ(packets, (std::vector<Json>{Json("kept"), kHeartBeatPacket}));
    // The header claims 20 bytes and has LX where LW belongs. It follows a good login, so that
    // there is a packet to take back.
    const Bytes bad = concat({kLogin, header(20, 0x0200, 0, 'L', 'X')});
    EXPECT_FALSE(parser.read(std::span<const std::uint8_t>(bad), packets));
    EXPECT_EQ(packets, (std::vector<Json>{Json("kept"), kHeartBeatPacket})) << "the login of the failed call is taken back";
    EXPECT_EQ(parser.error(), "PKG HEAD VERIFY ERROR,00 00 00 14 4C 58 00 00 02 00 00");
}

TEST_F(PacketParser, TwoAndAHalfPacketsYieldTwoAndHoldTheRest) {
    const Bytes stream = concat({kHeartBeat, kHeartBeat, kLogin});
    // The cut is at 15 + 15 + 19 = 49, so the login's 11 header bytes and 8 of its body are held.
    const std::size_t split = kHeartBeat.size() * 2 + kLogin.size() / 2;
    EXPECT_EQ(readAll(Bytes(stream.begin(), stream.begin() + split)), (std::vector<Json>{kHeartBeatPacket, kHeartBeatPacket}));
    EXPECT_EQ(readAll(Bytes(stream.begin() + split, stream.end())), std::vector<Json>{kLoginPacket});
}

TEST_F(PacketParser, CompleteHeaderWithoutBodyIsHeld) {
    EXPECT_TRUE(readAll(Bytes(kHeartBeat.begin(), kHeartBeat.begin() + 11)).empty());
    EXPECT_TRUE(readAll({}).empty());
    EXPECT_EQ(readAll(Bytes(kHeartBeat.begin() + 11, kHeartBeat.end())), std::vector<Json>{kHeartBeatPacket});
}

// With a total length of 11 there is no body to decode, so it does not matter that 0x7777 has no
// row, and 0x2001 is accepted at the card table without the fields its row describes. With a body,
// an id without a row would be dropped instead.
TEST_F(PacketParser, BodylessPacketIsItsCmdAloneInEveryScene) {
    const Bytes loginRoom = {0x00, 0x00, 0x00, 0x0B, 0x4C, 0x57, 0x00, 0x00, 0x20, 0x01, 0x00};
    for (const std::string& name : {HALL, ROOM}) {
        scene.set(name);
        EXPECT_EQ(decodeOne(loginRoom), Json({{"cmd", 0x2001}})) << name;
        EXPECT_EQ(decodeOne(header(11, 0x7777, 0x55)), Json({{"cmd", 0x7777}})) << name << ": an id without a row";
    }
}

TEST_F(PacketParser, BrokenHeaderAfterTwoGoodPacketsFailsTheWholeChunk) {
    const Bytes bad = header(20, 0x0200, 0, 'L', 'X');
    rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(concat({kHeartBeat, kLogin, bad})));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.packets.empty());
    EXPECT_EQ(result.error, "PKG HEAD VERIFY ERROR,00 00 00 14 4C 58 00 00 02 00 00");
    // Nothing resynchronises the stream: every call fails the same way until reset.
    result = parser.read(std::span<const std::uint8_t>(kHeartBeat));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "PKG HEAD VERIFY ERROR,00 00 00 14 4C 58 00 00 02 00 00");
    // The bad header stays at the front of the held bytes, so the good heartbeat sent after it is
    // not decoded. reset throws both away, which is why one heartbeat comes out below and not two.
    parser.reset();
    EXPECT_EQ(readAll(kHeartBeat), std::vector<Json>{kHeartBeatPacket});
}

// The first 5 bytes already include the wrong X, but the header is judged when all 11 bytes are
// there, so the first call succeeds and delivers its two packets.
TEST_F(PacketParser, BrokenHeaderFailsTheCallThatCompletesIt) {
    const Bytes bad = header(20, 0x0200, 0, 'X', 'W');
    EXPECT_EQ(readAll(concat({kHeartBeat, kLogin, Bytes(bad.begin(), bad.begin() + 5)})),
              (std::vector<Json>{kHeartBeatPacket, kLoginPacket}));
    rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(Bytes(bad.begin() + 5, bad.end())));
    EXPECT_FALSE(result.ok);
}

TEST_F(PacketParser, HeadersOutsideTheLengthBoundsAreBroken) {
    struct Case {
        const char* what;
        std::int64_t total;
        bool broken;
    } cases[] = {
        {"below the header's own length", 10, true},
        {"negative", -1, true},
        // No message comes near 1 MiB; a longer one would let a bad header make the client buffer
        // without bound.
        {"over 1 MiB", (1 << 20) + 1, true},
        {"exactly 1 MiB is waited for", 1 << 20, false},
    };
    for (const Case& c : cases) {
        // A broken header would fail the next case too, and one still waiting for its 1 MiB would
        // swallow it.
        parser.reset();
        rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(concat({header(c.total, 0x0200), Bytes(3, 0)})));
        EXPECT_EQ(result.ok, !c.broken) << c.what;
        EXPECT_TRUE(result.packets.empty()) << c.what;
    }
}

// The headers give the right lengths, so a body that does not decode leaves the packets after it
// in place: the heartbeat behind two short ones still comes out. The bodies lack 2 of 4 bytes, 48
// of 50, and nearly all of the 0x7FFFFFFF cards announced.
TEST_F(PacketParser, ShortBodyIsDroppedWithALineNamingTheCommand) {
    LogCapture log(Logger::LEVEL_WARN);
    const Bytes shortInt = wire(P::SVR_HEART_BEAT, Body().raw({0x01, 0x02}));
    const Bytes textPastTheEnd = wire(P::SVR_PHP_MESSAGE, Body().i32(50).raw({'h', 'i'}));
    const Bytes hugeCount = wire(P::SVR_REDOREV_SEE_CARD, Body().i32(0x7FFFFFFF).raw({1, 2, 3}));
    EXPECT_EQ(readAll(concat({shortInt, textPastTheEnd, kHeartBeat})), std::vector<Json>{kHeartBeatPacket});
    EXPECT_TRUE(log.has("[PACK_PARSE] body shorter than its row, packet dropped ========> 200"));
    EXPECT_TRUE(log.has("[PACK_PARSE] body shorter than its row, packet dropped ========> 7001"));
    scene.set(ROOM);
    EXPECT_TRUE(readAll(hugeCount).empty());
    EXPECT_TRUE(log.has("[PACK_PARSE] body shorter than its row, packet dropped ========> 2016"));
}

// Signed types take the top bit as the sign, so 0xFF is 255 - 256 = -1 in a byte but 255 in a
// ubyte; ulong is read as signed as well, giving -2. A long is its high word times 2^32 plus its
// low word: 1 * 4294967296 + 5, and a low word of 0x80000000 counts as 2147483648. A text loses
// one closing zero if it has one, so FF 00 00 keeps its first two bytes.
TEST_F(PacketParser, DecodesEachFieldType) {
    struct Case {
        const char* what;
        T type;
        Body body;
        Json value;
    } cases[] = {
        {"0xFF in byte", T::BYTE, Body().u8(0xFF), -1},
        {"0xFF in ubyte", T::UBYTE, Body().u8(0xFF), 255},
        {"short", T::SHORT, Body().raw({0xFF, 0xFE}), -2},
        {"ushort", T::USHORT, Body().raw({0xFF, 0xFE}), 65534},
        {"int", T::INT, Body().raw({0xFF, 0xFF, 0xFF, 0xFE}), -2},
        {"uint", T::UINT, Body().raw({0xFF, 0xFF, 0xFF, 0xFE}), 4294967294LL},
        {"-2 in long", T::LONG, Body().raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), -2},
        {"-2 in ulong", T::ULONG, Body().raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), -2},
        {"2^32+5 in long", T::LONG, Body().raw({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05}), 4294967301LL},
        {"low word is unsigned", T::LONG, Body().raw({0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}), 2147483648LL},
        {"text with its zero", T::STRING, Body().i32(3).raw({0x61, 0x62, 0x00}), "ab"},
        {"text without a zero is kept whole", T::STRING, Body().i32(3).raw({0x61, 0x62, 0x63}), "abc"},
        {"empty text", T::STRING, Body().i32(1).u8(0), ""},
        {"length 0 gives the empty text", T::STRING, Body().i32(0), ""},
        {"texts keep any byte", T::STRING, Body().i32(3).raw({0xFF, 0x00, 0x00}), std::string("\xFF\x00", 2)},
    };
    for (const Case& c : cases) {
        const PacketField fmt[] = {rows::field("v", c.type)};
        const PacketRow row = rows::row(fmt);
        rdv::PacketParser fieldParser = parserFor(row);
        rdv::PacketParser::ReadResult result = fieldParser.read(std::span<const std::uint8_t>(wire(0x100, c.body)));
        ASSERT_EQ(result.packets.size(), 1u) << c.what;
        EXPECT_EQ(result.packets[0], Json({{"v", c.value}, {"cmd", 0x100}})) << c.what;
    }
}

// An array whose records have a single field lists the values themselves, not objects. After the
// count of -4 no card bytes are read, so the next byte is already cardType.
TEST_F(PacketParser, CardListsDecodeAsBareNumbers) {
    scene.set(ROOM);
    EXPECT_EQ(decodeOne(wire(P::SVR_REDOREV_SEE_CARD, Body().i32(3).raw({0x1E, 0x2C, 0x3A}).u8(5).u8(2))),
              Json({{"mCards", {0x1E, 0x2C, 0x3A}}, {"cardType", 5}, {"vsNum", 2}, {"cmd", P::SVR_REDOREV_SEE_CARD}}));
    EXPECT_EQ(decodeOne(wire(P::SVR_REDOREV_SEE_CARD, Body().i32(-4).u8(5).u8(2))),
              Json({{"mCards", Json::array()}, {"cardType", 5}, {"vsNum", 2}, {"cmd", P::SVR_REDOREV_SEE_CARD}}))
        << "a negative count is an empty list";
}

TEST_F(PacketParser, LoginReplyFieldsFollowRet) {
    EXPECT_EQ(decodeOne(wire(P::SVR_LOGIN, Body().u8(2))), Json({{"ret", 2}, {"cmd", P::SVR_LOGIN}}));
    EXPECT_EQ(wire(P::SVR_LOGIN, Body().u8(2)).size(), 12u);
    EXPECT_EQ(decodeOne(kLogin), kLoginPacket) << "ret 1";
    // ret 0 brings the other fields just as ret 1 does: six fields and cmd make 7. level is a
    // signed short, so -1 survives.
    Json packet = decodeOne(wire(P::SVR_LOGIN, Body().u8(0).i32(0).i32(2000).text("").i32(0).i16(-1)));
    EXPECT_EQ(packet.size(), 7u) << packet.dump();
    EXPECT_EQ(packet["level"], -1);
}

TEST_F(PacketParser, RoomLoginSnapshotFollowsTheTablesState) {
    scene.set(ROOM);
    // A seated player whose own `state` is 1, which must not switch the snapshot on.
    auto players = [](Body& b) {
        b.u8(1).i32(42).i32(3).i64(5000000000LL).i64(7).text("{}").text("g").i32(1);
    };
    Body head;
    // The third int is the table's state, 0 here; it decides whether the snapshot fields follow
    // the players.
    head.u8(0).i32(88).i32(2).i32(0).i32(100).i32(4).i32(3).i64(1000000).i64(50000);
    Body idle = head;
    players(idle);
    idle.raw({0xEE, 0xEE});  // bytes after the last field are ignored
    Json table = decodeOne(wire(P::SVR_REDOREV_LOGIN_ROOM, idle));
    EXPECT_EQ(table["players"], Json::parse(R"([{"uid":42,"seatId":3,"money":5000000000,"gold":7,"userinfo":"{}","gameinfo":"g","state":1}])"));
    EXPECT_FALSE(table.contains("totalBet"));
    EXPECT_EQ(table.size(), 11u) << "ret, nine table fields, cmd";

    Body running;
    // The same values as in head but for the state, now 1, so 11 more fields follow the players:
    // eight plain numbers, mCards, cardType and users.
    running.u8(0).i32(88).i32(2).i32(1).i32(100).i32(4).i32(3).i64(1000000).i64(50000);
    players(running);
    running.i64(900).i64(20).i32(42).i32(3).u8(2).u8(1).u8(0).i32(15);
    running.i32(3).raw({1, 2, 3}).u8(4);
    running.u8(2).i32(42).u8(0).u8(1).i64(6000000000LL).i32(43).u8(1).u8(0).i64(20);
    Json snapshot = decodeOne(wire(P::SVR_REDOREV_LOGIN_ROOM, running));
    EXPECT_EQ(snapshot.size(), 22u) << "21 fields and cmd";
    EXPECT_EQ(snapshot["mCards"], Json({1, 2, 3}));
    EXPECT_EQ(snapshot["cardType"], 4);
    EXPECT_EQ(snapshot["users"], Json::parse(R"([{"uid":42,"isFold":0,"isSeen":1,"betNum":6000000000},{"uid":43,"isFold":1,"isSeen":0,"betNum":20}])"));

    EXPECT_EQ(decodeOne(wire(P::SVR_REDOREV_LOGIN_ROOM, Body().u8(4))), Json({{"ret", 4}, {"cmd", 0x2001}}));
}

TEST_F(PacketParser, RecordWidthsDifferByMessage) {
    scene.set(ROOM);
    // `betNum` is 4 bytes in a game-start record; `cardType` 4 bytes in a game-over record, each
    // record's `cards` with a one-byte count.
    Json start = decodeOne(wire(P::SVR_REDOREV_GAME_START,
                                Body().i32(1).i32(42).i32(2).i32(100).i64(300).i32(2).i32(42).i64(900).i32(100).i32(43).i64(800).i32(100)));
    // With two records, a wrong width for betNum would push the second one out of place.
    EXPECT_EQ(start["users"], Json::parse(R"([{"uid":42,"money":900,"betNum":100},{"uid":43,"money":800,"betNum":100}])"));
    Json over = decodeOne(wire(P::SVR_REDOREV_GAME_OVER,
                               Body().i64(300).i32(1).i32(42).i32(10).i32(1).i32(2).i32(5).i64(1200).i64(7).i64(300).u8(3).raw({9, 10, 11}).i32(6)));
    EXPECT_EQ(over["users"], Json::parse(R"([{"uid":42,"exp":10,"loseRounds":1,"winRounds":2,"gainExp":5,"money":1200,"gold":7,"winMoney":300,"cards":[9,10,11],"cardType":6}])"));
}

TEST_F(PacketParser, RowsFollowTheRunningScene) {
    LogCapture log;
    const Bytes exitRoom = wire(P::SVR_REDOREV_EXIT_ROOM, Body().u8(0).i64(1500).i64(30));
    const Bytes gameOver = wire(P::SVR_REDOREV_GAME_OVER, Body().i64(0).i32(0));
    // Outside the card table only the lobby's rows decode.
    for (const Bytes& dropped : {wire(P::SVR_SEND_CHAT, Body().i32(1).text("hi")), wire(P::SVR_STOP, Body().i32(1)),
                                 wire(P::SVR_COMMON_BROADCAST, Body().i32(1).text("{}")), gameOver, exitRoom}) {
        EXPECT_TRUE(readAll(dropped).empty());
    }
    EXPECT_TRUE(log.has("========> [NOT_PROCESSED_PKG] ========> 4004"));
    for (const Bytes& decoded : {kLogin, kHeartBeat, wire(P::SVR_GET_TABLE, Body().u8(1)),
                                 wire(P::SVR_FOLLOW, Body().i32(1).i32(2).i32(3)),
                                 wire(P::SVR_PHP_MESSAGE, Body().text("{}").i32(4)),
                                 wire(P::SVR_REFRESH_MONEY, Body().i64(1).i64(2).i64(3))}) {
        EXPECT_EQ(readAll(decoded).size(), 1u);
    }

    scene.set(ROOM);
    EXPECT_EQ(decodeOne(exitRoom), Json({{"ret", 0}, {"money", 1500}, {"gold", 30}, {"cmd", 0x2002}}))
        << "the card table's row, not the protocol's";
    EXPECT_EQ(decodeOne(gameOver), Json({{"betAll", 0}, {"users", Json::array()}, {"cmd", 0x4004}}));
    EXPECT_EQ(decodeOne(wire(P::SVR_SEND_CHAT, Body().i32(1).text("hi"))),
              Json({{"uid", 1}, {"message", "hi"}, {"cmd", 0x2003}}));

    // The scene is read when the packet completes, not when it began.
    readAll(Bytes(exitRoom.begin(), exitRoom.begin() + 14));
    scene.set(HALL);
    // The header and 3 body bytes arrived at the card table and the rest in the hall, where this
    // reply has no row, so the packet is dropped.
    EXPECT_TRUE(readAll(Bytes(exitRoom.begin() + 14, exitRoom.end())).empty());
}

TEST_F(PacketParser, CheckByteIsNotVerified) {
    Bytes altered = kHeartBeat;
    // Byte 10, the last of the header, is the check byte; the XOR is sure to change it.
    altered[10] ^= 0x5A;
    EXPECT_EQ(decodeOne(altered), kHeartBeatPacket);
}

TEST_F(PacketParser, ByteBufferChunksAreReadFromTheirReadPosition) {
    engine::ByteBuffer chunk(concat({Bytes{0xAA, 0xBB}, kHeartBeat}));
    // Reading from position 0 would take AA BB as the start of a header and fail.
    chunk.setReadPos(2);
    rdv::PacketParser::ReadResult result = parser.read(chunk);
    EXPECT_EQ(result.packets, std::vector<Json>{kHeartBeatPacket});
    EXPECT_EQ(chunk.getBytesAvailable(), 0u);
}

TEST_F(PacketParser, LogsTheDocumentedLines) {
    LogCapture log;
    readAll(concat({kHeartBeat, kLandFall}));
    // 26 is 15 + 11, and commands are shown in hexadecimal. In the field line, 012-015 are byte
    // positions in the packet counted from 1, so the body starts at 12, behind the 11 header
    // bytes, and 004 is the field's width. The parser looks once more when nothing is left, hence
    // the last line.
    const std::vector<std::string> expected = {
        "available =26, buffLen = 0",
        "command 200 bodylen 4",
        "available + buffLen = 26, HEAD_LEN + bodyLen = 15",
        "[PACK_PARSE] len: 15 [" + engine::ByteBuffer(kHeartBeat).toHexString() + "]",
        "[012-015][004]random=77",
        "available =11, buffLen = 0",
        "command 10f bodylen 0",
        "无包体，直接返回一个只有cmd字段的table",
        "available =0, buffLen = 0",
    };
    EXPECT_EQ(log.messages(), expected);
    EXPECT_EQ(log.lines[0].substr(0, 33), "[DEBUG][GameSocket.PacketParser][");
}

TEST_F(PacketParser, RowFormBeyondTheTables) {
    // What the row form allows and no table row uses yet: optional fields, fixed counts,
    // conditions inside arrays and rows that decode themselves.
    static constexpr std::int64_t kOne[] = {1};
    static constexpr PacketClause kFlagIsOne[] = {{"flag", kOne}};
    // A card has no flag of its own, so the clause is checked against the packet's flag. In
    // kRecord the record's own flag decides, even when the packet's is different.
    static constexpr PacketField kCard[] = {{.name = "card", .type = T::UBYTE, .depends = kFlagIsOne}};
    static constexpr PacketField kRecord[] = {
        {.name = "flag", .type = T::UBYTE},
        {.name = "extra", .type = T::UBYTE, .depends = kFlagIsOne},
    };
    // pair has a fixed length and therefore no count byte in the body, while records has one. The
    // body may end before tail because that field is optional.
    static constexpr PacketField kFmt[] = {
        {.name = "flag", .type = T::UBYTE},
        {.name = "pair", .type = T::ARRAY, .fmt = kCard, .fixedLength = 2},
        {.name = "records", .type = T::ARRAY, .fmt = kRecord},
        {.name = "tail", .type = T::INT, .optional = true},
    };
    static const PacketRow kRow = rows::row(kFmt);

    rdv::PacketParser custom = parserFor(kRow);
    // flag 1: both cards read; records: flag 0 (no extra) and flag 1 (extra); no tail.
    std::vector<Json> packets = custom.read(std::span<const std::uint8_t>(wire(9, Body().raw({1, 7, 8, 2, 0, 1, 5})))).packets;
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], Json::parse(R"({"flag":1,"pair":[7,8],"records":[{"flag":0},{"flag":1,"extra":5}],"cmd":9})"));
    // flag 0: the cards take no bytes and are not listed; the tail is there.
    packets = custom.read(std::span<const std::uint8_t>(wire(9, Body().raw({0, 0}).i32(6)))).packets;
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], Json::parse(R"({"flag":0,"pair":[],"records":[],"tail":6,"cmd":9})"));

    // decode takes the place of the field list and reads the body itself; cmd is still added by
    // the parser. Below, the first body gives 2 + 3 = 5, while the second has one byte for two
    // reads and its packet is dropped.
    static const PacketRow kByHand{.ver = 1, .fmt = {}, .decode = [](Json& packet, engine::ByteBuffer& body) {
        packet["sum"] = body.readUInt8() + body.readUInt8();
    }};
    rdv::PacketParser byHand = parserFor(kByHand);
    packets = byHand.read(std::span<const std::uint8_t>(concat({wire(9, Body().raw({2, 3})), wire(9, Body().raw({2}))}))).packets;
    EXPECT_EQ(packets, std::vector<Json>{Json({{"sum", 5}, {"cmd", 9}})}) << "the second body is too short";
}
