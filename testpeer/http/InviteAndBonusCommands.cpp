#include "testpeer/http/InviteAndBonusCommands.h"

namespace testpeer {

using rdv::Json;

Json InviteAndBonusCommands::candidates() {
    return Json::array({
        {{"uid", 20001}, {"name", "Asha"}, {"icon", "NULL"}, {"lid", 2}, {"gender", 2}, {"gold", 125050}},
        {{"uid", 20002}, {"name", "Vikram Singh Rathore"}, {"icon", ""}, {"lid", 2}, {"gender", 1}, {"gold", 990}},
        {{"uid", 20003},
         {"name", "Meera"},
         {"icon", "avatars/20003.png"},
         {"lid", 2},
         {"gender", 2},
         {"gold", 3000000}},
    });
}

Json InviteAndBonusCommands::offers() {
    return {{"baseChip", 2000}, {"downloadUrl", "null"}, {"money1", 0},
            {"money2", 0},      {"gMoney1", CLAIM_ADD},  {"gMoney2", 8000}};
}

void InviteAndBonusCommands::install(HttpPeer& peer) {
    auto ok = [](Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); };
    peer.setReply("Goldroom-getPushPeople", ok(candidates()));
    peer.setReply("Goldroom-push", HttpPeer::Reply::json({{"ret", 0}}));
    peer.setReply("Grade-testMoneyInfo", ok(offers()));
    peer.setReply("Grade-giveMoney", ok({{"add", CLAIM_ADD}, {"money", BALANCE_AFTER_CLAIM}}));
}

}  // namespace testpeer
