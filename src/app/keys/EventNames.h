#pragma once
// The application's shared event names, each value its own name. Modules that own an event of
// their own name it themselves ("SocketBase.EVT_PACKET_RECEIVED", "MallRecord.UPDATE_DATA").
#include <array>
#include <string_view>

namespace rdv {

#define RDV_EVENT_NAMES(X)                                                                          \
    X(EVT_ENTER_BACKGROUND) X(EVT_ENTER_FOREGROUND) X(EVT_DICE_SHOW_HISTORY_BTN) X(EVT_USERINFO_UPDATE) \
    X(EVT_NEW) X(EVT_NEW_HIDE) X(EVT_FEEDBACK_NEW) X(EVT_UPDATE_TASK_NEW) X(EVT_SYS_NOTICE)             \
    X(EVT_SETTING_NEW) X(EVT_REQUEST_USERINFO) X(DICE_LOBBY_UPDATE) X(MALL_UPDATE) X(DICE_ROOM_UPDATE) \
    X(EVT_FRIEND_NEW) X(EVT_HOT_UPDATE) X(EVT_SERVER_SET) X(DUMMY_ROOM_UPDATE) X(EXIT_ROOM)            \
    X(POKDENG_LOBBY_UPDATE) X(POKDENG_ROOM_UPDATE) X(EVT_ADD_FRIEND) X(EVT_DELETE_FRIEND)              \
    X(EVT_ENTER_ROOM) X(EVT_UPDATE_POINTS_GOODS) X(EVT_EXCHANGE_CARD) X(EVT_OUT_LOBBY) X(EVT_PUSH)     \
    X(EVT_REDOREV_ADD_FRIEND) X(EVT_USERINFO) X(EVT_WEARGIFT) X(EVT_CHOOSEFRIEND)                      \
    X(PHONE_LOGIN_ALREADY_EXIST) X(PHONE_LOGIN_CLICK) X(EVT_UPDATE_POINTS_GOODS_GOLD)                  \
    X(POINT_MALL_UPDATE_LIST) X(EXCHANGE_CASH_CONFIG) X(MALL_CREATE_ORDER) X(LOGIN_FAIL_NAME)          \
    X(ALMS_RECEIVE_DATA) X(DAILI_TO_FEEDBACK) X(SHOW_DAILI_POPUP) X(HIDE_FIRSTPAY_POPUP_AND_BUTTON)    \
    X(SETTING_UPDATE_LANGUAGE)

// The table EVENT_NAMES (registry entry eventNames): EVENT_NAMES.EVT_USERINFO_UPDATE and so on.
struct EventNameTable {
#define RDV_EVENT_NAME_FIELD(name) static constexpr std::string_view name = #name;
    RDV_EVENT_NAMES(RDV_EVENT_NAME_FIELD)
#undef RDV_EVENT_NAME_FIELD

    // Every name, in table order.
#define RDV_EVENT_NAME_ITEM(name) std::string_view(#name),
    static constexpr std::array ALL = {RDV_EVENT_NAMES(RDV_EVENT_NAME_ITEM)};
#undef RDV_EVENT_NAME_ITEM
};
static_assert(EventNameTable::ALL.size() == 44);

inline constexpr EventNameTable EVENT_NAMES{};

#undef RDV_EVENT_NAMES

}  // namespace rdv
