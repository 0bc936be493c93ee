/*
 * Answers the friend calls with made-up players and a small shared State. Status changes are
 * checked and acknowledged but not recorded, so the list of received requests changes only when
 * the holder of the state edits it, under its mutex.
 */
#include "testpeer/http/FriendCommands.h"

#include <string>

#include "core/util/JsonField.h"

namespace testpeer {

using rdv::Json;

// Depends on the uid alone, so a player looks the same in a search and in the recommendations:
// 1201 is "Player 1201" with gender 2, 1202 has gender 1.
Json FriendCommands::playerOf(long long uid) {
    return {{"uid", uid}, {"name", "Player " + std::to_string(uid)}, {"icon", ""}, {"gender", uid % 2 == 0 ? 1 : 2},
            {"lid", 2}};
}

std::shared_ptr<FriendCommands::State> FriendCommands::install(HttpPeer& peer, std::shared_ptr<State> state) {
    if (!state) state = std::make_shared<State>();
    auto paramOf = [](const HttpPeer::ReceivedRequest& request) {
        Json param = Json::parse(request.field("param"), nullptr, false);
        return param.is_object() ? param : Json::object();
    };
    peer.answerCommand("Friend-updateFriendStatus", [state, paramOf](const HttpPeer::ReceivedRequest& request)
                                                        -> std::optional<HttpPeer::Reply> {
        const Json param = paramOf(request);
        const auto status = rdv::fieldIf<int>(param, "status");
        // `status` must be known to be present before it is compared; the refusal comes before the
        // lock because it needs nothing from the state.
        if (!rdv::hasField(param, "fid") || !status || *status < 0 || *status > 3)
            return HttpPeer::Reply::json({{"ret", BAD_REQUEST}});
        std::lock_guard lock(state->mutex);
        return HttpPeer::Reply::json({{"ret", state->statusRet}, {"info", Json::array()}});
    });
    peer.answerCommand("Friend-search", [paramOf](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        const auto fid = rdv::fieldIf<long long>(paramOf(request), "fid");
        if (!fid) return HttpPeer::Reply::json({{"ret", BAD_REQUEST}});
        return HttpPeer::Reply::json({{"ret", 0}, {"info", playerOf(*fid)}});
    });
    // Built once here and independent of the state.
    peer.setReply("Friend-recommendList",
                  HttpPeer::Reply::json({{"ret", 0}, {"info", {playerOf(1201), playerOf(1202), playerOf(1203)}}}));
    // Reads the list anew for each request, so entries added after install show up.
    peer.answerCommand("Friend-applyList", [state](const HttpPeer::ReceivedRequest&) -> std::optional<HttpPeer::Reply> {
        std::lock_guard lock(state->mutex);
        Json list = Json::array();
        for (const auto& a : state->applies) list.push_back(a);
        return HttpPeer::Reply::json({{"ret", 0}, {"info", list}});
    });
    return state;
}

}  // namespace testpeer
