#pragma once
// The game-server protocol: every command id by name, the requests the client sends (`CONFIG`) and
// the replies it decodes at the card table (`SERVER_CONFIG`). Where a request has an answer the two
// share one id, except the login (CLI_LOGIN 0x0201 is answered by SVR_LOGIN 0x0101).
//
// The ids live in core because the tables here and the card table's are keyed by them; the app's
// registry hands this same object out as its `PROTOCOL`.
#include "core/socket/PacketProtocol.h"

namespace rdv {

struct SocketProtocol : PacketProtocol {
    static constexpr int SVR_LOGIN = 0x0101;
    static constexpr int SVR_LAND_FALL = 0x010F;
    static constexpr int CLI_GET_TABLEID = 0x0110;
    static constexpr int SVR_GET_TABLE = 0x0110;
    static constexpr int CLI_FOLLOW = 0x0112;
    static constexpr int SVR_FOLLOW = 0x0112;
    static constexpr int CLI_SVR_HEART_BEAT = 0x0200;
    static constexpr int SVR_HEART_BEAT = 0x0200;
    static constexpr int CLI_LOGIN = 0x0201;
    static constexpr int CLI_REDOREV_LOGIN_ROOM = 0x2001;
    static constexpr int SVR_REDOREV_LOGIN_ROOM = 0x2001;
    static constexpr int CLI_EXIT_ROOM = 0x2002;
    static constexpr int CLI_REDOREV_EXIT_ROOM = 0x2002;
    static constexpr int SVR_EXIT_ROOM = 0x2002;
    static constexpr int SVR_REDOREV_EXIT_ROOM = 0x2002;
    static constexpr int CLI_SEND_CHAT = 0x2003;
    static constexpr int SVR_SEND_CHAT = 0x2003;
    static constexpr int CLI_SEND_FACE = 0x2004;
    static constexpr int SVR_SEND_FACE = 0x2004;
    static constexpr int CLI_REDOREV_CHG_TABLE = 0x2006;
    static constexpr int SVR_REDOREV_CHG_TABLE = 0x2006;
    static constexpr int CLI_ADD_FRIEND = 0x2007;
    static constexpr int SVR_ADD_FRIEND = 0x2007;
    static constexpr int SVR_REDOREV_BROADCAST_LEAVE = 0x200E;
    static constexpr int SVR_STOP = 0x200F;
    static constexpr int CLI_REDOREV_REQUEST_SEAT = 0x2010;
    static constexpr int SVR_REDOREV_REQUEST_SEAT = 0x2010;
    static constexpr int CLI_REDOREV_REQ_STAND = 0x2011;
    static constexpr int SVR_REDOREV_REQ_STAND = 0x2011;
    static constexpr int CLI_REWAED_DEALER = 0x2013;
    static constexpr int SVR_REWAED_DEALER = 0x2013;
    static constexpr int CLI_SEND_PRO = 0x2014;
    static constexpr int SVR_SEND_PRO = 0x2014;
    static constexpr int CLI_REDOREV_SEE_CARD = 0x2016;
    static constexpr int SVR_REDOREV_SEE_CARD = 0x2016;
    static constexpr int CLI_REDOREV_ACTION = 0x2017;
    static constexpr int SVR_REDOREV_ACTION = 0x2017;
    static constexpr int CLI_REDOREV_VS_USER = 0x2018;
    static constexpr int SVR_REDOREV_VS_USER = 0x2018;
    static constexpr int CLI_REDOREV_VS_USER_REP = 0x201A;
    static constexpr int SVR_REDOREV_BROADCAST_VS_USER_REP = 0x201A;
    static constexpr int SVR_REFRESH_MONEY = 0x2100;
    static constexpr int SVR_REFRESH_MONEY_UID = 0x2101;
    static constexpr int CLI_COMMON_BROADCAST = 0x2200;
    static constexpr int SVR_COMMON_BROADCAST = 0x2200;
    static constexpr int CLI_UPDATE_USERINFO = 0x2201;
    static constexpr int SVR_REDOREV_GAME_START = 0x4001;
    static constexpr int SVR_REDOREV_BROADCAST_DOWN = 0x4002;
    static constexpr int SVR_REDOREV_BROADCAST_BET = 0x4003;
    static constexpr int SVR_REDOREV_GAME_OVER = 0x4004;
    static constexpr int SVR_REDOREV_BROADCAST_SEE_CARD = 0x4005;
    static constexpr int SVR_REDOREV_STAND_UP = 0x4006;
    static constexpr int SVR_DICE_PROP = 0x4007;
    static constexpr int SVR_REDOREV_BROADCAST_ACTION = 0x4008;
    static constexpr int SVR_REDOREV_COUNTDOWN = 0x4009;
    static constexpr int SVR_REDOREV_BROADCAST_VS_USER = 0x400A;
    static constexpr int SVR_REDOREV_VS_USER_RESULT = 0x400B;
    static constexpr int SVR_PHP_MESSAGE = 0x7001;
};

extern const SocketProtocol SOCKET_PROTOCOL;

}  // namespace rdv
