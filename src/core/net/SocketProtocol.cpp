/*
 * Lays out the general game-server messages as compile-time tables and defines two protocol
 * objects over them. Field arrays are wrapped into rows, and rows are keyed by command id in a
 * request table and a reply table. Replies also needed outside the card table have a named row,
 * which both the full reply table and the shorter hall table use, so one edit to a field array
 * reaches both. Order and width within an array are the wire layout; field names are the keys
 * under which callers supply or find the values.
 */
#include "core/net/SocketProtocol.h"

#include "core/net/HallSocketProtocol.h"
#include "core/net/ProtocolRows.h"

namespace rdv {

namespace {

using namespace rows;
using P = SocketProtocol;

// Requests; every field always present.
constexpr PacketField CLI_GET_TABLEID_FMT[] = {field("uid", T::INT), field("gameId", T::INT), field("level", T::INT)};
// The answer, SVR_FOLLOW_FMT, repeats these three fields under the same id, but from an array of
// its own.
constexpr PacketField CLI_FOLLOW_FMT[] = {field("uid", T::INT), field("gameId", T::INT), field("tid", T::INT)};
// The builder writes each element from a record with the key `value`.
constexpr PacketField HEART_BEAT_VALUE_FMT[] = {field("value", T::INT)};
// The list has a 1-byte length and 4-byte elements: `random` holding {value: 7} and {value: 9} is
// written as 1 + 2 * 4 = 9 bytes. One length byte cannot express more than 255 elements.
constexpr PacketField CLI_SVR_HEART_BEAT_FMT[] = {array("random", T::BYTE, HEART_BEAT_VALUE_FMT)};
// `deviceId` is a SHORT, narrower than the other numbers in these requests. The `token` key also
// matters to PacketBuilder, which withholds the bytes of a packet carrying it from the debug log.
constexpr PacketField CLI_LOGIN_FMT[] = {
    field("uid", T::INT), field("token", T::STRING), field("version", T::STRING),
    field("channel", T::STRING), field("deviceId", T::SHORT),
};
constexpr PacketField CLI_EXIT_ROOM_FMT[] = {field("uid", T::INT)};
// The text is under `chatInfo` on the way out and under `message` in the broadcast; faces use
// `info` both ways.
constexpr PacketField CLI_SEND_CHAT_FMT[] = {field("uid", T::INT), field("chatInfo", T::STRING)};
constexpr PacketField CLI_SEND_FACE_FMT[] = {field("uid", T::INT), field("info", T::STRING)};
constexpr PacketField CLI_ADD_FRIEND_FMT[] = {field("sendUid", T::INT), field("toUid", T::INT)};
constexpr PacketField CLI_REWAED_DEALER_FMT[] = {field("uid", T::INT), field("fee", T::LONG)};
// `id` precedes `money` here, while SVR_DICE_PROP_FMT has `money` before `id`; the two arrays are
// not interchangeable.
constexpr PacketField CLI_SEND_PRO_FMT[] = {
    field("uid", T::INT), field("duid", T::INT), field("id", T::INT), field("money", T::LONG),
};
constexpr PacketField CLI_COMMON_BROADCAST_FMT[] = {field("uid", T::INT), field("msg", T::STRING)};
// This id, 0x2201, has no row in the reply tables below.
constexpr PacketField CLI_UPDATE_USERINFO_FMT[] = {field("uid", T::INT), field("userinfo", T::STRING)};

// Id 0x2002 is the one request id that the card table's own request table has too; both rows
// consist of `uid` alone.
constexpr PacketTableEntry CONFIG[] = {
    {P::CLI_GET_TABLEID, row(CLI_GET_TABLEID_FMT)},
    {P::CLI_FOLLOW, row(CLI_FOLLOW_FMT)},
    {P::CLI_SVR_HEART_BEAT, row(CLI_SVR_HEART_BEAT_FMT)},
    {P::CLI_LOGIN, row(CLI_LOGIN_FMT)},
    {P::CLI_EXIT_ROOM, row(CLI_EXIT_ROOM_FMT)},
    {P::CLI_SEND_CHAT, row(CLI_SEND_CHAT_FMT)},
    {P::CLI_SEND_FACE, row(CLI_SEND_FACE_FMT)},
    {P::CLI_ADD_FRIEND, row(CLI_ADD_FRIEND_FMT)},
    {P::CLI_REWAED_DEALER, row(CLI_REWAED_DEALER_FMT)},
    {P::CLI_SEND_PRO, row(CLI_SEND_PRO_FMT)},
    {P::CLI_COMMON_BROADCAST, row(CLI_COMMON_BROADCAST_FMT)},
    {P::CLI_UPDATE_USERINFO, row(CLI_UPDATE_USERINFO_FMT)},
};

// Replies and broadcasts.
constexpr PacketField SVR_LOGIN_FMT[] = {
    field("ret", T::BYTE),
    field("table", T::INT, RET_IS_0_OR_1),
    field("GameId", T::INT, RET_IS_0_OR_1),
    field("IP", T::STRING, RET_IS_0_OR_1),
    field("port", T::INT, RET_IS_0_OR_1),
    field("level", T::SHORT, RET_IS_0_OR_1),
};
// Both `ret` 0 and `ret` 1 bring the table and address fields; with `ret` 2, for instance, the row
// ends after one byte. Keys are case-sensitive: `GameId` and `IP` here, `gameId` and `ip` in the
// table assignment.
constexpr PacketRow SVR_LOGIN_ROW = row(SVR_LOGIN_FMT);
// Body-less: the row has no field entries.
constexpr PacketRow SVR_LAND_FALL_ROW = row({});
constexpr PacketField SVR_GET_TABLE_FMT[] = {
    field("ret", T::BYTE),
    field("tid", T::INT, RET_IS_0),
    field("gameId", T::INT, RET_IS_0),
    field("level", T::INT, RET_IS_0),
    field("ip", T::STRING, RET_IS_0),
    field("port", T::INT, RET_IS_0),
};
// Stricter than the login: only `ret` 0 brings the remaining fields. `level` is also an INT here
// and a SHORT in the login, so neither array can stand in for the other.
constexpr PacketRow SVR_GET_TABLE_ROW = row(SVR_GET_TABLE_FMT);
constexpr PacketField SVR_FOLLOW_FMT[] = {field("uid", T::INT), field("gameId", T::INT), field("tid", T::INT)};
constexpr PacketRow SVR_FOLLOW_ROW = row(SVR_FOLLOW_FMT);
// A single 4-byte number, although the request sends a list under the same name `random`. Decoding
// the answer with the request's row would take its first byte as a list length.
constexpr PacketField SVR_HEART_BEAT_FMT[] = {field("random", T::INT)};
constexpr PacketRow SVR_HEART_BEAT_ROW = row(SVR_HEART_BEAT_FMT);
// 1 + 8 = 9 bytes on success, 1 byte otherwise. The card table's row for this id goes on with
// `gold`.
constexpr PacketField SVR_EXIT_ROOM_FMT[] = {field("ret", T::BYTE), field("money", T::LONG, RET_IS_0)};
constexpr PacketField SVR_SEND_CHAT_FMT[] = {field("uid", T::INT), field("message", T::STRING)};
constexpr PacketField SVR_SEND_FACE_FMT[] = {field("uid", T::INT), field("info", T::STRING)};
// Mirrors the request field for field and has no `ret`, so the body reports no success or failure.
constexpr PacketField SVR_ADD_FRIEND_FMT[] = {field("sendUid", T::INT), field("toUid", T::INT)};
// A 4-byte `ret`, unlike the 1-byte `ret` of the other replies.
constexpr PacketField SVR_STOP_FMT[] = {field("ret", T::INT)};
// The fields after `ret` are unconditional: 1 + 4 + 8 + 8 = 21 bytes are expected even when `ret`
// is not 0.
constexpr PacketField SVR_REWAED_DEALER_FMT[] = {
    field("ret", T::BYTE), field("uid", T::INT), field("money", T::LONG), field("tips", T::LONG),
};
// Only a result code; the amounts are in SVR_DICE_PROP_FMT, a separate message.
constexpr PacketField SVR_SEND_PRO_FMT[] = {field("ret", T::BYTE)};
constexpr PacketField SVR_REFRESH_MONEY_FMT[] = {
    field("money", T::LONG), field("gold", T::LONG), field("safebox", T::LONG),
};
// Three 8-byte balances, 24 bytes, with no `uid`.
constexpr PacketRow SVR_REFRESH_MONEY_ROW = row(SVR_REFRESH_MONEY_FMT);
// The same balances behind a 4-byte `uid`, 28 bytes. Its id differs from the shorter form's, and
// that is what tells them apart, since neither body carries a marker.
constexpr PacketField SVR_REFRESH_MONEY_UID_FMT[] = {
    field("uid", T::INT), field("money", T::LONG), field("gold", T::LONG), field("safebox", T::LONG),
};
constexpr PacketField SVR_COMMON_BROADCAST_FMT[] = {field("uid", T::INT), field("msg", T::STRING)};
constexpr PacketField SVR_DICE_PROP_FMT[] = {
    field("uid", T::INT), field("tuid", T::INT), field("money", T::LONG), field("id", T::INT),
};
constexpr PacketField SVR_PHP_MESSAGE_FMT[] = {field("msg", T::STRING), field("phpType", T::INT)};
// `msg` comes first and is of variable length, so `phpType` can be read only after the string has
// been consumed.
constexpr PacketRow SVR_PHP_MESSAGE_ROW = row(SVR_PHP_MESSAGE_FMT);

// A reply needed in the hall as well must be entered in HALL_SERVER_CONFIG too; a row added only
// here is not found there.
constexpr PacketTableEntry SERVER_CONFIG[] = {
    {P::SVR_LOGIN, SVR_LOGIN_ROW},
    {P::SVR_LAND_FALL, SVR_LAND_FALL_ROW},
    {P::SVR_GET_TABLE, SVR_GET_TABLE_ROW},
    {P::SVR_FOLLOW, SVR_FOLLOW_ROW},
    {P::SVR_HEART_BEAT, SVR_HEART_BEAT_ROW},
    {P::SVR_EXIT_ROOM, row(SVR_EXIT_ROOM_FMT)},
    {P::SVR_SEND_CHAT, row(SVR_SEND_CHAT_FMT)},
    {P::SVR_SEND_FACE, row(SVR_SEND_FACE_FMT)},
    {P::SVR_ADD_FRIEND, row(SVR_ADD_FRIEND_FMT)},
    {P::SVR_STOP, row(SVR_STOP_FMT)},
    {P::SVR_REWAED_DEALER, row(SVR_REWAED_DEALER_FMT)},
    {P::SVR_SEND_PRO, row(SVR_SEND_PRO_FMT)},
    {P::SVR_REFRESH_MONEY, SVR_REFRESH_MONEY_ROW},
    {P::SVR_REFRESH_MONEY_UID, row(SVR_REFRESH_MONEY_UID_FMT)},
    {P::SVR_COMMON_BROADCAST, row(SVR_COMMON_BROADCAST_FMT)},
    {P::SVR_DICE_PROP, row(SVR_DICE_PROP_FMT)},
    {P::SVR_PHP_MESSAGE, SVR_PHP_MESSAGE_ROW},
};

// Uses the named rows and never builds its own, which keeps the hall's decoding equal to that of
// SERVER_CONFIG. The order of entries differs between the two tables.
constexpr PacketTableEntry HALL_SERVER_CONFIG[] = {
    {P::SVR_HEART_BEAT, SVR_HEART_BEAT_ROW},
    {P::SVR_LAND_FALL, SVR_LAND_FALL_ROW},
    {P::SVR_REFRESH_MONEY, SVR_REFRESH_MONEY_ROW},
    {P::SVR_LOGIN, SVR_LOGIN_ROW},
    {P::SVR_GET_TABLE, SVR_GET_TABLE_ROW},
    {P::SVR_PHP_MESSAGE, SVR_PHP_MESSAGE_ROW},
    {P::SVR_FOLLOW, SVR_FOLLOW_ROW},
};

}  // namespace

// Constant-initialised, so any code that runs before main can already use them.
constinit const SocketProtocol SOCKET_PROTOCOL{{.CONFIG = {CONFIG}, .SERVER_CONFIG = {SERVER_CONFIG}}};
// On the right, `HALL_SERVER_CONFIG` is the array above; `.SERVER_CONFIG` names the member it
// fills. A request looked up in this object finds no row.
constinit const PacketProtocol HALL_SOCKET_PROTOCOL{.CONFIG = {}, .SERVER_CONFIG = {HALL_SERVER_CONFIG}};

}  // namespace rdv
