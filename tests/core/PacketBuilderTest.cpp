/*
 * Checks the bytes PacketBuilder makes from a command, a row of field descriptions and named
 * values. setParameter and setParameters gather the values, and build writes the row's fields in
 * row order, high byte first. These packets are an 11-byte header (total length, the letters LW,
 * two zero bytes, command, check byte) and a body whose bytes are replaced through
 * Code::SocketJiami; plainBody undoes that, so tests can compare readable bytes. The row chosen
 * for a command depends on the running scene, so the scene has to be set before chooseRequestRow
 * is called.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/CodecTestSupport.h"
#include "core/net/ProtocolRows.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketBuilder.h"
#include "core/socket/PacketWriter.h"

using namespace rdv;
using namespace codec_test;
using P = SocketProtocol;
using T = PACKET_DATA_TYPE;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The plain body a one-field row gives for a value (none: the parameter is not set).
Bytes bodyOf(const PacketField& field, std::optional<Json> value) {
    const PacketField fmt[] = {field};
    const PacketRow row = rows::row(fmt);
    // The packet is built inside this function because the builder is given the address of row,
    // which is gone on return.
    PacketBuilder builder(0x7000, &row, "T");
    // An absent value leaves the parameter unset, so the default for a missing field gets written.
    if (value) builder.setParameter(field.name, *value);
    return plainBody(builder.build());
}

Bytes built(int cmd, const Json& values, const std::string& scene) {
    SceneName running(scene);
    PacketBuilder builder(cmd, PacketBuilder::chooseRequestRow(SOCKET_PROTOCOL, cmd), "GameSocket");
    return builder.setParameters(values).build().toVector();
}

}  // namespace

TEST(PacketBuilder, ChatRequestIsTheTwentyThreeBytesWithCheckByteD5) {
    SceneName running(HALL);
    PacketBuilder builder(P::CLI_SEND_CHAT, PacketBuilder::chooseRequestRow(SOCKET_PROTOCOL, P::CLI_SEND_CHAT),
                          "GameSocket");
    engine::ByteBuffer packet = builder.setParameter("uid", 1).setParameter("chatInfo", "abc").build();

    // The text's length, 4, counts its closing zero.
    const Bytes plain = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x61, 0x62, 0x63, 0x00};
    // 0x17 is 23: 11 header bytes and 12 of body. The check byte brings the sum of the plain body
    // up to a multiple of 256: 1 + 4 + 0x61 + 0x62 + 0x63 is 299, which leaves 43, and 256 - 43 is
    // 213, or 0xD5. It is taken over the plain bytes, not the scrambled ones.
    Bytes expected = {0x00, 0x00, 0x00, 0x17, 0x4C, 0x57, 0x00, 0x00, 0x20, 0x03, 0xD5};
    for (std::uint8_t b : plain) expected.push_back(Code::SocketJiami[b]);
    EXPECT_EQ(packet.toVector(), expected);
    EXPECT_EQ(builder.getCode(), 0xD5);
}

TEST(PacketBuilder, AbcBodyGivesCheckByteDA) {
    // Three one-byte texts in "ubyte" fields go out as their bytes: the plain body is "abc".
    const PacketField fmt[] = {rows::field("a", T::UBYTE), rows::field("b", T::UBYTE), rows::field("c", T::UBYTE)};
    const PacketRow row = rows::row(fmt);
    engine::ByteBuffer packet = PacketBuilder(0x2003, &row, "T").setParameters({{"a", "a"}, {"b", "b"}, {"c", "c"}}).build();
    const Bytes head(packet.data(), packet.data() + 11);
    EXPECT_EQ(head, (Bytes{0x00, 0x00, 0x00, 0x0E, 0x4C, 0x57, 0x00, 0x00, 0x20, 0x03, 0xDA}));
    EXPECT_EQ(plainBody(packet), (Bytes{0x61, 0x62, 0x63}));
}

// A text of one character in a one-byte field gives its character code, so the text 5 is 0x35,
// while a longer text is read as a number, so the text 12 is 0x0C. What cannot be read as a number
// becomes 0. A missing number still takes up the field's full width, and a missing text is written
// as an empty one, five bytes long.
TEST(PacketBuilder, WritesEachFieldTypeAsItsWireForm) {
    struct Case {
        const char* what;
        T type;
        std::optional<Json> value;
        Bytes plain;
    } cases[] = {
        {"one-byte text in ubyte is its byte", T::UBYTE, Json("5"), {0x35}},
        {"number in ubyte", T::UBYTE, Json(5), {0x05}},
        {"text spelling a number in ubyte", T::UBYTE, Json("12"), {0x0C}},
        {"missing ubyte", T::UBYTE, std::nullopt, {0x00}},
        {"-1 in byte", T::BYTE, Json(-1), {0xFF}},
        {"text -1 in byte", T::BYTE, Json("-1"), {0xFF}},
        {"one-byte text in byte", T::BYTE, Json("A"), {0x41}},
        {"short", T::SHORT, Json(-2), {0xFF, 0xFE}},
        {"ushort", T::USHORT, Json(65535), {0xFF, 0xFF}},
        {"int", T::INT, Json(-2), {0xFF, 0xFF, 0xFF, 0xFE}},
        {"uint", T::UINT, Json(4294967295LL), {0xFF, 0xFF, 0xFF, 0xFF}},
        {"hexadecimal text in int", T::INT, Json("0x10"), {0x00, 0x00, 0x00, 0x10}},
        {"fraction in int is rounded down", T::INT, Json(7.9), {0x00, 0x00, 0x00, 0x07}},
        {"true is no number", T::INT, Json(true), {0x00, 0x00, 0x00, 0x00}},
        {"text that is no number", T::INT, Json("12a"), {0x00, 0x00, 0x00, 0x00}},
        {"2^32+5 in long", T::LONG, Json(4294967301LL), {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05}},
        {"-2 in long", T::LONG, Json(-2), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"-2 in ulong", T::ULONG, Json(-2), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"text 2^32+5 in long", T::LONG, Json("4294967301"), {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05}},
        {"missing long", T::LONG, std::nullopt, Bytes(8, 0x00)},
        {"text", T::STRING, Json("abc"), {0x00, 0x00, 0x00, 0x04, 0x61, 0x62, 0x63, 0x00}},
        {"empty text", T::STRING, Json(""), {0x00, 0x00, 0x00, 0x01, 0x00}},
        {"missing text", T::STRING, std::nullopt, {0x00, 0x00, 0x00, 0x01, 0x00}},
        {"number in a text field is its decimal text", T::STRING, Json(7), {0x00, 0x00, 0x00, 0x02, 0x37, 0x00}},
        {"missing list", T::ARRAY, std::nullopt, {0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bodyOf(rows::field("v", c.type), c.value), c.plain) << c.what;
    }
}

TEST(PacketBuilder, HeartBeatIsACountByteThenEachValue) {
    EXPECT_EQ(built(P::CLI_SVR_HEART_BEAT, {{"random", {{{"value", 7}}}}}, HALL),
              wire(P::CLI_SVR_HEART_BEAT, Body().u8(1).i32(7)));
    const Bytes two = built(P::CLI_SVR_HEART_BEAT, {{"random", {{{"value", 2147483647}}, {{"value", 3}}}}}, HALL);
    // The 20 bytes are the 11 of the header, the count byte and two 4-byte values.
    EXPECT_EQ(two.size(), 20u);
    EXPECT_EQ(two, wire(P::CLI_SVR_HEART_BEAT, Body().u8(2).i32(2147483647).i32(3)));
}

TEST(PacketBuilder, ArraysWriteTheirCountTypeAndNestedRecords) {
    const PacketField card[] = {rows::field("card", T::BYTE)};
    const PacketField record[] = {rows::field("uid", T::INT), rows::array("cards", T::BYTE, card)};
    const PacketField users = rows::array("users", T::INT, record);
    // The count is 3 although the last element is a text, which goes out as uid 0 with no cards;
    // leaving it out would make the count disagree with the records behind it.
    const Json list = {{{"uid", 5}, {"cards", {{{"card", 1}}, {{"card", 2}}}}}, {{"uid", 6}}, "not a record"};
    // A record missing a field, or an element that is no record, writes the missing values.
    EXPECT_EQ(bodyOf(users, list),
              Body().i32(3).i32(5).u8(2).u8(1).u8(2).i32(6).u8(0).i32(0).u8(0).bytes);
    EXPECT_EQ(bodyOf(users, Json::object()), Body().i32(0).bytes) << "a value that is no list counts as none";

    // A list longer than its count type can say is cut, so that the count matches what follows.
    Json many = Json::array();
    // 130 is above 127, the largest count a signed byte can hold. The first 127 records are kept,
    // so the last byte is the value 126.
    for (int i = 0; i < 130; ++i) many.push_back({{"value", i}});
    const PacketField value[] = {rows::field("value", T::UBYTE)};
    const Bytes body = bodyOf(rows::array("values", T::BYTE, value), many);
    ASSERT_EQ(body.size(), 1u + 127u);
    EXPECT_EQ(body[0], 127);
    EXPECT_EQ(body[127], 126);
}

TEST(PacketBuilder, WritesEveryFieldWhateverItsCondition) {
    // The client's builder ignores conditions; the game server's writer honours them.
    const PacketRow* login = SOCKET_PROTOCOL.SERVER_CONFIG.find(P::SVR_LOGIN);
    const Json refused = {{"ret", 2}};
    engine::ByteBuffer all = PacketBuilder(P::SVR_LOGIN, login, "T").setParameters(refused).build();
    // Header 11, ret 1, table 4, GameId 4, an empty IP 5 (length and closing zero), port 4 and
    // level 2 make 31 bytes. The writer that honours the conditions stops after ret 2, at 12
    // bytes.
    EXPECT_EQ(all.getLength(), 11u + 1 + 4 + 4 + 5 + 4 + 2);
    EXPECT_EQ(PacketWriter::writePacket(P::SVR_LOGIN, login, refused, PacketWriter::Depends::HONOUR).toVector(),
              wire(P::SVR_LOGIN, Body().u8(2)));
}

TEST(PacketBuilder, HeaderAloneWithoutFieldsToWrite) {
    const PacketRow empty = rows::row({});
    const Bytes headerOnly = header(11, 0x2017);
    EXPECT_EQ(PacketBuilder(0x2017, nullptr, "T").setParameter("uid", 1).build().toVector(), headerOnly) << "no row";
    EXPECT_EQ(PacketBuilder(0x2017, &empty, "T").setParameter("uid", 1).build().toVector(), headerOnly)
        << "a row without fields";
}

// Values are looked up by the row's field names and written in the row's order: sendUid comes
// first although toUid was given first, and extra is dropped. In the second builder sendUid goes
// from 1 to 2 and toUid from 3 to 4.
TEST(PacketBuilder, OnlyTheRowsFieldsReachTheWireAndLaterValuesWin) {
    EXPECT_EQ(built(P::CLI_ADD_FRIEND, {{"toUid", 9}, {"extra", 99}, {"sendUid", 8}}, HALL),
              wire(P::CLI_ADD_FRIEND, Body().i32(8).i32(9)));
    PacketBuilder builder(P::CLI_ADD_FRIEND, SOCKET_PROTOCOL.CONFIG.find(P::CLI_ADD_FRIEND), "T");
    builder.setParameter("sendUid", 1).setParameters({{"sendUid", 2}, {"toUid", 3}}).setParameter("toUid", 4);
    EXPECT_EQ(builder.build().toVector(), wire(P::CLI_ADD_FRIEND, Body().i32(2).i32(4)));
}

// 0x80 + 0x80 is 256, whose low byte is 0. The difference 256 - 0 would not fit into one byte, so
// the check byte is 0.
TEST(PacketBuilder, CheckByteIsZeroWhenThePlainBodySumsToAMultipleOf256) {
    const PacketField fmt[] = {rows::field("a", T::UBYTE), rows::field("b", T::UBYTE)};
    const PacketRow row = rows::row(fmt);
    PacketBuilder builder(1, &row, "T");
    engine::ByteBuffer packet = builder.setParameters({{"a", 0x80}, {"b", 0x80}}).build();
    EXPECT_EQ(builder.getCode(), 0);
    EXPECT_EQ(packet.data()[10], 0);
}

TEST(PacketBuilder, RequestRowsFollowTheRunningScene) {
    const Json fold = {{"uid", 3}, {"ptype", 1}, {"money", 0}};
    // Outside the card table its requests have no row, except 0x2002, which the protocol also has.
    EXPECT_EQ(built(P::CLI_REDOREV_ACTION, fold, HALL), header(11, P::CLI_REDOREV_ACTION));
    EXPECT_EQ(built(P::CLI_REDOREV_EXIT_ROOM, {{"uid", 3}}, HALL), wire(P::CLI_EXIT_ROOM, Body().i32(3)));
    // At the card table a fold carries `money` 0 as eight zero bytes.
    EXPECT_EQ(built(P::CLI_REDOREV_ACTION, fold, ROOM), wire(P::CLI_REDOREV_ACTION, Body().i32(3).i32(1).i64(0)));
    EXPECT_EQ(built(P::CLI_SEND_FACE, {{"uid", 3}, {"info", 7}}, ROOM),
              wire(P::CLI_SEND_FACE, Body().i32(3).text("7")))
        << "the protocol's rows serve at the card table where its own have none";
}

// 2002 is the command in hexadecimal and 15 the packet's full length, 11 + 4.
TEST(PacketBuilder, LogsTheBuiltPacket) {
    LogCapture log;
    engine::ByteBuffer packet =
        PacketBuilder(P::CLI_EXIT_ROOM, SOCKET_PROTOCOL.CONFIG.find(P::CLI_EXIT_ROOM), "GameSocket").setParameter("uid", 1).build();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(),
              "[DEBUG][GameSocket.PacketParser][build]BUILD PACKET ==> 2002(15)[" + packet.toHexString() + "]");
}

// The body is scrambled through a fixed table, one byte for one byte, so its hexadecimal form
// would reveal the token as well. Each captured line is checked, not just the last.
TEST(PacketBuilder, APacketCarryingATokenIsLoggedWithoutItsBytes) {
    LogCapture log;
    const std::string token = "tok-5e3c1d";
    engine::ByteBuffer packet = PacketBuilder(P::CLI_LOGIN, SOCKET_PROTOCOL.CONFIG.find(P::CLI_LOGIN), "GameSocket")
                                    .setParameters({{"uid", 1}, {"token", token}, {"version", "1.0.2"},
                                                    {"channel", "2004102"}, {"deviceId", 1}})
                                    .build();
    ASSERT_FALSE(log.lines.empty());
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find(token), std::string::npos);
        EXPECT_EQ(line.find(packet.toHexString()), std::string::npos) << "the scrambled bytes give the token away";
    }
    EXPECT_NE(log.lines.back().find("bytes withheld"), std::string::npos);
}
