// The main road of a new player, stopped at each of its screens: the built program runs against
// the peer program's scripted bots, headless, at the default frame size and at a narrower one,
// and the last frame of each stop goes to build/<preset>/screenshots/road_<stop>_<size>.png for
// people to look at. Each stop must be reached with taps on named buttons alone, and the program
// must print no error or warning on the way.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

const std::string DEALER = R"("dealer": {"countdownSeconds": 1, "dealSeconds": 1, "botThinkSeconds": 0.3,
    "pauseSeconds": 5, "turnSeconds": 30, "answerSeconds": 4, "answerGraceSeconds": 30})";

// The first chip table with two scripted bots, seats 0 and 1; the guest sits at seat 2 and plays
// after seat 1.
std::string chipTable(const std::string& bot0Moves, const std::string& bot1Moves, const std::string& hand = "") {
    return "{" + DEALER + R"(, "tables": {"20011": {"bots": [{"seat": 0, "name": "Amber", "moves": )" + bot0Moves +
           R"(}, {"seat": 1, "name": "Basil", "moves": )" + bot1Moves + R"(}], "hands": [)" + hand + "]}}}";
}

// The bots on seats 1 and 2, so that the guest takes seat 0 and the upper right seat stays empty:
// on a 4:3 screen a seat there lies over the chat button.
std::string chipTableRightFree() {
    return "{" + DEALER + R"(, "tables": {"20011": {"bots": [{"seat": 1, "name": "Amber", "moves": ["wait"]},
        {"seat": 2, "name": "Basil", "moves": ["wait"]}]}}})";
}

std::string goldTable() {
    return R"({"login": {"gold": 1000000}, )" + DEALER +
           R"(, "tables": {"120011": {"bots": [{"seat": 0, "moves": ["chaal"]}, {"seat": 1, "moves": ["chaal"]}]}}})";
}

const std::string TO_THE_TABLE = R"({"tap": "_guestButton", "when": "shown"}, {"tap": "hallItemBtn1", "when": "shown"},)";
const std::string TO_THE_GOLD_LIST = R"({"tap": "_guestButton", "when": "shown"}, {"tap": "btnGoldShow2", "when": "shown"},)";
// Seated, with the hand's deal over: the bot before the guest lets its turn run.
const std::string SEATED = R"({"waitFor": "menuBtn"}, {"wait": 240},)";
const std::string OWN_TURN = R"({"waitFor": "operBtn3", "within": 1500},)";
const std::string END = R"({"wait": 30}, {"exit": true}])";

struct Stop {
    const char* name;
    std::string scenario;
    std::string input;  // the steps, without the end
};

const std::vector<Stop>& stops() {
    static const std::vector<Stop> all = {
        {"login", "", R"([{"waitFor": "_guestButton"},)"},
        {"lobby", "", R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 60},)"},
        {"table_dealt", chipTable("[]", R"(["wait"])"), "[" + TO_THE_TABLE + SEATED},
        {"own_turn_blind", chipTable("[]", R"(["chaal"])"), "[" + TO_THE_TABLE + OWN_TURN},
        {"own_turn_seen", chipTable("[]", R"(["chaal"])"),
         "[" + TO_THE_TABLE + OWN_TURN + R"({"tap": "seeCardBtn", "when": "shown"}, {"waitFor": "seeCardBtn", "when": "gone"},)"},
        {"show_won", chipTable("[]", R"(["fold"])", R"({"0": "2C 3D 5H", "1": "4C 6D 8H", "2": "AS AH AD"})"),
         "[" + TO_THE_TABLE + R"({"tap": "operBtn2", "when": "shown", "within": 1500}, {"waitFor": "youWin"},)"},
        {"side_show_dialog",
         chipTable(R"(["see", "show", "fold"])", R"(["chaal", "fold"])", R"({"0": "2C 3D 5H", "1": "AS AH AD", "2": "4C 6D 8H"})"),
         "[" + TO_THE_TABLE + OWN_TURN + R"({"tap": "seeCardBtn", "when": "shown"}, {"waitFor": "seeCardBtn", "when": "gone"},
             {"tap": "operBtn3", "when": "shown"}, {"waitFor": "refuseBtn"},)"},
        {"duel_panel",
         chipTable(R"(["see", "show"])", R"(["see", "chaal"])", R"({"0": "2C 3D 5H", "1": "AS AH AD", "2": "4C 6D 8H"})"),
         "[" + TO_THE_TABLE + OWN_TURN + R"({"tap": "seeCardBtn", "when": "shown"}, {"waitFor": "seeCardBtn", "when": "gone"},
             {"tap": "operBtn2", "when": "shown"}, {"waitFor": "vsPanelMe"},)"},
        {"room_menu", chipTable("[]", R"(["wait"])"),
         "[" + TO_THE_TABLE + SEATED + R"({"tap": "menuBtn", "when": "shown"}, {"waitFor": "itemBtn0"},)"},
        {"chat", chipTableRightFree(),
         "[" + TO_THE_TABLE + SEATED + R"({"tap": "chatBtn", "when": "shown"}, {"tap": "chatInput", "when": "shown"},
             {"text": "Good luck to everyone at this table, may the best hand win the pot tonight"},
             {"tap": "chatSend", "when": "shown"}, {"waitFor": "RoomChatPopup", "when": "gone"}, {"wait": 20},
             {"tap": "chatBtn", "when": "shown"}, {"tap": "chatTab2", "when": "shown"},)"},
        {"player_card", chipTable("[]", R"(["wait"])"),
         "[" + TO_THE_TABLE + SEATED + R"({"tap": "seatBtn1", "when": "shown"}, {"waitFor": "RoomUserInfoPopup"},)"},
        {"table_info", chipTable("[]", R"(["wait"])"),
         "[" + TO_THE_TABLE + SEATED + R"({"tap": "infoBtn", "when": "shown"}, {"waitFor": "RoomTableInfoPopup"},)"},
        {"gold_list", goldTable(), "[" + TO_THE_GOLD_LIST + R"({"waitFor": "roomBtn0"}, {"wait": 60},)"},
        {"gold_table", goldTable(), "[" + TO_THE_GOLD_LIST + R"({"tap": "roomBtn0", "when": "shown"},)" + OWN_TURN},
        {"gold_list_after_leaving", goldTable(),
         "[" + TO_THE_GOLD_LIST + R"({"tap": "roomBtn0", "when": "shown"},)" + OWN_TURN +
             R"({"tap": "operBtn1", "when": "shown"}, {"waitFor": "operBtn1", "when": "gone"}, {"key": "back"},
                {"waitFor": "roomBtn0", "within": 900}, {"wait": 60},)"},
    };
    return all;
}

// The lines of the program's output that tell of a fault.
std::vector<std::string> troubleLines(const ClientRun& run) {
    std::vector<std::string> found;
    std::istringstream lines(run.out + run.err);
    for (std::string line; std::getline(lines, line);) {
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("input:", 0) == 0 || lower.find("error") != std::string::npos || lower.find("warn") != std::string::npos ||
            lower.find("fail") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

class RoadScreens : public testing::TestWithParam<std::tuple<std::size_t, const char*>> {};

}  // namespace

TEST_P(RoadScreens, ReachedWithNamedTapsAndAQuietLog) {
    const Stop& stop = stops()[std::get<0>(GetParam())];
    const std::string size = std::get<1>(GetParam());
    ProgramRun road(stop.scenario);
    ASSERT_TRUE(road.ready());
    const std::string shot = ProgramRun::screenshotDir() + "/road_" + stop.name + "_" + size + ".png";
    ClientRun run = road.client({"--size", size, "--input", road.write("input.json", stop.input + END), "--frames",
                                 "3000", "--screenshot", shot});
    road.stopPeer();
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(troubleLines(run), std::vector<std::string>{}) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(Stops, RoadScreens,
                         testing::Combine(testing::Range<std::size_t>(0, stops().size()),
                                          testing::Values("1280x720", "960x720")),
                         [](const testing::TestParamInfo<RoadScreens::ParamType>& info) {
                             std::string size = std::get<1>(info.param);
                             size[size.find('x')] = '_';
                             return std::string(stops()[std::get<0>(info.param)].name) + "_" + size;
                         });
