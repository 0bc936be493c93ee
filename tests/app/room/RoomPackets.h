#pragma once
// The room's messages as tests write them: a packet of a command, and a player record of a table
// login reply, for the test player ME and the others at the table.
#include <string>

#include "app/module/redorevroom/common/RedorevConst.h"
#include "core/util/Json.h"

namespace roomtest {

constexpr long long ME = 10086;

inline rdv::Json packet(int cmd, rdv::Json fields = rdv::Json::object()) {
    fields["cmd"] = cmd;
    return fields;
}

// A player record of a table login reply.
inline rdv::Json player(long long uid, int seatId, int state = rdv::RedorevConst::USER_SEAT, long long money = 5000,
                        const std::string& nickName = "") {
    const std::string userinfo = nickName.empty() ? "{}" : rdv::Json{{"nickName", nickName}}.dump();
    return {{"uid", uid},           {"seatId", seatId},   {"money", money}, {"gold", 0},
            {"userinfo", userinfo}, {"gameinfo", ""}, {"state", state}};
}

}  // namespace roomtest
