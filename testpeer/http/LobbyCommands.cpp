#include "testpeer/http/LobbyCommands.h"

#include "testpeer/http/GiftCommands.h"

namespace testpeer {

using rdv::Json;

Json LobbyCommands::roomListMap() {
    return {{"level", 1}, {"least_take", 2}, {"quick_range", 3}, {"open", 4}, {"baseChip", 5}, {"people", 6}};
}

Json LobbyCommands::roomListInfo() {
    // level, least_take, quick_range, open, baseChip, people
    Json chips = Json::array({Json::array({2001, 1000, {0, 20000}, 1, 100, 35}),
                              Json::array({2002, 20000, {20000, 200000}, 1, 1000, 21}),
                              Json::array({2003, 200000, {200000, -1}, 1, 10000, 8})});
    Json gold = Json::array({Json::array({12001, 1000, {0, 10000}, 1, 10, 12}),
                             Json::array({12002, 10000, {10000, 100000}, 1, 100, 6}),
                             Json::array({12003, 100000, {100000, -1}, 1, 1000, 3})});
    return {{"list", {{"2000", chips}, {"12000", gold}}}, {"map", roomListMap()}};
}

Json LobbyCommands::configLoadInfo() {
    return {{"version", {{"roomlist", "1"}, {"broadcast", "1"}, {"gift", "1"}}},
            {"transfer", {{"moneyServiceFeePercent", 0.02}}},
            {"face", 40},
            {"goldFace", 40},
            {"redPoint", {{"notice", 0}, {"faq", 0}, {"message", 0}, {"monthCard", 0}}},
            {"share", {{"winMoneyShare", 2}}},
            {"pop", Json::array()}};
}

Json LobbyCommands::switchesInfo() {
    return {{"grade", 0},         {"winGrade", 1},   {"inviteCode", 0},  {"pointshop", 0}, {"activityIcon", 1},
            {"winMoneyShare", 1}, {"goldShow", 1},   {"firstPay", 1},    {"chipTree", 0},  {"activityRedPoint", 0},
            {"agency", 0},        {"agencyList", 0}, {"transferBank", 0}, {"transferGold", 0}, {"isAlms", 0}};
}

Json LobbyCommands::userInfo() {
    return {{"name", "Guest"}, {"money", 20000}, {"point", 0}, {"gold", 0}, {"icon", ""}, {"vip", 0}, {"gift", 0}};
}

void LobbyCommands::install(HttpPeer& peer) {
    auto ok = [](Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); };
    peer.setReply("Config-switchs", ok(switchesInfo()));
    peer.setReply("Config-load", ok(configLoadInfo()));
    peer.setReply("Room-getAllRoomList", ok(roomListInfo()));
    peer.setReply("Config-broadcast", ok({{"playerSay", "%s"}, {"bigWin", "%s won %s chips!"}}));
    peer.setReply("Gift-config", ok(GiftCommands::catalogue()));
    peer.setReply("Rule-description", ok(Json::array()));
    peer.setReply("User-info", ok(userInfo()));
    peer.setReply("Push-updateToken", ok(Json::array()));
    peer.setReply("Push-uploadData", ok(Json::array()));
}

}  // namespace testpeer
