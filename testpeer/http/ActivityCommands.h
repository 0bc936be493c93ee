#pragma once
// The backend commands of the activity centre, answered by the local peer: the activity list
// ("Activity-conf"), each activity's page ("Activity-details"), its claim ("Activity-reward"), the
// action button's click ("Activity-click") and the click report ("Activity-clickEvent", recorded
// like every request), and the gift codes ("Activity-giftcodeReward", "Activity-giftcodeConfig").
// The pages' pictures are served by name. A claim pays a page whose `reward` is 2, a tier page's
// first claimable tier, or the recharge tier whose `aim` it names. Every command answers the `ret` a test sets instead.
//
// Four tabs by default: a claimable daily bonus, the gift-code page (id -1), a gold rush whose
// button jumps to the gold game and whose `updateTime` holds a quote, as real replies do, and a
// tier page with a claimable tier.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class ActivityCommands {
public:
    static constexpr long long CLAIM_ADD = 8000;
    static constexpr long long CODE_ADD = 2000;
    static constexpr int DAILY_ID = 101;
    static constexpr int GOLD_RUSH_ID = 102;
    static constexpr int TIERS_ID = 103;
    // The codes that redeem, each once.
    static constexpr const char* GOOD_CODE = "GIFT01";

    struct State {
        std::mutex mutex;
        rdv::Json activities;                 // the "Activity-conf" list, in the server's order
        std::map<int, rdv::Json> details;     // by activity id
        std::set<std::string> codes;          // codes that still redeem
        rdv::Json codeHelp;                   // {ruleTitle, ruleContent}
        long long money = 20000;
        long long gold = 0;
        std::map<std::string, int> rets;      // a `ret` other than 0 answers the command with it alone
        // A claim's `info` in place of the chips it adds (a goods prize, say), by activity id.
        std::map<int, rdv::Json> claimInfo;
    };

    static rdv::Json defaultActivities();
    static std::map<int, rdv::Json> defaultDetails();
    // A page of the given type with `rows` tiers, winners or ranking rows, on the peer's pictures:
    // type 3's first tier claimed and second claimable, type 8's first tier claimable, type 9's
    // own ranking 0 with `lastRanking` 50 and `reward` 2, the other types only the shared parts.
    static rdv::Json page(int type, int rows = 0);
    // The pictures the default pages name, by name.
    static const std::map<std::string, std::pair<int, int>>& pictureSizes();

    // Installs the commands over a fresh state (or the one given) and serves the pictures.
    static std::shared_ptr<State> install(HttpPeer& peer, std::shared_ptr<State> state = nullptr);
};

}  // namespace testpeer
