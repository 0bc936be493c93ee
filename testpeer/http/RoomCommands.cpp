#include "testpeer/http/RoomCommands.h"

#include <string>

#include "testpeer/http/FriendCommands.h"

namespace testpeer {

rdv::Json RoomCommands::detailsOf(long long uid, const std::map<long long, rdv::Json>& profiles) {
    rdv::Json info = {{"name", "Player " + std::to_string(uid)}, {"icon", ""}, {"gender", 1}, {"lid", 1}};
    if (auto known = profiles.find(uid); known != profiles.end()) info = known->second;
    info["gift"] = WORN_GIFT;
    return info;
}

void RoomCommands::install(HttpPeer& peer, std::map<long long, rdv::Json> profiles) {
    peer.answerCommand("User-infoByField", [profiles = std::move(profiles)](const HttpPeer::ReceivedRequest& request)
                                               -> std::optional<HttpPeer::Reply> {
        const rdv::Json param = rdv::Json::parse(request.field("param"), nullptr, false);
        const long long uid = param.is_object() ? param.value("other_uid", 0LL) : 0;
        return HttpPeer::Reply::json({{"ret", 0}, {"info", detailsOf(uid, profiles)}});
    });
    FriendCommands::install(peer);
}

}  // namespace testpeer
