// The mail road of the built program against the peer program, headless: a guest logs in, opens
// the mail from the lobby's message button, and claims the first mail, whose reward shows in the
// reward panel. The last frames go to build/<preset>/screenshots/road_mail_list.png and
// road_mail_reward.png for people to look at.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

const std::string TO_THE_MAIL = R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"},
    {"tap": "btnMessage", "when": "shown"}, {"waitFor": "claimBtn"}, {"wait": 30},)";

ClientRun runRoad(ProgramRun& road, const std::string& input, const std::string& shotName) {
    const std::string shot = ProgramRun::screenshotDir() + "/road_" + shotName + ".png";
    return road.client({"--input", road.write("input.json", input), "--frames", "3000", "--screenshot", shot});
}

}  // namespace

TEST(RewardRoad, TheMessageButtonOpensTheMailWithItsClaimButtons) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    ClientRun run = runRoad(road, TO_THE_MAIL + R"({"exit": true}])", "mail_list");
    road.stopPeer();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("input:"), std::string::npos) << run.out;
}

TEST(RewardRoad, AClaimedMailShowsItsRewardInTheRewardPanel) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    ClientRun run = runRoad(road,
                            TO_THE_MAIL + R"({"tap": "claimBtn", "when": "shown"}, {"waitFor": "moneyAmount"},
                                {"wait": 20}, {"exit": true}])",
                            "mail_reward");
    road.stopPeer();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("input:"), std::string::npos) << run.out;
}
