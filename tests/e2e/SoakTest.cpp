// A long session must not pile anything up: the built program plays hand after hand at one table,
// goes back to the lobby and sits down at a table again, and at each game over prints what the
// engine's and the app's registries hold and how much memory the process holds (--soak-report).
// Counts may rise while the screens make what they keep for later (a seat's winner effects on its
// first win); after that no count may rise and stay up, at the first table nor at the second, and the
// peak memory may grow by less than 1 MiB from the end of the first hands to the first table's last.
//
// CI runs ten hands; REDOREV_SOAK_HANDS sets another number (scripts/soak runs a hundred). The
// figures of every hand are printed with the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

using rdv::Json;
using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

// Under the address checker resident memory is mostly the checker's (its shadow, its allocator's
// own caches), and moves by hundreds of KiB from hand to hand whatever the program does: the memory
// goal is checked in the other builds, and only printed there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_CHECKER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ADDRESS_CHECKER = true;
#else
constexpr bool UNDER_ADDRESS_CHECKER = false;
#endif
#else
constexpr bool UNDER_ADDRESS_CHECKER = false;
#endif

// The dealer button goes round the three seats, so the hands repeat after three: the bots' cards
// are chosen by the button's seat so that the guest (seat 2, after the bots) has exactly one turn
// in every hand and the hand ends right after it. The bots play their own game: a weak high card
// folds at once, a pair bets while three are in and asks for the show when two are left.
//   button 0 (seat 1 first): seat 1 bets, the guest looks and bets, seat 0 folds, seat 1 shows
//                            and loses to the guest's kings;
//   button 1 (the guest first): the guest looks and bets, seat 0 folds, seat 1 shows its aces and wins;
//   button 2 (seat 0 first): seat 0 bets, seat 1 folds, the guest looks and folds, seat 0 wins.
// Every seat has won by the third hand, so from the fourth on the table has made all it keeps.
constexpr int CYCLE = 3;
const char* const WEAK = "4C 7D 9H";
const char* const GUEST_CARDS = "KS KH 2D";

Json handCards(int hand) {
    switch (hand % CYCLE) {
        case 0: return {{"0", WEAK}, {"1", "QS QH 3C"}, {"2", GUEST_CARDS}};
        case 1: return {{"0", WEAK}, {"1", "AS AH 3C"}, {"2", GUEST_CARDS}};
        default: return {{"0", "QS QH 3C"}, {"1", WEAK}, {"2", GUEST_CARDS}};
    }
}

bool guestFolds(int hand) { return hand % CYCLE == 2; }

std::string soakScenario(int hands) {
    Json queued = Json::array();
    for (int k = 0; k < hands; ++k) queued.push_back(handCards(k));
    Json scenario = {
        {"login", {{"money", 100000000}}},
        {"dealer",
         {{"countdownSeconds", 1}, {"dealSeconds", 1}, {"botThinkSeconds", 0.2}, {"pauseSeconds", 3.5},
          {"turnSeconds", 30}}},
        {"tables",
         {{"20011",
           {{"bots", {{{"seat", 0}, {"name", "Amber"}}, {{"seat", 1}, {"name", "Basil"}}}}, {"hands", queued}}}}}};
    return scenario.dump();
}

// One hand of the guest: a look, then a bet or a fold on its turn, then the winner's banner.
void addHand(Json& steps, int hand) {
    const std::string act = guestFolds(hand) ? "operBtn1" : "operBtn3";
    steps.push_back({{"tap", "seeCardBtn"}, {"when", "shown"}, {"within", 1500}});
    steps.push_back({{"waitFor", "seeCardBtn"}, {"when", "gone"}});
    steps.push_back({{"tap", act}, {"when", "shown"}, {"within", 900}});
    steps.push_back({{"waitFor", act}, {"when", "gone"}});
    steps.push_back({{"waitFor", "winnerBanner"}, {"within", 900}});
}

// Login, the first level card, `first` hands, the back key (out of the hand it leaves at once),
// the first level card again and `second` hands there.
std::string soakInput(int first, int second) {
    Json steps = Json::array();
    steps.push_back({{"tap", "_guestButton"}, {"when", "shown"}});
    steps.push_back({{"tap", "hallItemBtn1"}, {"when", "shown"}});
    for (int k = 0; k < first; ++k) addHand(steps, k);
    steps.push_back({{"key", "back"}});
    steps.push_back({{"tap", "hallItemBtn1"}, {"when", "shown"}, {"within", 900}});
    for (int k = first; k < first + second; ++k) addHand(steps, k);
    steps.push_back({{"wait", 30}});
    steps.push_back({{"exit", true}});
    return steps.dump();
}

// The "soak: hand=N key=value ..." lines, one record per game over.
std::vector<std::map<std::string, long>> soakLines(const std::string& out) {
    std::vector<std::map<std::string, long>> hands;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("soak: ", 0) != 0) continue;
        std::map<std::string, long> values;
        std::istringstream fields(line.substr(6));
        for (std::string field; fields >> field;) {
            const auto eq = field.find('=');
            if (eq != std::string::npos) values[field.substr(0, eq)] = std::strtol(field.c_str() + eq + 1, nullptr, 10);
        }
        hands.push_back(values);
    }
    return hands;
}

// The registries' counts of the report (memory apart).
const std::vector<std::string> COUNTS = {"timers", "updates", "paused", "touch",     "keys", "nodes",
                                         "actions", "textures", "frames", "push", "pushNames", "pool"};

int handsToPlay() {
    const char* given = std::getenv("REDOREV_SOAK_HANDS");
    const int hands = given ? std::atoi(given) : 10;
    return std::max(hands, 3 * CYCLE);
}

std::vector<std::string> errorLines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("error") != std::string::npos || line.rfind("input:", 0) == 0) found.push_back(line);
    }
    return found;
}

}  // namespace

TEST(Soak, HandAfterHandAndATableAgainAfterTheLobbyNothingPilesUp) {
    const int first = handsToPlay();
    const int second = 2;
    // The first hands' share of the memory goal: ten of a hundred, half of a short run.
    const int warmUp = std::min(10, first / 2);

    ProgramRun road(soakScenario(first + second));
    ASSERT_TRUE(road.ready());
    // The debug level that prints the logger's errors (and nothing chattier), so that the log
    // shows every error of the run.
    std::ifstream given(road.settings());
    Json settings = Json::parse(given);
    settings["DEBUG"] = 2;
    const std::string settingsFile = road.write("soak_settings.json", settings.dump());
    // Under the address checker freed memory waits in a quarantine (256 MiB by default) before it is
    // used again, so resident memory climbs for the checker's own sake; a small one keeps the
    // figure the program's. Other builds ignore the variable.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string checker = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "quarantine_size_mb=1";
    const long frames = 900L * (first + second) + 3000;
    const auto bound = std::chrono::seconds(20 * (first + second) + 120);
    ClientRun run = road.client({"--settings", settingsFile, "--input", road.write("input.json", soakInput(first, second)),
                                 "--frames", std::to_string(frames), "--soak-report", "--screenshot",
                                 ProgramRun::screenshotDir() + "/soak_end.png"},
                                bound, {{"ASAN_OPTIONS", checker}});
    road.stopPeer();

    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"LoginScene", "HallScene", "RedorevRoomScene", "HallScene", "RedorevRoomScene"}));
    EXPECT_EQ(errorLines(run.out + run.err), std::vector<std::string>{}) << run.err;

    const auto hands = soakLines(run.out);
    ASSERT_EQ(hands.size(), static_cast<size_t>(first + second)) << run.out;
    std::cout << "soak: " << first << " hands, the lobby, " << second << " hands\n";
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("soak: ", 0) == 0) std::cout << line << "\n";

    // A count taken at a game over may hold one more chip or action still in flight, so a rise is
    // what stays: even the least of the first table's last round, and of the hands at the second
    // table, must not exceed the most of the round after every seat had won.
    for (const auto& count : COUNTS) {
        long settled = 0;
        for (int h = CYCLE; h < 2 * CYCLE; ++h) settled = std::max(settled, hands[h].at(count));
        long lastRound = hands[first - 1].at(count), again = hands.back().at(count);
        for (int h = first - CYCLE; h < first; ++h) lastRound = std::min(lastRound, hands[h].at(count));
        for (size_t h = first; h < hands.size(); ++h) again = std::min(again, hands[h].at(count));
        EXPECT_LE(lastRound, settled) << count << " rose by the first table's last round";
        EXPECT_LE(again, settled) << count << " rose by the second table";
    }

    // The memory goal is the first table's: from the end of the first hands to its last hand.
    // Sitting down again makes a new table screen beside the lobby's, which is printed apart.
    const long peakAfterWarmUp = hands[warmUp - 1].at("peakKiB");
    const long peakAtLastHand = hands[first - 1].at("peakKiB");
    std::cout << "soak: peak " << peakAfterWarmUp << " KiB after " << warmUp << " hands, " << peakAtLastHand
              << " KiB after " << first << ": grew " << peakAtLastHand - peakAfterWarmUp << " KiB; "
              << hands.back().at("peakKiB") << " KiB after the table again\n";
    if (!UNDER_ADDRESS_CHECKER) {
        EXPECT_LT(peakAtLastHand - peakAfterWarmUp, 1024) << "peak memory grew by a MiB or more";
    }
}
