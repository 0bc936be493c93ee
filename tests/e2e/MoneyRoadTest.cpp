// The safe box as the built program meets it against the peer program: the lobby's bottom bar
// opens it, the save tab takes a typed amount and the confirm moves the chips on the peer, whose
// answer the lobby's chip balance shows once the safe box is closed (the last frame goes to
// build/<preset>/screenshots/money_safebox_saved.png; the popup's own frame to
// money_safebox_open.png).
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

const std::string TO_THE_LOBBY = R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 30},)";
const std::string SCENARIO = R"({"login": {"money": 20000, "safebox": 5000}})";
// The safe box opened and the save tab chosen.
const std::string TO_THE_SAVE_TAB = R"({"tap": "btnSafeBox", "when": "shown"}, {"tap": "tabBtn2", "when": "shown"},
    {"tap": "inputBox2", "when": "shown"}, {"text": "  2500 "}, {"wait": 5},)";

}  // namespace

TEST(MoneyRoad, TheSafeBoxFromTheLobbysBarSavesChipsAndTheLobbyShowsTheRest) {
    ProgramRun road(SCENARIO);
    ASSERT_TRUE(road.ready());
    const ClientRun run = road.play(TO_THE_LOBBY + TO_THE_SAVE_TAB + R"({"tap": "confirmBtn2", "when": "shown"},
        {"wait": 60}, {"key": "back"}, {"waitFor": "SafeBoxPopup", "when": "gone"}, {"wait": 30}, {"exit": true}])",
                                    3000, "money_safebox_saved.png");
    road.stopPeer();
    const std::string log = road.peer().out();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(log.find(R"(backend: Rule-savebox {"type":1})"), std::string::npos) << log;
    EXPECT_NE(log.find(R"(backend: User-safebox {"num":2500,"type":1})"), std::string::npos) << log;
}

TEST(MoneyRoad, TheSafeBoxOpenOnItsSaveTab) {
    ProgramRun road(SCENARIO);
    ASSERT_TRUE(road.ready());
    const ClientRun run = road.play(TO_THE_LOBBY + TO_THE_SAVE_TAB + R"({"wait": 30}, {"exit": true}])", 3000,
                                    "money_safebox_open.png");
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}
