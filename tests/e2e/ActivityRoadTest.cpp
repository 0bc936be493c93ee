// The activity centre as the built program meets it against the peer program, headless: a guest
// logs in, opens the centre from the lobby's activity icon, looks at the gold rush's tab, goes back
// to the daily bonus (its page comes from the centre's cache) and claims it into the reward panel.
// The peer's log of backend commands says what went out; the last frame goes to
// build/<preset>/screenshots/road_activity_reward.png. Another road claims the tier page's
// claimable tier (road_activity_tiers.png).
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

size_t count(const std::string& log, const std::string& line) {
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ActivityRoad, TheActivityIconOpensTheCentreWhoseTabIsClaimedIntoTheRewardPanel) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play(R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 30},
        {"tap": "activity", "when": "shown"}, {"waitFor": "actionBtn"},
        {"tap": "activityTab2", "when": "shown"}, {"waitFor": "actionBtn"}, {"wait": 10},
        {"tap": "activityTab0", "when": "shown"}, {"waitFor": "actionBtn"}, {"wait": 10},
        {"tap": "actionBtn", "when": "shown"}, {"waitFor": "moneyAmount"}, {"wait": 20}, {"exit": true}])",
                              3000, "road_activity_reward.png");
    road.stopPeer();
    const std::string log = road.peer().out();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("input:"), std::string::npos) << run.out;
    EXPECT_EQ(count(log, "backend: Activity-conf "), 1u) << log;
    EXPECT_EQ(count(log, "backend: Activity-details "), 2u) << "the first tab came back from the cache\n" << log;
    EXPECT_EQ(count(log, R"(backend: Activity-reward {"id":101,"arg":""})"), 1u) << log;
}

TEST(ActivityRoad, TheTierPageIsReachedFromTheLobbyAndItsClaimableTierClaimed) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play(R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 30},
        {"tap": "activity", "when": "shown"}, {"waitFor": "actionBtn"},
        {"tap": "activityTab3", "when": "shown"}, {"waitFor": "tierFrame2"}, {"waitFor": "actionBtn"}, {"wait": 10},
        {"tap": "actionBtn", "when": "shown"}, {"waitFor": "moneyAmount"}, {"wait": 20}, {"exit": true}])",
                              3000, "road_activity_tiers.png");
    road.stopPeer();
    const std::string log = road.peer().out();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("input:"), std::string::npos) << run.out;
    EXPECT_EQ(count(log, R"(backend: Activity-reward {"id":103,"arg":""})"), 1u) << log;
}
