/*
 * Lays out the card table's packets as compile-time data. Each array lists a message's fields in
 * wire order with their widths, and a condition leaves a field out unless earlier fields hold the
 * named values. Two tables tie command ids to rows over these arrays, one for requests and one for
 * replies, and the protocol object at the end joins them. Rows are built from spans, so the arrays
 * need static storage, and an array used under several ids changes all of those messages together.
 */
#include "core/net/RedorevSocketProtocol.h"

#include "core/net/ProtocolRows.h"
#include "core/net/SocketProtocol.h"

namespace rdv {

namespace {

using namespace rows;
using P = SocketProtocol;

// Requests; every field always present.
constexpr PacketField CLI_LOGIN_ROOM_FMT[] = {
    field("uid", T::INT), field("gameId", T::INT), field("tid", T::INT), field("userinfo", T::STRING),
};
// Shared by five requests and by the see-card broadcast in SERVER_CONFIG, so a field added here
// would change six messages.
constexpr PacketField UID_FMT[] = {field("uid", T::INT)};
// Has the same fields as UID_SEAT_FMT but is a separate array, so a change to this request leaves
// the leave and stand-up broadcasts alone.
constexpr PacketField CLI_REQUEST_SEAT_FMT[] = {field("uid", T::INT), field("seatId", T::INT)};
// A fold carries `money` 0.
constexpr PacketField CLI_ACTION_FMT[] = {field("uid", T::INT), field("ptype", T::INT), field("money", T::LONG)};
constexpr PacketField CLI_VS_USER_REP_FMT[] = {field("uid", T::INT), field("op", T::BYTE)};

// A request and its answer can share an id and still differ in shape: 0x2016 goes out as a lone
// `uid` and comes back as cards, which is why replies have a table of their own.
constexpr PacketTableEntry CONFIG[] = {
    {P::CLI_REDOREV_LOGIN_ROOM, row(CLI_LOGIN_ROOM_FMT)},
    {P::CLI_REDOREV_EXIT_ROOM, row(UID_FMT)},
    {P::CLI_REDOREV_CHG_TABLE, row(UID_FMT)},
    {P::CLI_REDOREV_REQUEST_SEAT, row(CLI_REQUEST_SEAT_FMT)},
    {P::CLI_REDOREV_REQ_STAND, row(UID_FMT)},
    {P::CLI_REDOREV_SEE_CARD, row(UID_FMT)},
    {P::CLI_REDOREV_ACTION, row(CLI_ACTION_FMT)},
    {P::CLI_REDOREV_VS_USER, row(UID_FMT)},
    {P::CLI_REDOREV_VS_USER_REP, row(CLI_VS_USER_REP_FMT)},
};

// A seated player, in the room login's `players` and in a sit-down broadcast.
constexpr PacketField SEATED_PLAYER_FMT[] = {
    field("uid", T::INT), field("seatId", T::INT), field("money", T::LONG), field("gold", T::LONG),
    field("userinfo", T::STRING), field("gameinfo", T::STRING), field("state", T::INT),
};
// The element key differs by message: `cardId` in the snapshot, `mCard` in the see-card reply,
// `card` in the results. Code that reads the decoded cards has to use the matching key.
constexpr PacketField CARD_ID_FMT[] = {field("cardId", T::BYTE)};
// `betNum` is 8 bytes here and 4 in a game-start record.
constexpr PacketField SNAPSHOT_USER_FMT[] = {
    field("uid", T::INT), field("isFold", T::BYTE), field("isSeen", T::BYTE), field("betNum", T::LONG),
};
// Fields 11 to 21 are the snapshot of a running hand for a player who joins while it is played;
// their `state` is the table's (field 4), never the `state` inside a `players` record.
constexpr PacketField SVR_LOGIN_ROOM_FMT[] = {
    field("ret", T::BYTE),
    field("tid", T::INT, RET_IS_0),
    field("level", T::INT, RET_IS_0),
    field("state", T::INT, RET_IS_0),
    field("smallbet", T::INT, RET_IS_0),
    field("dSeatId", T::INT, RET_IS_0),
    field("maxBlindCount", T::INT, RET_IS_0),
    field("potLimit", T::LONG, RET_IS_0),
    field("chaalLimit", T::LONG, RET_IS_0),
    array("players", T::BYTE, SEATED_PLAYER_FMT, RET_IS_0),
    field("totalBet", T::LONG, RET_IS_0_AND_STATE_IS_1),
    field("blindBet", T::LONG, RET_IS_0_AND_STATE_IS_1),
    field("vsUid", T::INT, RET_IS_0_AND_STATE_IS_1),
    field("operSeatId", T::INT, RET_IS_0_AND_STATE_IS_1),
    field("vsNum", T::BYTE, RET_IS_0_AND_STATE_IS_1),
    field("isSeen", T::BYTE, RET_IS_0_AND_STATE_IS_1),
    field("isFold", T::BYTE, RET_IS_0_AND_STATE_IS_1),
    field("leftOperSec", T::INT, RET_IS_0_AND_STATE_IS_1),
    array("mCards", T::INT, CARD_ID_FMT, RET_IS_0_AND_STATE_IS_1),
    field("cardType", T::BYTE, RET_IS_0_AND_STATE_IS_1),
    array("users", T::BYTE, SNAPSHOT_USER_FMT, RET_IS_0_AND_STATE_IS_1),
};
// With `ret` 0 the body is 1 + 8 + 8 = 17 bytes; otherwise the row ends after `ret`. Id 0x2002
// also has a row in SOCKET_PROTOCOL, without `gold` and 9 bytes long, so the table asked first
// decides whether `gold` is decoded.
constexpr PacketField SVR_EXIT_ROOM_FMT[] = {
    field("ret", T::BYTE), field("money", T::LONG, RET_IS_0), field("gold", T::LONG, RET_IS_0),
};
constexpr PacketField SVR_CHG_TABLE_FMT[] = {field("ret", T::BYTE), field("tid", T::INT, RET_IS_0)};
constexpr PacketField UID_SEAT_FMT[] = {field("uid", T::INT), field("seatId", T::INT)};
// A refused seat is the single byte `ret`; a granted one is 1 + 4 + 8 + 8 = 21 bytes.
constexpr PacketField SVR_REQUEST_SEAT_FMT[] = {
    field("ret", T::BYTE), field("seatId", T::INT, RET_IS_0), field("money", T::LONG, RET_IS_0),
    field("carry", T::LONG, RET_IS_0),
};
// Unlike the seat reply it names no `seatId`, so `money` starts right after `ret`.
constexpr PacketField SVR_REQ_STAND_FMT[] = {
    field("ret", T::BYTE), field("money", T::LONG, RET_IS_0), field("carry", T::LONG, RET_IS_0),
};
constexpr PacketField M_CARD_FMT[] = {field("mCard", T::BYTE)};
// `cardType` is 1 byte here and in the snapshot, 4 bytes in a game-over record.
constexpr PacketField SVR_SEE_CARD_FMT[] = {
    array("mCards", T::INT, M_CARD_FMT), field("cardType", T::BYTE), field("vsNum", T::BYTE),
};
// Success takes 1 + 4 + 8 + 8 + 8 = 29 bytes. On failure `ptype` and the amounts are absent, so a
// handler must check `ret` before it uses them.
constexpr PacketField SVR_ACTION_FMT[] = {
    field("ret", T::BYTE), field("ptype", T::INT, RET_IS_0), field("betMoney", T::LONG, RET_IS_0),
    field("money", T::LONG, RET_IS_0), field("betAll", T::LONG, RET_IS_0),
};
constexpr PacketField RET_FMT[] = {field("ret", T::BYTE)};
// No field depends on `ret` here: the row expects all 1 + 4 + 1 + 4 = 10 bytes whatever `ret`
// says.
constexpr PacketField SVR_BROADCAST_VS_USER_REP_FMT[] = {
    field("ret", T::BYTE), field("uid", T::INT), field("op", T::BYTE), field("winUid", T::INT),
};
// A record is 4 + 8 + 4 = 16 bytes. Reading `betNum` as 8 bytes, as in the snapshot, would shift
// each later record.
constexpr PacketField GAME_START_USER_FMT[] = {field("uid", T::INT), field("money", T::LONG), field("betNum", T::INT)};
// The fixed part is 16 + 8 bytes and the list length another 4, so two users give 28 + 2 * 16 = 60
// bytes. The length is 4 bytes here and 1 in the snapshot's `users`.
constexpr PacketField SVR_GAME_START_FMT[] = {
    field("state", T::INT), field("dUid", T::INT), field("dSeatId", T::INT), field("smallbet", T::INT),
    field("totalBet", T::LONG), array("users", T::INT, GAME_START_USER_FMT),
};
// A turn's announcement, 4 + 4 + 8 + 8 + 1 = 25 bytes, with no `ret` in front.
constexpr PacketField SVR_BROADCAST_BET_FMT[] = {
    field("uid", T::INT), field("time", T::INT), field("blindBet", T::LONG), field("totalBet", T::LONG),
    field("vsNum", T::BYTE),
};
constexpr PacketField CARD_FMT[] = {field("card", T::BYTE)};
// Records vary in size because `cards` is a list inside the list: with three cards one takes 20 +
// 24 + (1 + 3) + 4 = 52 bytes, with none 49. A wrong width here misplaces the records after it.
constexpr PacketField GAME_OVER_USER_FMT[] = {
    field("uid", T::INT), field("exp", T::INT), field("loseRounds", T::INT), field("winRounds", T::INT),
    field("gainExp", T::INT), field("money", T::LONG), field("gold", T::LONG), field("winMoney", T::LONG),
    array("cards", T::BYTE, CARD_FMT), field("cardType", T::INT),
};
// Two users with three cards each make 8 + 4 + 2 * 52 = 116 bytes.
constexpr PacketField SVR_GAME_OVER_FMT[] = {field("betAll", T::LONG), array("users", T::INT, GAME_OVER_USER_FMT)};
// Carries the four value fields of SVR_ACTION_FMT in the same order, but `uid` replaces `ret`,
// nothing is conditional and `isBlindBet` follows.
constexpr PacketField SVR_BROADCAST_ACTION_FMT[] = {
    field("uid", T::INT), field("ptype", T::INT), field("betMoney", T::LONG), field("money", T::LONG),
    field("betAll", T::LONG), field("isBlindBet", T::BYTE),
};
constexpr PacketField SVR_COUNTDOWN_FMT[] = {field("leftSec", T::BYTE)};
// Fixed at 4 + 4 + 8 + 8 + 1 + 4 + 8 = 37 bytes; `leftOperSec` sits between the flag and `betAll`,
// so the 8-byte amounts are not contiguous.
constexpr PacketField SVR_BROADCAST_VS_USER_FMT[] = {
    field("srcUid", T::INT), field("destUid", T::INT), field("money", T::LONG), field("fee", T::LONG),
    field("isForce", T::BYTE), field("leftOperSec", T::INT), field("betAll", T::LONG),
};
// Each side's `cardType` comes before its cards and is 4 bytes, while the card lists have a 1-byte
// length. With three cards a side the body is 28 bytes.
constexpr PacketField SVR_VS_USER_RESULT_FMT[] = {
    field("srcUid", T::INT), field("srcCardType", T::INT), array("srcCards", T::BYTE, CARD_FMT),
    field("destUid", T::INT), field("destCardType", T::INT), array("destCards", T::BYTE, CARD_FMT),
    field("winUid", T::INT),
};

// Of these ids only 0x2002 appears in SOCKET_PROTOCOL's reply table as well.
constexpr PacketTableEntry SERVER_CONFIG[] = {
    {P::SVR_REDOREV_LOGIN_ROOM, row(SVR_LOGIN_ROOM_FMT)},
    {P::SVR_REDOREV_EXIT_ROOM, row(SVR_EXIT_ROOM_FMT)},
    {P::SVR_REDOREV_CHG_TABLE, row(SVR_CHG_TABLE_FMT)},
    {P::SVR_REDOREV_BROADCAST_LEAVE, row(UID_SEAT_FMT)},
    {P::SVR_REDOREV_REQUEST_SEAT, row(SVR_REQUEST_SEAT_FMT)},
    {P::SVR_REDOREV_REQ_STAND, row(SVR_REQ_STAND_FMT)},
    {P::SVR_REDOREV_SEE_CARD, row(SVR_SEE_CARD_FMT)},
    {P::SVR_REDOREV_ACTION, row(SVR_ACTION_FMT)},
    {P::SVR_REDOREV_VS_USER, row(RET_FMT)},
    {P::SVR_REDOREV_BROADCAST_VS_USER_REP, row(SVR_BROADCAST_VS_USER_REP_FMT)},
    {P::SVR_REDOREV_GAME_START, row(SVR_GAME_START_FMT)},
    {P::SVR_REDOREV_BROADCAST_DOWN, row(SEATED_PLAYER_FMT)},
    {P::SVR_REDOREV_BROADCAST_BET, row(SVR_BROADCAST_BET_FMT)},
    {P::SVR_REDOREV_GAME_OVER, row(SVR_GAME_OVER_FMT)},
    {P::SVR_REDOREV_BROADCAST_SEE_CARD, row(UID_FMT)},
    // The server may send more after `seatId`; the bytes past the row are ignored.
    {P::SVR_REDOREV_STAND_UP, row(UID_SEAT_FMT)},
    {P::SVR_REDOREV_BROADCAST_ACTION, row(SVR_BROADCAST_ACTION_FMT)},
    {P::SVR_REDOREV_COUNTDOWN, row(SVR_COUNTDOWN_FMT)},
    {P::SVR_REDOREV_BROADCAST_VS_USER, row(SVR_BROADCAST_VS_USER_FMT)},
    {P::SVR_REDOREV_VS_USER_RESULT, row(SVR_VS_USER_RESULT_FMT)},
};

}  // namespace

// `constinit` makes the build fail if the tables ever need run-time initialisation. The header's
// `extern` declaration gives this const object external linkage, so the header must stay included
// here.
constinit const PacketProtocol REDOREV_SOCKET_PROTOCOL{.CONFIG = {CONFIG}, .SERVER_CONFIG = {SERVER_CONFIG}};

}  // namespace rdv
