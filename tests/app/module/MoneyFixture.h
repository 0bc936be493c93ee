#pragma once
// The lobby's money screens on the headless harness against the local peer: the player's corner
// fixture (tips, the profile's commands) with the peer's money commands, the lobby entered and
// settled, and a helper that opens a popup and lets its show animation and first requests end.
#include <memory>

#include "app/popup/CornerFixture.h"
#include "testpeer/http/MoneyCommands.h"

namespace moneytest {

class MoneyFixture : public cornertest::CornerFixture {
protected:
    MoneyFixture() {
        money->money = 20000;
        enterLobby();
        EXPECT_TRUE(settle());
        clearTips();
    }
    template <class P, class... A>
    std::shared_ptr<P> open(A&&... args) {
        auto popup = std::make_shared<P>(std::forward<A>(args)...);
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(settle());
        return popup;
    }
    std::vector<rdv::Json> params(const std::string& cmd) const {
        std::vector<rdv::Json> out;
        for (const auto& r : peer.receivedCommand(cmd)) out.push_back(rdv::json::decode(r.field("param")));
        return out;
    }

    std::shared_ptr<testpeer::MoneyCommands::State> money = testpeer::MoneyCommands::install(peer);
};

}  // namespace moneytest
