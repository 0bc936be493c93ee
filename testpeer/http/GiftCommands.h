#pragma once
// The gift shop's backend, answered by the local peer: the catalogue ("Gift-config", whose
// records carry `img`, the picture path the shop and the table's flight read, served as pictures
// too), purchases ("Gift-buy" {giftid, fids}: each receiver gets the gift, the buyer pays in the
// gift's currency and the reply gives the new `money` and `point`, or leaves them out when a test
// says so), the player's own gifts ("Gift-getMyGift") and the worn gift ("Gift-wear", only of a
// gift the player owns). The player is the one the request's login token names.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class GiftCommands {
public:
    static constexpr int UNKNOWN_GIFT = 1;
    static constexpr int NOT_ENOUGH = 2;
    static constexpr int NOT_OWNED = 3;

    struct State {
        std::mutex mutex;
        long long money = 20000;
        long long points = 500;
        // The reply to a purchase leaves the balances out.
        bool leaveOutBalances = false;
        // Owned gifts ({giftid, expire}) and the worn gift by uid.
        std::map<long long, std::vector<rdv::Json>> owned;
        std::map<long long, long long> worn;
        std::map<std::string, int> rets;  // a `ret` other than 0 answers the command with it alone
    };

    // Six gifts: five on offer (chips and points), one only shown (buyShow 0).
    static rdv::Json catalogue();
    // The uid of the login token a request carries, 0 for none.
    static long long uidOf(const HttpPeer::ReceivedRequest& request);

    static std::shared_ptr<State> install(HttpPeer& peer, std::shared_ptr<State> state = nullptr);
    // Gives `uid` the gift, as a purchase by another player does.
    static void give(State& state, long long uid, long long giftId);
};

}  // namespace testpeer
