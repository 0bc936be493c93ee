// The built program plays hands against the peer program's bots as a player would, with taps on
// named buttons alone: a guest logs in, taps the lobby's first level card and is dealt in at a
// table with two scripted bots. Each road's scenario fixes the cards and the bots' moves, so the
// outcome is known; the program's scripted input waits for the buttons to show, so the peer's
// real-time pace does not matter. What the dealer heard from the player and told it (the peer's
// --log-messages lines) says that the taps did what they should; a screenshot of each road goes
// to build/<preset>/screenshots.
#include <gtest/gtest.h>

#include "core/net/SocketProtocol.h"
#include "support/ProgramRun.h"
#include "testpeer/Dealer.h"
#include "testpeer/http/LoginPeer.h"

using rdv::Json;
using testsupport::ClientRun;
using testsupport::ProgramRun;
using P = rdv::SocketProtocol;

namespace {

// The first guest of a fresh peer.
constexpr int GUEST = static_cast<int>(testpeer::LoginPeer::FIRST_UID);
// The bots of the first table of each game: seats 0 and 1; the guest takes seat 2. The first hand
// is dealt by seat 0, so seat 1 plays first, then the guest, then seat 0.
constexpr int CHIP_TABLE = 20011;
constexpr int BOT_0 = testpeer::Dealer::BOT_UID_BASE + CHIP_TABLE * 10;
constexpr int BOT_1 = BOT_0 + 1;

// Short delays, so that a road takes seconds; a long grace after a side show's announced seconds,
// so that the program's own consent dialog is what refuses.
const std::string DEALER = R"("dealer": {"countdownSeconds": 1, "dealSeconds": 1, "botThinkSeconds": 0.3,
    "pauseSeconds": 5, "turnSeconds": 30, "answerSeconds": 4, "answerGraceSeconds": 30})";

std::string scenario(const std::string& bot0Moves, const std::string& bot1Moves, const std::string& hand,
                     const std::string& more = "") {
    return "{" + DEALER + R"(, "tables": {"20011": {"bots": [)" + R"({"seat": 0, "name": "Amber", "moves": )" +
           bot0Moves + R"(}, {"seat": 1, "name": "Basil", "moves": )" + bot1Moves + R"(}], "hands": [)" + hand +
           "]}" + more + "}}";
}

// Login, the lobby, the first level card, and the first step of the guest's first turn; the
// table's login and deal come within the first wait. After a look the roads wait for the see
// button to go, which the see reply does: a bet tapped before it would still be the blind amount.
const std::string TO_THE_TABLE = R"({"tap": "_guestButton", "when": "shown"},
                                    {"tap": "hallItemBtn1", "when": "shown"},)";

std::string firstTurn(const std::string& tap) {
    return R"({"tap": ")" + tap + R"(", "when": "shown", "within": 1500})";
}

void expectRoad(const ClientRun& run, const std::vector<std::string>& scenes) {
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.scenes(), scenes) << run.out << run.err;
    EXPECT_EQ(run.err.find("input:"), std::string::npos) << "every tap found its button: " << run.err;
}

const std::vector<std::string> AT_THE_TABLE = {"LoginScene", "HallScene", "RedorevRoomScene"};

}  // namespace

TEST(HandRoad, TheGuestAsksForTheShowWithTheBestHandAndWinsThePot) {
    // Seat 1 folds at once, so two are left when the guest's turn comes and the show is offered.
    ProgramRun road(scenario("[]", R"(["fold"])", R"({"0": "2C 3D 5H", "1": "4C 6D 8H", "2": "AS AH AD"})"));
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play("[" + TO_THE_TABLE + firstTurn("operBtn2") + R"(,
                               {"waitFor": "operBtn2", "when": "gone"}, {"wait": 120}, {"exit": true}])",
                              3000, "hand_won_at_show.png");
    road.stopPeer();
    expectRoad(run, AT_THE_TABLE);

    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_VS_USER).size(), 1u) << road.peer().out();
    auto asked = road.sentTo(GUEST, P::SVR_REDOREV_BROADCAST_VS_USER);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["srcUid"], GUEST);
    EXPECT_EQ(asked[0]["isForce"], 1) << "a show, not a side show";
    auto over = road.sentTo(GUEST, P::SVR_REDOREV_GAME_OVER);
    ASSERT_FALSE(over.empty());
    for (const Json& user : over[0]["users"]) {
        EXPECT_EQ(user["winMoney"].get<long long>() > 0, user["uid"] == GUEST) << user.dump();
    }
}

TEST(HandRoad, TheGuestLooksAsksTheSeatBeforeForASideShowAndLosesIt) {
    // Seat 1 looks and bets, so after the guest looks both have seen and the side show is offered.
    ProgramRun road(scenario(R"(["see", "show"])", R"(["see", "chaal"])",
                             R"({"0": "2C 3D 5H", "1": "AS AH AD", "2": "4C 6D 8H"})"));
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play("[" + TO_THE_TABLE + firstTurn("seeCardBtn") + R"(,
                               {"waitFor": "seeCardBtn", "when": "gone"},
                               {"tap": "operBtn2", "when": "shown"},
                               {"waitFor": "vsPanelMe"}, {"wait": 30}, {"exit": true}])",
                              3000, "side_show_lost.png");
    road.stopPeer();
    expectRoad(run, AT_THE_TABLE);

    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_SEE_CARD).size(), 1u) << road.peer().out();
    auto asked = road.sentTo(GUEST, P::SVR_REDOREV_BROADCAST_VS_USER);
    ASSERT_FALSE(asked.empty()) << road.peer().out();
    EXPECT_EQ(asked[0]["srcUid"], GUEST);
    EXPECT_EQ(asked[0]["destUid"], BOT_1) << "a side show goes to the seat before";
    EXPECT_EQ(asked[0]["isForce"], 0);
    auto result = road.sentTo(GUEST, P::SVR_REDOREV_VS_USER_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]["winUid"], BOT_1);
}

TEST(HandRoad, ASideShowAskedOfTheGuestIsRefusedByTheConsentDialogWhenItsTimeRunsOut) {
    // Seat 1 bets blind; the guest looks and bets; seat 0 looks and asks the guest, who never
    // answers: the dialog refuses by itself three seconds into the four announced.
    ProgramRun road(scenario(R"(["see", "show", "fold"])", R"(["chaal", "fold"])",
                             R"({"0": "2C 3D 5H", "1": "AS AH AD", "2": "4C 6D 8H"})"));
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play("[" + TO_THE_TABLE + firstTurn("seeCardBtn") + R"(,
                               {"waitFor": "seeCardBtn", "when": "gone"},
                               {"tap": "operBtn3", "when": "shown"},
                               {"waitFor": "refuseBtn"},
                               {"waitFor": "SideShowVsPopup", "when": "gone", "within": 400},
                               {"wait": 20}, {"exit": true}])",
                              3000, "side_show_refused_by_time_out.png");
    road.stopPeer();
    expectRoad(run, AT_THE_TABLE);

    auto asked = road.sentTo(GUEST, P::SVR_REDOREV_BROADCAST_VS_USER);
    ASSERT_EQ(asked.size(), 1u) << road.peer().out();
    EXPECT_EQ(asked[0]["srcUid"], BOT_0);
    EXPECT_EQ(asked[0]["destUid"], GUEST);
    auto answers = road.heardFrom(GUEST, P::CLI_REDOREV_VS_USER_REP);
    ASSERT_EQ(answers.size(), 1u) << "the dialog answered, not the dealer's own time-out: " << road.peer().out();
    EXPECT_EQ(answers[0]["op"], 1);
}

TEST(HandRoad, TheGuestFoldsAndLeavesTheTableForTheLobby) {
    ProgramRun road(scenario(R"(["chaal"])", R"(["chaal"])", ""));
    ASSERT_TRUE(road.ready());
    // Out of the hand the back key leaves at once, with no question.
    ClientRun run = road.play("[" + TO_THE_TABLE + firstTurn("operBtn1") + R"(,
                               {"waitFor": "operBtn1", "when": "gone"}, {"key": "back"},
                               {"waitFor": "hallItemBtn1", "within": 900}, {"wait": 30}, {"exit": true}])",
                              3000, "left_for_the_lobby.png");
    road.stopPeer();
    expectRoad(run, {"LoginScene", "HallScene", "RedorevRoomScene", "HallScene"});

    auto folds = road.heardFrom(GUEST, P::CLI_REDOREV_ACTION);
    ASSERT_EQ(folds.size(), 1u) << road.peer().out();
    EXPECT_EQ(folds[0]["ptype"], 1);
    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_EXIT_ROOM).size(), 1u);
    EXPECT_EQ(road.sentTo(GUEST, P::SVR_REDOREV_EXIT_ROOM).size(), 1u);
}

TEST(HandRoad, AtAGoldTableTheGuestFoldsAndLeavesForTheGoldRoomList) {
    // The guest's gold comes with the login; the gold table's bots bet whatever comes.
    const std::string gold = R"(, "120011": {"bots": [{"seat": 0, "moves": ["chaal"]}, {"seat": 1, "moves": ["chaal"]}]})";
    ProgramRun road(R"({"login": {"gold": 1000000}, )" + scenario("[]", "[]", "", gold).substr(1));
    ASSERT_TRUE(road.ready());
    ClientRun run = road.play(R"([{"tap": "_guestButton", "when": "shown"},
                                  {"tap": "btnGoldShow2", "when": "shown"},
                                  {"tap": "roomBtn0", "when": "shown"},)" +
                                  firstTurn("operBtn1") + R"(,
                                  {"waitFor": "operBtn1", "when": "gone"}, {"key": "back"},
                                  {"waitFor": "roomBtn0", "within": 900}, {"wait": 30}, {"exit": true}])",
                              3000, "left_for_the_gold_room_list.png");
    road.stopPeer();
    expectRoad(run, {"LoginScene", "HallScene", "GoldLobbyScene", "RedorevRoomScene", "GoldLobbyScene"});

    auto logins = road.heardFrom(GUEST, P::CLI_REDOREV_LOGIN_ROOM);
    ASSERT_EQ(logins.size(), 1u) << road.peer().out();
    EXPECT_EQ(logins[0]["gameId"], 12000);
    auto folds = road.heardFrom(GUEST, P::CLI_REDOREV_ACTION);
    ASSERT_EQ(folds.size(), 1u);
    EXPECT_EQ(folds[0]["ptype"], 1);
    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_EXIT_ROOM).size(), 1u);
}

// The room menu's rows: the first leaves, the second changes table.
TEST(HandRoad, TheGuestFoldsChangesTableFromTheRoomMenuAndLeavesTheNewTableByTheMenu) {
    ProgramRun road(scenario(R"(["chaal"])", R"(["chaal"])", ""));
    ASSERT_TRUE(road.ready());
    // At the next table the usual bots play their own game; the guest folds there too, so that
    // the menu's leave row goes at once.
    ClientRun run = road.play("[" + TO_THE_TABLE + firstTurn("operBtn1") + R"(,
                               {"waitFor": "operBtn1", "when": "gone"},
                               {"tap": "menuBtn", "when": "shown"}, {"tap": "itemBtn1", "when": "shown"},
                               {"waitFor": "chgTableMask"}, {"waitFor": "chgTableMask", "when": "gone"},
                               {"tap": "operBtn1", "when": "shown", "within": 1500},
                               {"waitFor": "operBtn1", "when": "gone"}, {"wait": 30},
                               {"tap": "menuBtn", "when": "shown"}, {"tap": "itemBtn0", "when": "shown"},
                               {"waitFor": "hallItemBtn1", "within": 900}, {"exit": true}])",
                              4000, "changed_table_and_left.png");
    road.stopPeer();
    expectRoad(run, {"LoginScene", "HallScene", "RedorevRoomScene", "HallScene"});

    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_CHG_TABLE).size(), 1u) << road.peer().out();
    auto changed = road.sentTo(GUEST, P::SVR_REDOREV_CHG_TABLE);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["tid"], CHIP_TABLE + 1);
    auto logins = road.sentTo(GUEST, P::SVR_REDOREV_LOGIN_ROOM);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1]["tid"], CHIP_TABLE + 1) << "the next table's login follows by itself";
    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_ACTION).size(), 2u) << "a fold at each table";
    EXPECT_EQ(road.heardFrom(GUEST, P::CLI_REDOREV_EXIT_ROOM).size(), 1u);
}
