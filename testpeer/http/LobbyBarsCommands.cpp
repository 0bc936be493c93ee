#include "testpeer/http/LobbyBarsCommands.h"

namespace testpeer {

using rdv::Json;

Json LobbyBarsCommands::onlineInfo() { return {{"12001", 128}, {"12002", 64}, {"12003", 9}}; }

Json LobbyBarsCommands::inviteInfo() {
    return {{"title", "Redorev"},
            {"desc", "Join me at the Redorev tables and we both get chips!"},
            {"url", "https://invite.example/t/1001"}};
}

Json LobbyBarsCommands::webPageInfo(const HttpPeer& peer, const char* page) {
    return {{"url", peer.baseUrl() + "/web/" + page + "?token="}};
}

void LobbyBarsCommands::install(HttpPeer& peer) {
    auto ok = [](Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); };
    peer.setReply("Share-invite", ok(inviteInfo()));
    peer.setReply("Activity-clickEvent", ok(Json::array()));
    peer.setReply("Room-getOnline", ok(onlineInfo()));
    peer.setReply("ExchangeCash-addCash", ok(webPageInfo(peer, "addcash")));
    peer.setReply("ExchangeCash-kyc", ok(webPageInfo(peer, "kyc")));
}

}  // namespace testpeer
