#pragma once
// What the local peer's dealer plays with: its delays, its tables and their stakes, its bots. Every
// delay is in seconds of the dealer's own clock, which a test advances by hand and the program by
// the wall clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testpeer {

// One room level: the stakes of every table of it.
struct LevelSettings {
    int gameId = 2000;
    int level = 2001;
    std::int64_t boot = 100;
    // The balance a player needs to sit down, and the most a player may bring (0: no upper bound).
    std::int64_t minMoney = 1000;
    std::int64_t maxMoney = 0;
    int maxBlindCount = 4;
    std::int64_t chaalLimit = 100 * 128;
    std::int64_t potLimit = 100 * 1024;
};

struct DealerSettings {
    static constexpr int CHIP_GAME = 2000;
    static constexpr int GOLD_GAME = 12000;

    // The chip game's levels 2001-2003 and the gold game's 12001-12003 (gold counted in hundredths).
    static std::vector<LevelSettings> defaultLevels();

    // Seconds announced by the countdown before a hand.
    double countdownSeconds = 5;
    // From the game start to the first turn: the client shows the boots fly in and the cards dealt.
    double dealSeconds = 3;
    // A turn that runs out folds its player.
    double turnSeconds = 15;
    // A side show not answered in time is refused.
    double answerSeconds = 10;
    // How much longer than it announces the dealer waits for a person's answer, so that the
    // client's own time-out (which runs on the client's clock) is the one that refuses.
    double answerGraceSeconds = 0;
    // How long a bot takes over its turn or its answer (never longer than the turn itself).
    double botThinkSeconds = 1.5;
    // From a game over to the next countdown: the client's pot division and result badges.
    double pauseSeconds = 6;

    std::vector<LevelSettings> levels = defaultLevels();
    int tablesPerLevel = 2;
    // Bots seated on every table from the start, on its lowest seats. At most four, so that the
    // player always finds a seat.
    int botsPerTable = 2;
    // Whether a table of bots alone plays hands; otherwise a hand needs a person seated.
    bool botsPlayAlone = false;
    // Each table shuffles from this seed plus its table id.
    std::uint32_t seed = 1;

    // Balances of an account the dealer has not met before, and of its bots.
    std::int64_t startMoney = 1'000'000;
    std::int64_t startGold = 1'000'000;
    std::int64_t botMoney = 2'000'000;

    // The address handed out in the login and table replies.
    std::string address = "127.0.0.1";
    // A thread of the dealer's own advances its clock by the wall clock (the program's way).
    bool realTime = false;
    // Keep every message sent, bots' included, for `Dealer::sent`.
    bool keepTranscript = true;
    // A bot's bought gift reaches its receivers (the program hands them to the gift shop's
    // backend); called under the dealer's lock, so it must not call the dealer.
    std::function<void(int from, const std::vector<int>& to, int giftId)> onBotGift{};
};

}  // namespace testpeer
