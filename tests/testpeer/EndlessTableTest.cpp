// The dealer as the peer program runs it for a person at the desktop (its default settings): the
// usual bots wait on every table, and hands keep coming for as long as the person sits there,
// whether the person plays or lets every turn run out.
#include <gtest/gtest.h>

#include "core/net/SocketProtocol.h"
#include "testpeer/Dealer.h"

using rdv::Json;
using P = rdv::SocketProtocol;

TEST(EndlessTable, TheProgramsDealerSeatsItsBotsAndDealsHandAfterHandForAnHour) {
    testpeer::DealerSettings settings;
    settings.keepTranscript = false;
    int started = 0, over = 0, myTurns = 0;
    bool betting = true;
    std::vector<Json> pending;
    testpeer::Dealer dealer(settings, [&](int, int cmd, const Json& values) {
        if (cmd == P::SVR_REDOREV_GAME_START) ++started;
        if (cmd == P::SVR_REDOREV_GAME_OVER) ++over;
        if (cmd == P::SVR_REDOREV_BROADCAST_BET && values["uid"] == 7) {
            ++myTurns;
            if (betting) pending.push_back({{"cmd", P::CLI_REDOREV_ACTION}, {"uid", 7}, {"ptype", 2},
                                            {"money", values["blindBet"]}});
        }
    });
    for (int tid : dealer.tableIds(2000, 2001)) {
        const auto seats = dealer.view(tid).seats;
        EXPECT_NE(seats[0], 0);
        EXPECT_NE(seats[1], 0);
    }
    dealer.receive(1, {{"cmd", P::CLI_LOGIN}, {"uid", 7}});
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_LOGIN_ROOM}, {"uid", 7}, {"gameId", 2000}, {"tid", 20011},
                       {"userinfo", "{}"}});
    // Half an hour of a person who bets blind on every turn, then half an hour of one who is away.
    for (int second = 0; second < 3600; ++second) {
        if (second == 1800) betting = false;
        std::vector<Json> now;
        now.swap(pending);
        for (const Json& request : now) dealer.receive(1, request);
        dealer.advance(1);
        if (second == 1799) {
            // A person who always bets blind keeps three in, and the bots show only to one: such a
            // hand runs on to the pot limit.
            EXPECT_GT(over, 5) << "hands of a person who plays";
            over = 0;
        }
    }
    EXPECT_GT(over, 30) << "hands of a person who lets every turn run out";
    EXPECT_GE(started, over);
    EXPECT_GT(myTurns, 60);
    EXPECT_GT(dealer.account(7).money, 0);
}
