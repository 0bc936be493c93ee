/*
 * Checks the betting arithmetic, show permissions, low-balance warning, table limits and seen-card
 * list of the single RoomInfo object. The tests share that object through getInstance, so each one
 * begins with freshModel, which resets it and then sets back by hand several values that reset
 * leaves alone. The rule tests then run a table of cases over one model, feeding an input and
 * reading the result back through the getters. The last test pins down which values survive a
 * reset between hands.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/module/redorevroom/model/RoomInfo.h"

using rdv::Json;
using rdv::RoomInfo;
using Warning = RoomInfo::BalanceWarning;

namespace {

// Calling reset alone would let one test's amounts, permissions, limits and blind bet leak into
// the next, because the model keeps them across a reset. The setters called without an argument
// fall back on their default, which withdraws the permission.
RoomInfo& freshModel() {
    RoomInfo& m = RoomInfo::getInstance();
    m.reset();
    m.setTableInfo({});
    m.setMContinueBet(0);
    m.setMRaiseBet(0);
    m.setBlindBet(std::nullopt);
    m.setMCanShow();
    m.setMCanSideShow();
    return m;
}

}  // namespace

TEST(RoomInfo, TheBettingRuleDoublesForASeenPlayer) {
    struct Case {
        bool seen;
        long long blind, chaal, raise;
    };
    // The chaal equals the blind for an unseen player and twice the blind for a seen one, and the
    // raise is twice the chaal. For a seen player at blind 100 that gives 200 and 400. A zero
    // blind yields zeros.
    const Case cases[] = {
        {false, 100, 100, 200}, {true, 100, 200, 400}, {false, 35, 35, 70}, {true, 1, 2, 4}, {false, 0, 0, 0},
    };
    RoomInfo& m = freshModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.blind) + (c.seen ? " seen" : " blind"));
        m.calcMyCurRoundBetInfo(c.seen, c.blind);
        EXPECT_EQ(m.getMContinueBet(), c.chaal);
        EXPECT_EQ(m.getMRaiseBet(), c.raise);
    }
}

TEST(RoomInfo, ATurnsVsNumAllowsAShowASideShowOrNeither) {
    struct Case {
        int vsNum;
        bool show, sideShow;
    };
    // The values 3 and -1 show that the rule compares for equality: 2 alone gives a show and 1
    // alone a side show, not "at least".
    const Case cases[] = {{2, true, false}, {1, false, true}, {0, false, false}, {3, false, false}, {-1, false, false}};
    RoomInfo& m = freshModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vsNum);
        m.setShowPermission(c.vsNum);
        EXPECT_EQ(m.isMCanShow(), c.show);
        EXPECT_EQ(m.isMCanSideShow(), c.sideShow);
    }
}

TEST(RoomInfo, TheLowBalanceRuleWarnsOnlyUnderTwoRaisesAndUnderAKnownChaalLimit) {
    struct Case {
        const char* name;
        long long raise;
        std::optional<long long> chaalLimit;
        long long money;
        Warning want;
    };
    // The first threshold is twice the raise: 2 x 200 = 400, so 400 hides the icon and 399 goes on
    // to the limit check. With a raise of 8000 the money 12800 is below 16000, yet it equals the
    // limit, and only less than the limit warns. An unknown limit can therefore never warn.
    const Case cases[] = {
        {"exactly two raises left hides the icon", 200, 12800, 400, Warning::HIDE_ICON},
        {"plenty left hides the icon", 200, 12800, 100000, Warning::HIDE_ICON},
        {"under two raises and under the chaal limit warns", 200, 12800, 399, Warning::WARN},
        {"under two raises but not under the chaal limit leaves the icon", 8000, 12800, 12800, Warning::LEAVE},
        {"no limits known: never a warning", 200, std::nullopt, 10, Warning::LEAVE},
        {"no limits known, enough left: the icon still hides", 200, std::nullopt, 400, Warning::HIDE_ICON},
    };
    RoomInfo& m = freshModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.setMRaiseBet(c.raise);
        m.setTableInfo({.smallbet = 100, .maxBlindCount = 4, .potLimit = 102400, .chaalLimit = c.chaalLimit});
        EXPECT_EQ(m.balanceWarning(c.money), c.want);
    }
}

TEST(RoomInfo, LimitsOfTheTableLoginDecideTheRaiseButtonAndThePotLimitTip) {
    RoomInfo& m = freshModel();
    // Before any table login nothing is limited.
    EXPECT_TRUE(m.getTableInfo().empty());
    m.setMRaiseBet(1'000'000);
    EXPECT_FALSE(m.isRaiseAboveChaalLimit());
    EXPECT_FALSE(m.reachesPotLimit(1'000'000'000));

    m.setTableInfo(RoomInfo::TableInfo::fromLoginReply(
        Json{{"smallbet", 100}, {"maxBlindCount", "4"}, {"potLimit", 102400}, {"chaalLimit", 12800}}));
    // The blind count arrived as the text "4" and must compare equal to the number 4.
    EXPECT_EQ(m.getTableInfo(), (RoomInfo::TableInfo{100, 4, 102400, 12800}));
    m.setMRaiseBet(12800);
    EXPECT_FALSE(m.isRaiseAboveChaalLimit()) << "a raise at the limit is offered";
    m.setMRaiseBet(12801);
    EXPECT_TRUE(m.isRaiseAboveChaalLimit());
    // The two limits treat their boundary differently: a raise of exactly 12800 is still allowed,
    // while a pot of exactly 102400 already counts as reached.
    EXPECT_FALSE(m.reachesPotLimit(102399));
    EXPECT_TRUE(m.reachesPotLimit(102400));
}

TEST(RoomInfo, ThePlayersWhoHaveSeenAreKnownByUidWhetherNumberOrText) {
    RoomInfo& m = freshModel();
    m.markUserSeeCard(501);
    m.markUserSeeCard("501");
    m.markUserSeeCard("502");
    m.markUserSeeCard("not a uid");
    m.markUserSeeCard(nullptr);
    // The number 501 and the text "501" are one uid and are listed once. Text that is no number,
    // and null, add nothing.
    EXPECT_EQ(m.getSeeCardUidList(), (std::vector<long long>{501, 502}));
    EXPECT_TRUE(m.isUserSeeCard("501"));
    EXPECT_TRUE(m.isUserSeeCard(502));
    EXPECT_FALSE(m.isUserSeeCard(503));
    EXPECT_FALSE(m.isUserSeeCard("not a uid"));
}

TEST(RoomInfo, ResetClearsTheTableAndKeepsTheLastTurnsAmountsPermissionsLimitsAndRequester) {
    RoomInfo& m = freshModel();
    EXPECT_EQ(m.getSmallBet(), 1);
    EXPECT_FALSE(m.getBlindBet());
    EXPECT_FALSE(m.getReqVsUid());

    m.setMSeatId(3);
    m.setDSeatId(1);
    m.setSmallBet(100);
    m.setMCards({0x3E, 0x2E, 0x1E});
    m.setMCardType(5);
    m.setTotalPots(900);
    m.markUserSeeCard(501);
    m.setBlindBet(200);
    m.calcMyCurRoundBetInfo(true, 200);
    m.setShowPermission(2);
    m.setTableInfo({100, 4, 102400, 12800});
    m.setReqVsUid(502);

    m.reset();
    EXPECT_EQ(m.getMSeatId(), -1);
    EXPECT_EQ(m.getDSeatId(), -1);
    // A cleared small bet is 1, not 0, while the seat ids fall back to -1.
    EXPECT_EQ(m.getSmallBet(), 1);
    EXPECT_TRUE(m.getMCards().empty());
    EXPECT_EQ(m.getMCardType(), 0);
    EXPECT_EQ(m.getTotalPots(), 0);
    EXPECT_TRUE(m.getSeeCardUidList().empty());
    EXPECT_EQ(m.getBlindBet(), 200);
    EXPECT_EQ(m.getMContinueBet(), 400);
    EXPECT_EQ(m.getMRaiseBet(), 800);
    EXPECT_TRUE(m.isMCanShow());
    EXPECT_EQ(m.getTableInfo(), (RoomInfo::TableInfo{100, 4, 102400, 12800}));
    EXPECT_EQ(m.getReqVsUid(), 502);
}
