#pragma once
// The backend commands of the table's invitation and free-chips popups, answered by the local
// peer: three candidates to invite (one with a picture of its own, two without), an invitation
// that goes out, the free-chips offers with offer 1 open, and a claim of it that gives chips.
// Tests replace any of these answers with setReply of the HttpPeer, before or after installing.
#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class InviteAndBonusCommands {
public:
    // What the claim of offer 1 gives, and the chip balance after it.
    static constexpr long long CLAIM_ADD = 5000;
    static constexpr long long BALANCE_AFTER_CLAIM = 25000;

    // The `info` list of "Goldroom-getPushPeople".
    static rdv::Json candidates();
    // The `info` of "Grade-testMoneyInfo".
    static rdv::Json offers();

    static void install(HttpPeer& peer);
};

}  // namespace testpeer
