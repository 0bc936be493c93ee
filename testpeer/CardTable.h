#pragma once
// One five-seat table of the dealer: who sits where and who only watches, and the hand being played,
// told to every player at the table in the card table's messages.
//
// A hand: a countdown once two players can play; the boot from every seated player and three cards
// each; turns round the table from the seat after the dealer; a show, the pot limit or the last
// player left ends it. The stake starts at the boot: a blind player's chaal is the stake and a raise
// twice that, a player who has seen pays double both; a raise doubles the stake and is never above
// the chaal limit. A show or a side show costs the requester its chaal. The house keeps no share of
// the pot, and the blind-turn limit is announced with the table but not enforced (the client only
// shows it). The table has no clock of its own: it reads the dealer's and asks to be fired at
// `nextEventAt`.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/Account.h"
#include "testpeer/CardDeck.h"
#include "testpeer/DealerSettings.h"
#include "testpeer/HandEvaluator.h"

namespace testpeer {

class CardTable {
public:
    static constexpr int SEATS = 5;

    // Refusals of a hand's requests.
    static constexpr int RET_NOT_YOUR_TURN = 1;  // out of turn, or not in the hand
    static constexpr int RET_WRONG_AMOUNT = 2;   // neither the chaal nor an allowed raise; a show not allowed
    static constexpr int RET_SHOW_LOW_BALANCE = 3;
    static constexpr int RET_LOW_BALANCE = 14;
    // Refusals of a table login or a sit-down, by the client's codes.
    static constexpr int RET_SEAT_TAKEN = 1;
    static constexpr int RET_TABLE_NOT_EXIST = 4;
    static constexpr int RET_TABLE_FULL = 6;
    static constexpr int RET_TOO_LITTLE_MONEY = 14;
    static constexpr int RET_TOO_MUCH_MONEY = 15;

    enum class Phase { IDLE, COUNTDOWN, DEALING, TURN, ANSWER, OVER };

    // What a test may want to know of a table between messages.
    struct View {
        Phase phase = Phase::IDLE;
        std::array<int, SEATS> seats{};  // uid per seat, 0 for an empty one
        std::vector<int> members;        // every player logged in, seated or watching
        std::vector<int> inHand;         // uids dealt in and not folded, by seat
        int dealerSeat = -1;
        int turnUid = 0;                 // whose turn it is, or who was asked for a side show
        std::int64_t pot = 0;
        std::int64_t stake = 0;
    };

    using Accounts = std::map<int, Account>;
    using Send = std::function<void(int uid, int cmd, const rdv::Json& values)>;

    CardTable(int tid, LevelSettings level, const DealerSettings& settings, Accounts& accounts, const double& clock,
              Send send);

    int tid() const { return tid_; }
    const LevelSettings& level() const { return level_; }
    bool hasFreeSeat() const;
    int seatOf(int uid) const;
    bool isMember(int uid) const;
    View view() const;

    // A player logs in: seated on the lowest free seat unless already seated (a reconnection), sent
    // the table and a running hand's snapshot; the others see the sit-down. Returns the reply's ret.
    int login(Account& player);
    // The player is gone from the table: folded when in the hand, the seat freed, the others told.
    void leave(Account& player);
    int requestSeat(Account& player, int seatId);
    int standUp(Account& player);

    void see(Account& player);
    // ptype 1 folds, ptype 2 bets `amount`.
    int act(Account& player, int ptype, std::int64_t amount);
    int requestVs(Account& player);
    // op 0 agrees, anything else refuses.
    void answerVs(Account& player, int op);
    int tipDealer(Account& player, std::int64_t fee);
    int sendProp(Account& player, int targetUid, int propId, std::int64_t fee);
    // To every player at the table.
    void broadcast(int cmd, const rdv::Json& values);

    // For tests: a bot on a free seat (throws when it is taken), and the cards of the next hand
    // by seat (the other seats draw from the shuffled rest).
    void seatBot(Account& bot, int seatId);
    void dealNext(std::map<int, Cards> bySeat);
    // The cards of the hands after that, one hand at a time once no `dealNext` is waiting.
    void dealHands(std::vector<std::map<int, Cards>> hands);

    std::optional<double> nextEventAt() const;
    // Runs the event that `nextEventAt` named.
    void fire();

private:
    // A bot's GIFT move: its next gift announced to the table for the people seated there.
    void sendBotGift(Account& bot);
    struct HandSeat {
        int uid = 0;  // 0: nobody of this seat was dealt in
        Cards cards{};
        HandEvaluator::Value value;
        bool seen = false;
        bool folded = false;
        std::int64_t bet = 0;
    };

    // A gold table plays for the player's gold, a chip table for the chips.
    std::int64_t& balance(Account& player) const;
    std::int64_t balanceOf(const Account& player) const;
    Account& account(int uid) const { return accounts_.at(uid); }
    bool isGold() const { return level_.gameId == DealerSettings::GOLD_GAME; }
    bool handRunning() const;
    bool isActive(int seat) const;
    int activeCount() const;
    int nextActive(int seat) const;
    int previousActive(int seat) const;
    int vsNumFor(int seat) const;
    std::int64_t chaalOf(int seat) const;
    bool canRaise(int seat) const { return 2 * chaalOf(seat) <= level_.chaalLimit; }
    int refuseToSeat(const Account& player) const;
    int freeSeat() const;
    int seconds(double length) const;

    void sendTo(int uid, int cmd, const rdv::Json& values) { send_(uid, cmd, values); }
    void sendOthers(int uid, int cmd, const rdv::Json& values);
    rdv::Json playerRecord(int seat) const;
    rdv::Json loginReply(const Account& player) const;

    void wait(double length) { eventAt_ = now_ + length; }
    void maybeCountdown();
    void startHand();
    void beginTurn(int seat);
    void playBot();
    int playBotMove(Account& bot, BotMove move);
    void answerSideShow(bool agree);
    void foldOut(int seat);
    void afterFold(int seat);
    void finish(const std::vector<int>& winners);
    void finishByComparison();
    int showdownWinner(int requester, int asked) const;

    const int tid_;
    const LevelSettings level_;
    const DealerSettings& settings_;
    Accounts& accounts_;
    const double& now_;
    Send send_;
    CardDeck deck_;

    std::array<int, SEATS> seats_{};
    std::vector<int> members_;
    std::map<int, Cards> nextDeal_;
    std::deque<std::map<int, Cards>> queuedDeals_;

    Phase phase_ = Phase::IDLE;
    double eventAt_ = 0;
    double turnEndsAt_ = 0;
    // A bot that chose to let its turn or its answer run out.
    bool botWaits_ = false;
    std::array<HandSeat, SEATS> hand_{};
    int dealerSeat_ = -1;
    int turnSeat_ = -1;
    int vsAsked_ = -1;
    std::int64_t pot_ = 0;
    std::int64_t stake_ = 0;
};

}  // namespace testpeer
