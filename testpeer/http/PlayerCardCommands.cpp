#include "testpeer/http/PlayerCardCommands.h"

#include <optional>
#include <string>

#include "core/util/JsonField.h"

namespace testpeer {

using rdv::Json;

Json PlayerCardCommands::profileOf(long long uid, int gameId) {
    const long long n = uid < 0 ? -uid : uid;
    Json stats = {{"win", n % 7 + 3}, {"lose", n % 5 + 2}, {"maxwin", (n % 9 + 1) * 1250}};
    return {{"name", "Player " + std::to_string(uid)},
            {"gender", n % 2 == 0 ? 1 : 2},
            {"money", 20000 + n % 1000 * 10},
            {"gold", 150000 + n % 1000},
            {"icon", ""},
            {"lid", 2},
            {"poker", {{std::to_string(gameId), stats}}}};
}

Json PlayerCardCommands::detailOf(long long uid, const Json& base) {
    const long long n = uid < 0 ? -uid : uid;
    Json info = {{"name", "Player " + std::to_string(uid)}, {"icon", ""}, {"uid", uid}, {"gender", n % 2 == 0 ? 1 : 2},
                 {"lid", 2}, {"gid", 700}, {"exp", n % 50000}, {"money", 20000}, {"safebox", 0}, {"point", n % 300},
                 {"maxmoney", 50000 + n % 1000 * 100}, {"friend", 0}, {"fbFriend", 0}, {"gameNum", n % 40 + 5},
                 {"playNum", n % 400 + 50}, {"maxwin", (n % 9 + 1) * 1250}, {"gold", 0}};
    for (const auto& [key, value] : base.items())
        if (info.contains(key)) info[key] = value;
    return info;
}

void PlayerCardCommands::install(HttpPeer& peer) {
    peer.answerCommand("User-info", [](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        const Json param = Json::parse(request.field("param"), nullptr, false);
        const auto other = rdv::fieldIf<long long>(param, "other_uid");
        if (!other) return std::nullopt;
        return HttpPeer::Reply::json({{"ret", 0}, {"info", profileOf(*other, rdv::field<int>(param, "gameid"))}});
    });
}

}  // namespace testpeer
