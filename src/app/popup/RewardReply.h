#pragma once
// What a claimer reads of a successful reward reply's `info`, sets in the player's record and
// hands to the reward panel. The mail claim, the activity claim and the gift code read one rule
// (applyClaim); the daily sign-in its own (applySign). Both push EVT_USERINFO_UPDATE after setting
// the balances, and a balance the reply lacks stays as it was.
#include "core/util/Json.h"

namespace rdv {

class RewardReply {
public:
    // The reward panel's amounts.
    struct Amounts {
        long long money = 0, points = 0, gold = 0, vipMoney = 0;
        bool operator==(const Amounts&) const = default;
    };

    // Chips to `money` when `addMoney` is not 0, points to `point` when `addPoint` is not 0, gold to
    // `gold` when `addGold` is not 0; the adds go to the panel.
    static Amounts applyClaim(const Json& info);
    // Chips to `money`, points to `point` when above 0; the panel gets `add_money`, `addPoint` and
    // `addVipMoney`.
    static Amounts applySign(const Json& info);
};

}  // namespace rdv
