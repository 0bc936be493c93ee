// The dealer on its own, without sockets: requests handed in by connection, messages read as the
// writer gets them, time advanced by hand.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>

#include "PlayerClient.h"
#include "core/net/SocketProtocol.h"
#include "testpeer/Dealer.h"

using rdv::Json;
using testpeer::BotMove;
using testpeer::BotScript;
using testpeer::CardTable;
using testpeer::HandEvaluator;
using P = rdv::SocketProtocol;
using peer_test::uidsOf;

namespace {

constexpr int PLAYER = 7;
constexpr int CONNECTION = 1;
constexpr int BOT_A = 501;  // seat 0, the first hand's dealer
constexpr int BOT_B = 502;  // seat 1, the first to play
// Table ids here are the level with one digit added: level 2001 has 20011 and 20012, level 12001
// has 120011.
constexpr int TABLE = 20011;
constexpr int OTHER_TABLE = 20012;
constexpr int GOLD_TABLE = 120011;

// Holds the numbers that the tests' sums rest on: 5 s of countdown, 3 s of dealing, at most 15 s
// for a turn with bots moving after 1 s, at most 10 s to answer a side show and a pause of 6 s.
// When one of them changes, the `advance` calls and expected seconds below have to change with it.
testpeer::DealerSettings settingsForTests() {
    testpeer::DealerSettings s;
    s.countdownSeconds = 5;
    s.dealSeconds = 3;
    s.turnSeconds = 15;
    s.answerSeconds = 10;
    s.botThinkSeconds = 1;
    s.pauseSeconds = 6;
    // Tables start empty; a test seats its own bots, with known uids and scripts.
    s.botsPerTable = 0;
    // Two tables make a change of table predictable: from 20011 it can lead nowhere but to 20012.
    s.tablesPerLevel = 2;
    // The first level plays for money, the second for gold. A `maxMoney` of 0 sets no upper bound,
    // while the gold level lets in nobody with more than 5000.
    s.levels = {
        {.gameId = 2000, .level = 2001, .boot = 100, .minMoney = 100, .maxMoney = 0, .maxBlindCount = 4,
         .chaalLimit = 1600, .potLimit = 100000},
        {.gameId = 12000, .level = 12001, .boot = 100, .minMoney = 100, .maxMoney = 5000, .maxBlindCount = 4,
         .chaalLimit = 1600, .potLimit = 100000},
    };
    return s;
}

}  // namespace

// Drives a `testpeer::Dealer` by hand: `request` passes a message in, the writer set up in `start`
// files each outgoing message in `inbox` under its connection, and time moves with `advance`. Bots
// have no connection, so what they were told is read from `dealer->sentTo`. The fixture has the
// same name as the class it tests, hence the `testpeer::` in front of the latter.
class Dealer : public ::testing::Test {
protected:
    // Replaces an earlier dealer but leaves `inbox` alone, so a test that starts again clears or
    // drains it before it reads. The default is a fresh `settingsForTests()`, not the member
    // `settings`: changes to the member take effect through `seatThree` or `start(settings)`.
    void start(testpeer::DealerSettings settings = settingsForTests()) {
        dealer = std::make_unique<testpeer::Dealer>(std::move(settings), [this](int connection, int cmd, const Json& values) {
            Json message = values;
            // The writer gets the command apart from the values. Joined, they can be compared as
            // one whole message.
            message["cmd"] = cmd;
            inbox[connection].push_back(message);
        });
    }

    // Adds `cmd` to its own copy of the values. The dealer's replies are in `inbox` when the call
    // returns, so tests read them straight away.
    void request(int connection, int cmd, Json values = Json::object()) {
        values["cmd"] = cmd;
        dealer->receive(connection, values);
    }
    void login(int connection, int uid) { request(connection, P::CLI_LOGIN, {{"uid", uid}, {"token", "t"}}); }
    void loginRoom(int connection, int uid, int tid, int gameId = 2000) {
        request(connection, P::CLI_REDOREV_LOGIN_ROOM, {{"uid", uid}, {"gameId", gameId}, {"tid", tid}, {"userinfo", "{}"}});
    }
    // Always acts for the player on its first connection: `ptype` 2 bets `money`, 1 folds with 0,
    // and other values serve to test the refusal.
    void act(int ptype, std::int64_t money) {
        request(CONNECTION, P::CLI_REDOREV_ACTION, {{"uid", PLAYER}, {"ptype", ptype}, {"money", money}});
    }

    // Two bots on seats 0 and 1, the player on seat 2, the next hand's cards given.
    void seatThree(BotScript a = {}, BotScript b = {}, std::map<int, testpeer::Cards> cards = {}) {
        // A new dealer for each call lets one test play several cases, each from a first hand with
        // A as the dealer.
        start(settings);
        dealer->seatBot(TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = std::move(a)});
        dealer->seatBot(TABLE, 1, {.uid = BOT_B, .nickName = "B", .money = 0, .script = std::move(b)});
        // Comes before the room login, since that brings a person to the table and so starts the
        // countdown to this hand. The keys are seats; a seat left out is dealt its cards as usual.
        if (!cards.empty()) dealer->dealNext(TABLE, std::move(cards));
        // The login has to come first, because a room request on a connection without one goes
        // unheard.
        login(CONNECTION, PLAYER);
        loginRoom(CONNECTION, PLAYER, TABLE);
    }
    // Countdown 5 s, deal 3 s, bot B's turn 1 s: then it is the player's.
    void untilPlayersTurn() { dealer->advance(5 + 3 + 1); }

    // The messages of a connection since the last look, emptying its inbox.
    std::vector<Json> drain(int connection = CONNECTION) {
        std::deque<Json>& box = inbox[connection];
        std::vector<Json> out(box.begin(), box.end());
        box.clear();
        return out;
    }
    // Empties the inbox like `drain`, so the values of these messages are gone afterwards; tests
    // then look them up with `lastTo`.
    std::vector<int> cmds(int connection = CONNECTION) {
        std::vector<int> out;
        for (const Json& m : drain(connection)) out.push_back(m["cmd"].get<int>());
        return out;
    }
    // The first message of that command, dropping what came before it.
    Json take(int cmd, int connection = CONNECTION) {
        std::deque<Json>& box = inbox[connection];
        // Because skipped messages are lost, several takes in a row also check the order: one that
        // came earlier can no longer be found.
        while (!box.empty()) {
            Json m = box.front();
            box.pop_front();
            if (m["cmd"] == cmd) return m;
        }
        // Records a failure without ending the test, and the empty object lets it go on to its
        // other checks.
        ADD_FAILURE() << "no message " << cmd << " on connection " << connection;
        return Json::object();
    }
    // The last message of that command to a player or bot.
    Json lastTo(int uid, int cmd) const {
        // Reads the dealer's own record and removes nothing, unlike `take`. The command is stored
        // beside the values there, so the result has no `cmd` field.
        const auto all = dealer->sentTo(uid);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->cmd == cmd) return it->values;
        }
        ADD_FAILURE() << "no message " << cmd << " to " << uid;
        return Json::object();
    }
    std::vector<int> cmdsSentTo(int uid) const {
        std::vector<int> out;
        for (const auto& s : dealer->sentTo(uid)) out.push_back(s.cmd);
        return out;
    }

    testpeer::DealerSettings settings = settingsForTests();
    std::unique_ptr<testpeer::Dealer> dealer;
    // By connection number, oldest message first.
    std::map<int, std::deque<Json>> inbox;
};

TEST_F(Dealer, PlaysAHandInTheOrderTheClientShowsIt) {
    // B's three aces are sure to win the show against the player's five high. The pot runs from
    // 300 in boots to 400 with B's chaal, 500 with the player's and 600 with B's show; A looks and
    // folds without paying more than its boot.
    seatThree({.moves = {BotMove::SEE, BotMove::FOLD}}, {.moves = {BotMove::CHAAL, BotMove::SHOW}},
              {{0, HandEvaluator::parse("KC KD 4S")}, {1, HandEvaluator::parse("AS AH AD")}, {2, HandEvaluator::parse("2C 3D 5H")}});
    Json room = take(P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(room["ret"], 0);
    EXPECT_EQ(room["state"], 0);
    EXPECT_EQ(uidsOf(room["players"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    EXPECT_EQ(room["players"][2]["seatId"], 2);
    EXPECT_EQ(take(P::SVR_REDOREV_COUNTDOWN)["leftSec"], 5);

    untilPlayersTurn();
    Json start = take(P::SVR_REDOREV_GAME_START);
    EXPECT_EQ(uidsOf(start["users"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    EXPECT_EQ(start["dSeatId"], 0);
    EXPECT_EQ(start["totalBet"], 300);
    EXPECT_EQ(start["users"][2]["money"], settings.startMoney - 100);
    Json firstTurn = take(P::SVR_REDOREV_BROADCAST_BET);
    EXPECT_EQ(firstTurn["uid"], BOT_B);
    EXPECT_EQ(firstTurn["time"], 15);
    EXPECT_EQ(firstTurn["blindBet"], 100);
    // With three in the hand B cannot ask for a show, so `vsNum` is 0. Once A has folded it is 2.
    EXPECT_EQ(firstTurn["vsNum"], 0);
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_ACTION)["uid"], BOT_B);
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_BET)["uid"], PLAYER);

    act(2, 100);
    Json mine = take(P::SVR_REDOREV_ACTION);
    EXPECT_EQ(mine, Json({{"ret", 0}, {"ptype", 2}, {"betMoney", 100}, {"money", settings.startMoney - 200}, {"betAll", 500},
                          {"cmd", P::SVR_REDOREV_ACTION}}));
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_ACTION)["isBlindBet"], 1);
    dealer->advance(1);  // A sees and folds
    dealer->advance(1);  // B shows, two being left
    // The hand's end from the player's side. The reply SVR_REDOREV_VS_USER is not in the list,
    // because it goes to the asker, B, where it is looked up below.
    EXPECT_EQ(cmds(), (std::vector<int>{P::SVR_REDOREV_BROADCAST_BET, P::SVR_REDOREV_BROADCAST_SEE_CARD,
                                        P::SVR_REDOREV_BROADCAST_ACTION, P::SVR_REDOREV_BROADCAST_BET,
                                        P::SVR_REDOREV_BROADCAST_VS_USER, P::SVR_REDOREV_GAME_OVER}));
    EXPECT_EQ(cmdsSentTo(BOT_B).back(), P::SVR_REDOREV_GAME_OVER);
    EXPECT_EQ(lastTo(BOT_B, P::SVR_REDOREV_BROADCAST_BET)["vsNum"], 2);
    EXPECT_EQ(lastTo(BOT_B, P::SVR_REDOREV_VS_USER)["ret"], 0);
    Json show = lastTo(BOT_B, P::SVR_REDOREV_BROADCAST_VS_USER);
    EXPECT_EQ(show["srcUid"], BOT_B);
    EXPECT_EQ(show["destUid"], PLAYER);
    EXPECT_EQ(show["isForce"], 1);
    // B never looked at its cards, so the show costs it the plain stake of 100.
    EXPECT_EQ(show["fee"], 100);
    Json over = lastTo(BOT_B, P::SVR_REDOREV_GAME_OVER);
    // A folded: only the two still in are listed.
    EXPECT_EQ(uidsOf(over["users"]), (std::vector<int>{BOT_B, PLAYER}));
    EXPECT_EQ(over["betAll"], 600);
    EXPECT_EQ(over["users"][0]["winMoney"], 600);
    EXPECT_EQ(over["users"][0]["cardType"], HandEvaluator::THREE_OF_A_KIND);
    EXPECT_EQ(over["users"][1]["winMoney"], -200);
    // B put in 300, for the boot, a chaal and the show, and took the pot. The player is down by
    // its boot and one chaal.
    EXPECT_EQ(dealer->account(BOT_B).money, settings.botMoney - 300 + 600);
    EXPECT_EQ(dealer->account(PLAYER).money, settings.startMoney - 200);

    // The next hand follows the pause, with the button one seat on.
    dealer->advance(6);
    EXPECT_EQ(take(P::SVR_REDOREV_COUNTDOWN)["leftSec"], 5);
    dealer->advance(5);
    EXPECT_EQ(take(P::SVR_REDOREV_GAME_START)["dSeatId"], 1);
}

TEST_F(Dealer, BetsAsTheClientComputesThem) {
    // The stake starts at the boot of 100. A blind player may bet one or two times the stake, one
    // who has looked two or four times; the larger amount is a raise and doubles the stake. `ret`
    // 2 refuses an amount or an action, 14 a balance that is too small.
    const struct {
        const char* name;
        bool seen;
        int ptype;
        std::int64_t amount;
        int ret;
        std::int64_t stakeAfter;
        // Rows are filled by position, so a row that sets `money` has to write out the limit of
        // 1600 before it.
        std::int64_t chaalLimit = 1600;
        std::int64_t money = 0;  // 0: the start money
    } cases[] = {
        {"blind chaal", false, 2, 100, 0, 100},
        {"blind raise doubles the stake", false, 2, 200, 0, 200},
        {"blind, neither amount", false, 2, 150, 2, 100},
        {"blind, a seen raise", false, 2, 400, 2, 100},
        {"seen chaal", true, 2, 200, 0, 100},
        {"seen raise doubles the stake", true, 2, 400, 0, 200},
        {"seen, the blind amount", true, 2, 100, 2, 100},
        {"raise up to the chaal limit", false, 2, 200, 0, 200, 200},
        {"raise above the chaal limit", true, 2, 400, 2, 100, 300},
        {"chaal above the chaal limit is still a chaal", true, 2, 200, 0, 100, 100},
        {"balance below the amount", true, 2, 200, 14, 100, 1600, 250},
        {"fold", false, 1, 0, 0, 100},
        {"no such action", false, 3, 100, 2, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inbox.clear();
        // The limit holds back raises, not chaals. At 300 a seen raise of 400 is refused, while at
        // 100 a seen chaal of 200 still goes through; a raise to exactly the limit is allowed.
        settings.levels[0].chaalLimit = c.chaalLimit;
        seatThree({}, {.moves = {BotMove::CHAAL}});
        // Set after the player sat down but before the boot is charged. Of 250 the boot leaves
        // 150, which is less than the 200 of a seen chaal.
        if (c.money) dealer->setAccount(PLAYER, c.money, 0);
        untilPlayersTurn();
        if (c.seen) request(CONNECTION, P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
        act(c.ptype, c.amount);
        Json reply = take(P::SVR_REDOREV_ACTION);
        EXPECT_EQ(reply["ret"], c.ret);
        // A refusal is `ret` and `cmd` alone.
        if (c.ret != 0) {
            EXPECT_EQ(reply.size(), 2u) << reply.dump();
        }
        EXPECT_EQ(dealer->view(TABLE).stake, c.stakeAfter);
        // Three boots and B's chaal make 400, and an accepted bet adds its amount. A fold or a
        // refusal adds nothing.
        EXPECT_EQ(dealer->view(TABLE).pot, 300 + 100 + (c.ret == 0 && c.ptype == 2 ? c.amount : 0));
    }
}

TEST_F(Dealer, RefusesWhatIsNotThePlayersTurn) {
    seatThree();
    dealer->advance(5 + 3);  // bot B's turn, thinking
    drain();
    act(2, 100);
    EXPECT_EQ(take(P::SVR_REDOREV_ACTION), Json({{"ret", 1}, {"cmd", P::SVR_REDOREV_ACTION}}));
    request(CONNECTION, P::CLI_REDOREV_VS_USER, {{"uid", PLAYER}});
    EXPECT_EQ(take(P::SVR_REDOREV_VS_USER), Json({{"ret", 1}, {"cmd", P::SVR_REDOREV_VS_USER}}));
    // The uid inside a request is not the connection's player: it acts for nobody else.
    request(CONNECTION, P::CLI_REDOREV_ACTION, {{"uid", BOT_B}, {"ptype", 1}, {"money", 0}});
    // It is B's turn at this moment, so a dealer that went by the uid in the request would fold B.
    // The player is refused instead, and the line below finds all three still in.
    EXPECT_EQ(take(P::SVR_REDOREV_ACTION)["ret"], 1);
    EXPECT_EQ(dealer->view(TABLE).inHand, (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    // A show is asked for on a turn that allows none.
    dealer->advance(1);
    drain();
    request(CONNECTION, P::CLI_REDOREV_VS_USER, {{"uid", PLAYER}});
    // Now it is the player's turn, but three are in the hand and the player has not looked. `ret`
    // 2 means not allowed, as against 1 for out of turn.
    EXPECT_EQ(take(P::SVR_REDOREV_VS_USER)["ret"], 2);
    // Before a login a connection is not heard at all.
    request(9, P::CLI_REDOREV_LOGIN_ROOM, {{"uid", 8}, {"gameId", 2000}, {"tid", TABLE}});
    EXPECT_TRUE(drain(9).empty());
}

TEST_F(Dealer, FoldsAPlayerWhoseTurnRunsOut) {
    seatThree();
    untilPlayersTurn();
    drain();
    // Exactly the length of a turn. The fold and the start of A's turn fall on the same second,
    // and A, which needs another one to think, has not moved yet.
    dealer->advance(15);
    const std::vector<Json> after = drain();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0]["cmd"], P::SVR_REDOREV_BROADCAST_ACTION);
    EXPECT_EQ(after[0]["uid"], PLAYER);
    EXPECT_EQ(after[0]["ptype"], 1);
    EXPECT_EQ(after[1]["cmd"], P::SVR_REDOREV_BROADCAST_BET);
    EXPECT_EQ(after[1]["uid"], BOT_A);
    // The client sent nothing, so it is answered nothing.
    for (const Json& m : after) EXPECT_NE(m["cmd"], P::SVR_REDOREV_ACTION);
}

TEST_F(Dealer, ShowsTheCardsToTheSeerAndTheNoticeToTheOthers) {
    seatThree({}, {}, {{2, HandEvaluator::parse("QH QS 9D")}});
    dealer->advance(5 + 3);
    drain();
    // Looking is allowed out of turn.
    request(CONNECTION, P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
    // The cards follow the given hand: the queen of hearts is 44, or 0x2C with suit 2 and rank 12,
    // the queen of spades 60, or 0x3C, and the nine of diamonds 9. `cardType` 1 is the pair. The
    // list is complete, so the player who looks does not get the notice meant for the others.
    EXPECT_EQ(drain(), (std::vector<Json>{Json::parse(R"({"mCards":[{"mCard":44},{"mCard":60},{"mCard":9}],"cardType":1,"vsNum":0,"cmd":8214})")}));
    EXPECT_EQ(dealer->sentTo(BOT_A).back().cmd, P::SVR_REDOREV_BROADCAST_SEE_CARD);
    EXPECT_EQ(dealer->sentTo(BOT_A).back().values, Json({{"uid", PLAYER}}));
}

TEST_F(Dealer, SideShowComparesTheRequesterWithThePlayerBefore) {
    // `winUid` is 0 for a refusal, since no cards are compared then. In the row with equal hands
    // both hold ace, king and nine in different suits, and the asked player is named the winner.
    const struct {
        const char* name;
        const char* player;
        const char* botB;
        bool agree;
        int winUid;
    } cases[] = {
        {"agreed, the requester wins", "AS AH AD", "2C 3D 5H", true, PLAYER},
        {"agreed, the asked player wins", "2C 3D 5H", "AS AH AD", true, BOT_B},
        {"agreed, equal hands lose it for the requester", "AS KD 9C", "AH KC 9D", true, BOT_B},
        {"refused", "AS AH AD", "2C 3D 5H", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inbox.clear();
        // B looks before its chaal, so it pays 200 and can be asked for a side show. Its answer
        // comes from `answers`. Seat 0 needs no cards of its own, as A's hand is not compared.
        seatThree({}, {.moves = {BotMove::SEE, BotMove::CHAAL}, .answers = {c.agree}},
                  {{1, HandEvaluator::parse(c.botB)}, {2, HandEvaluator::parse(c.player)}});
        untilPlayersTurn();
        request(CONNECTION, P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
        // `vsNum` 1 goes with a side show against the player before, 2 with a show between the
        // last two.
        EXPECT_EQ(take(P::SVR_REDOREV_SEE_CARD)["vsNum"], 1);
        request(CONNECTION, P::CLI_REDOREV_VS_USER, {{"uid", PLAYER}});
        EXPECT_EQ(take(P::SVR_REDOREV_VS_USER)["ret"], 0);
        Json asked = take(P::SVR_REDOREV_BROADCAST_VS_USER);
        EXPECT_EQ(asked["destUid"], BOT_B);
        EXPECT_EQ(asked["isForce"], 0);
        EXPECT_EQ(asked["leftOperSec"], 10);
        EXPECT_EQ(asked["fee"], 200);
        // The boots make 300, B's seen chaal adds 200 and the fee another 200, twice the stake
        // because the player has looked: 700.
        EXPECT_EQ(asked["betAll"], 300 + 200 + 200);
        // A bot takes its second of thinking for an answer too, well within the 10 s allowed.
        dealer->advance(1);
        Json answer = take(P::SVR_REDOREV_BROADCAST_VS_USER_REP);
        // `op` is 0 for agreeing and 1 for refusing.
        EXPECT_EQ(answer, Json({{"ret", 0}, {"uid", BOT_B}, {"op", c.agree ? 0 : 1}, {"winUid", c.winUid},
                                {"cmd", P::SVR_REDOREV_BROADCAST_VS_USER_REP}}));
        std::vector<Json> rest = drain();
        if (c.agree) {
            ASSERT_FALSE(rest.empty());
            EXPECT_EQ(rest[0]["cmd"], P::SVR_REDOREV_VS_USER_RESULT);
            EXPECT_EQ(rest[0]["winUid"], c.winUid);
            EXPECT_EQ(rest[0]["destCards"].size(), 3u);
            // The asked player gets the same result.
            Json result = rest[0];
            // The dealer's record keeps the command outside the values, so it has to go before the
            // two can be equal.
            result.erase("cmd");
            EXPECT_EQ(lastTo(BOT_B, P::SVR_REDOREV_VS_USER_RESULT), result);
            // For equal hands `winUid` is B, which makes the requester the loser who drops out.
            const int loser = c.winUid == PLAYER ? BOT_B : PLAYER;
            const std::vector<int> in = dealer->view(TABLE).inHand;
            EXPECT_EQ(std::count(in.begin(), in.end(), loser), 0);
        } else {
            EXPECT_EQ(dealer->view(TABLE).inHand.size(), 3u);
        }
        // Either way the turn goes on after the requester.
        EXPECT_EQ(dealer->view(TABLE).turnUid, BOT_A);
        // Skips the one result checked above: the player must not get it twice, nor any at all
        // after a refusal.
        EXPECT_TRUE(std::none_of(rest.begin() + (c.agree ? 1 : 0), rest.end(),
                                 [](const Json& m) { return m["cmd"] == P::SVR_REDOREV_VS_USER_RESULT; }));
    }
}

TEST_F(Dealer, ASideShowAskedOfThePlayerWaitsForItsAnswerAndIsRefusedWhenItRunsOut) {
    // A looks and asks within one turn. The player looks as well before its bet, so A finds a seen
    // player before it.
    seatThree({.moves = {BotMove::SEE, BotMove::SHOW}}, {.moves = {BotMove::CHAAL}});
    untilPlayersTurn();
    request(CONNECTION, P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
    act(2, 200);
    dealer->advance(1);  // A asks the player, the one before it
    Json asked = take(P::SVR_REDOREV_BROADCAST_VS_USER);
    EXPECT_EQ(asked["srcUid"], BOT_A);
    EXPECT_EQ(asked["destUid"], PLAYER);
    // An answer from another player is not the asked player's.
    login(2, 8);
    loginRoom(2, 8, TABLE);
    request(2, P::CLI_REDOREV_VS_USER_REP, {{"uid", PLAYER}, {"op", 0}});
    // `op` 0 would have agreed, so if that answer had counted the table would no longer be waiting
    // for one.
    EXPECT_EQ(dealer->view(TABLE).phase, CardTable::Phase::ANSWER);
    // Coming back meanwhile, the player finds the request waiting, with the seconds left to answer.
    dealer->advance(3);
    login(3, PLAYER);
    loginRoom(3, PLAYER, TABLE);
    Json room = take(P::SVR_REDOREV_LOGIN_ROOM, 3);
    EXPECT_EQ(room["state"], 1);
    // `vsUid` names the player who has to answer, while `operSeatId` stays with the asker, A on
    // seat 0. Of the 10 s for the answer 3 have passed, so 7 are left.
    EXPECT_EQ(room["vsUid"], PLAYER);
    EXPECT_EQ(room["operSeatId"], 0);
    EXPECT_EQ(room["leftOperSec"], 7);
    EXPECT_EQ(room["isSeen"], 1);
    EXPECT_EQ(room["mCards"].size(), 3u);
    dealer->advance(7);
    // Read on connection 3, because the table's messages follow the player to its newest login.
    // `op` 1 is the refusal made for it when the time ran out.
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_VS_USER_REP, 3)["op"], 1);
    // The turn goes on from the asker: after A on seat 0 comes B on seat 1.
    EXPECT_EQ(dealer->view(TABLE).turnUid, BOT_B);
}

TEST_F(Dealer, ThePotLimitComparesEveryHandStillInAndEqualHandsShare) {
    // Set before `seatThree`, which hands the settings to the new dealer. Three boots and three
    // blind chaals of 100 reach 600 exactly, and reaching the limit is enough to end the hand.
    settings.levels[0].potLimit = 600;
    seatThree({.moves = {BotMove::CHAAL}}, {.moves = {BotMove::CHAAL}},
              {{0, HandEvaluator::parse("AH KC 9D")}, {1, HandEvaluator::parse("2C 3D 5H")}, {2, HandEvaluator::parse("AS KD 9C")}});
    untilPlayersTurn();
    act(2, 100);
    dealer->advance(1);  // A's chaal brings the pot to 600
    const std::vector<int> seen = cmds();
    // Nobody asked for this comparison, so no VS_USER notice comes before the end of the hand.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), P::SVR_REDOREV_BROADCAST_VS_USER), 0);
    Json over = dealer->sentTo(PLAYER).back().values;
    EXPECT_EQ(dealer->sentTo(PLAYER).back().cmd, P::SVR_REDOREV_GAME_OVER);
    EXPECT_EQ(over["betAll"], 600);
    EXPECT_EQ(uidsOf(over["users"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    // A and the player both hold ace, king and nine, so each gets half of the 600. B's five high
    // loses the 200 it put in.
    EXPECT_EQ(over["users"][0]["winMoney"], 300);
    EXPECT_EQ(over["users"][1]["winMoney"], -200);
    EXPECT_EQ(over["users"][2]["winMoney"], 300);
}

TEST_F(Dealer, MovesThePlayerToAnotherTableOfTheLevelAndLogsItIn) {
    seatThree();
    untilPlayersTurn();
    drain();
    request(CONNECTION, P::CLI_REDOREV_CHG_TABLE, {{"uid", PLAYER}});
    const std::vector<Json> moved = drain();
    // One request brings two messages: the new table and then the login there, which the client
    // did not ask for. As there are just these two, the old table's notices about the move do not
    // reach the player.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], Json({{"ret", 0}, {"tid", OTHER_TABLE}, {"cmd", P::SVR_REDOREV_CHG_TABLE}}));
    EXPECT_EQ(moved[1]["cmd"], P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(moved[1]["tid"], OTHER_TABLE);
    EXPECT_EQ(uidsOf(moved[1]["players"]), std::vector<int>{PLAYER});
    // The old table saw the player fold out of the running hand, then leave.
    auto toA = dealer->sentTo(BOT_A);
    // The player left on its own turn, so the order is fixed: the fold, then the leaving, then the
    // turn of the next one in the hand.
    EXPECT_EQ(toA[toA.size() - 3].cmd, P::SVR_REDOREV_BROADCAST_ACTION);
    EXPECT_EQ(toA[toA.size() - 2].values, Json({{"uid", PLAYER}, {"seatId", 2}}));
    EXPECT_EQ(toA[toA.size() - 1].cmd, P::SVR_REDOREV_BROADCAST_BET);
    EXPECT_EQ(dealer->view(TABLE).members, (std::vector<int>{BOT_A, BOT_B}));
    EXPECT_EQ(dealer->account(PLAYER).tid, OTHER_TABLE);

    // 50 is below the level's `minMoney` of 100, so the player stays where it is and is told `ret`
    // 3.
    dealer->setAccount(PLAYER, 50, 0);
    request(CONNECTION, P::CLI_REDOREV_CHG_TABLE, {{"uid", PLAYER}});
    EXPECT_EQ(take(P::SVR_REDOREV_CHG_TABLE), Json({{"ret", 3}, {"cmd", P::SVR_REDOREV_CHG_TABLE}}));
}

TEST_F(Dealer, LeavingStandingAndSittingAreToldToTheOthers) {
    seatThree();
    drain();
    request(CONNECTION, P::CLI_REDOREV_REQ_STAND, {{"uid", PLAYER}});
    Json stood = take(P::SVR_REDOREV_REQ_STAND);
    EXPECT_EQ(stood["ret"], 0);
    // The table is still in its countdown, so no boot has been charged.
    EXPECT_EQ(stood["money"], settings.startMoney);
    EXPECT_EQ(dealer->sentTo(BOT_A).back().cmd, P::SVR_REDOREV_STAND_UP);
    EXPECT_EQ(dealer->sentTo(BOT_A).back().values, Json({{"uid", PLAYER}, {"seatId", 2}}));

    // A watcher still hears the table; it may sit down on a free seat, not on a taken one.
    request(CONNECTION, P::CLI_REDOREV_REQUEST_SEAT, {{"uid", PLAYER}, {"seatId", 1}});
    EXPECT_EQ(take(P::SVR_REDOREV_REQUEST_SEAT), Json({{"ret", 1}, {"cmd", P::SVR_REDOREV_REQUEST_SEAT}}));
    request(CONNECTION, P::CLI_REDOREV_REQUEST_SEAT, {{"uid", PLAYER}, {"seatId", 4}});
    // The player held seat 2 before. The notices to B below must carry the new seat, 4, the last
    // of the five.
    EXPECT_EQ(take(P::SVR_REDOREV_REQUEST_SEAT),
              Json({{"ret", 0}, {"seatId", 4}, {"money", settings.startMoney}, {"carry", settings.startMoney},
                    {"cmd", P::SVR_REDOREV_REQUEST_SEAT}}));
    EXPECT_EQ(dealer->sentTo(BOT_B).back().cmd, P::SVR_REDOREV_BROADCAST_DOWN);
    EXPECT_EQ(dealer->sentTo(BOT_B).back().values["seatId"], 4);

    // Bots come and go the same way when a test says so.
    drain();
    dealer->botStandsUp(BOT_A);
    dealer->botLeaves(BOT_A);
    // Two steps but one message: A had already given up its seat, and its leaving is not told to
    // the player.
    EXPECT_EQ(drain(), (std::vector<Json>{{{"uid", BOT_A}, {"seatId", 0}, {"cmd", P::SVR_REDOREV_STAND_UP}}}));
    dealer->seatBot(TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = {}});
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_DOWN)["uid"], BOT_A);

    request(CONNECTION, P::CLI_REDOREV_EXIT_ROOM, {{"uid", PLAYER}});
    EXPECT_EQ(take(P::SVR_REDOREV_EXIT_ROOM),
              Json({{"ret", 0}, {"money", settings.startMoney}, {"gold", settings.startGold}, {"cmd", P::SVR_REDOREV_EXIT_ROOM}}));
    EXPECT_EQ(dealer->sentTo(BOT_B).back().values, Json({{"uid", PLAYER}, {"seatId", 4}}));
    EXPECT_EQ(dealer->sentTo(BOT_B).back().cmd, P::SVR_REDOREV_BROADCAST_LEAVE);
    // Out of the room, the table no longer reaches the player, and a new login finds no table.
    dealer->advance(60);
    EXPECT_TRUE(drain().empty());
    login(CONNECTION, PLAYER);
    EXPECT_EQ(take(P::SVR_LOGIN)["ret"], 0);
}

TEST_F(Dealer, RefusesATableLoginByTheClientsCodes) {
    // The first two rows have gold within the bounds, so the table is the reason for `ret` 4. The
    // upper bound itself is allowed: 5000 gets in, 5001 does not.
    const struct {
        const char* name;
        int tid;
        int gameId;
        std::int64_t gold;
        int ret;
    } cases[] = {
        {"no such table", 99999, 12000, 1000, 4},
        {"a table of another game", GOLD_TABLE, 2000, 1000, 4},
        {"too little gold", GOLD_TABLE, 12000, 99, 14},
        {"too much gold", GOLD_TABLE, 12000, 5001, 15},
        {"enough gold", GOLD_TABLE, 12000, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inbox.clear();
        start();
        // A million in money does not help at a gold table: with 99 gold the player is still
        // refused.
        dealer->setAccount(PLAYER, 1'000'000, c.gold);
        login(CONNECTION, PLAYER);
        loginRoom(CONNECTION, PLAYER, c.tid, c.gameId);
        Json reply = take(P::SVR_REDOREV_LOGIN_ROOM);
        EXPECT_EQ(reply["ret"], c.ret);
        if (c.ret != 0) {
            EXPECT_EQ(reply.size(), 2u);
        }
    }
    // Four bots and a person fill a table: the next one is told it is full.
    start();
    // Takes seats 0 to 3 and leaves the fifth, the last one, to the player.
    for (int seat = 0; seat < 4; ++seat) dealer->seatBot(TABLE, seat, {.uid = 600 + seat, .nickName = "bot", .money = 0, .script = {}});
    login(CONNECTION, PLAYER);
    loginRoom(CONNECTION, PLAYER, TABLE);
    login(2, 8);
    loginRoom(2, 8, TABLE);
    EXPECT_EQ(take(P::SVR_REDOREV_LOGIN_ROOM, 2), Json({{"ret", 6}, {"cmd", P::SVR_REDOREV_LOGIN_ROOM}}));
}

TEST_F(Dealer, AssignsTablesByGameAndLevel) {
    start();
    login(CONNECTION, PLAYER);
    // `table` 0 means that there is no table to go back to. The port is 0 as well, since no server
    // stands in front of this dealer.
    EXPECT_EQ(take(P::SVR_LOGIN), Json({{"ret", 0}, {"table", 0}, {"GameId", 0}, {"IP", "127.0.0.1"}, {"port", 0},
                                        {"level", 0}, {"cmd", P::SVR_LOGIN}}));
    request(CONNECTION, P::CLI_GET_TABLEID, {{"uid", PLAYER}, {"gameId", 12000}, {"level", 12001}});
    EXPECT_EQ(take(P::SVR_GET_TABLE), Json({{"ret", 0}, {"tid", GOLD_TABLE}, {"gameId", 12000}, {"level", 12001},
                                            {"ip", "127.0.0.1"}, {"port", 0}, {"cmd", P::SVR_GET_TABLE}}));
    request(CONNECTION, P::CLI_GET_TABLEID, {{"uid", PLAYER}, {"gameId", 2000}, {"level", 2009}});
    // Level 2009 is not among the settings, so there is no table to assign.
    EXPECT_EQ(take(P::SVR_GET_TABLE), Json({{"ret", 1}, {"cmd", P::SVR_GET_TABLE}}));
    request(CONNECTION, P::CLI_SVR_HEART_BEAT, {{"random", {31, 32}}});
    // The reply repeats just the first of the numbers sent.
    EXPECT_EQ(take(P::SVR_HEART_BEAT), Json({{"random", 31}, {"cmd", P::SVR_HEART_BEAT}}));

    // A gold table plays for gold.
    dealer->setAccount(PLAYER, settings.startMoney, 5000);
    dealer->seatBot(GOLD_TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = {}});
    loginRoom(CONNECTION, PLAYER, GOLD_TABLE, 12000);
    dealer->advance(5);
    // The boot falls due when the countdown ends. It comes out of the balance the level plays for
    // and leaves the other one untouched.
    EXPECT_EQ(dealer->account(PLAYER).gold, 5000 - 100);
    EXPECT_EQ(dealer->account(PLAYER).money, settings.startMoney);
    // The lobby sends a player who sits at a table back to it.
    request(CONNECTION, P::CLI_GET_TABLEID, {{"uid", PLAYER}, {"gameId", 12000}, {"level", 12001}});
    EXPECT_EQ(take(P::SVR_GET_TABLE)["tid"], GOLD_TABLE);
    login(2, PLAYER);
    // The player still sits at the table through its first connection, so a login on a second one
    // is pointed back there.
    EXPECT_EQ(take(P::SVR_LOGIN, 2), Json({{"ret", 1}, {"table", GOLD_TABLE}, {"GameId", 12000}, {"IP", "127.0.0.1"},
                                           {"port", 0}, {"level", 12001}, {"cmd", P::SVR_LOGIN}}));
}

TEST_F(Dealer, RelaysTheTablesTalkAndChargesTipsAndProps) {
    seatThree();
    drain();
    request(CONNECTION, P::CLI_SEND_CHAT, {{"uid", PLAYER}, {"chatInfo", "hello"}});
    request(CONNECTION, P::CLI_SEND_FACE, {{"uid", PLAYER}, {"info", "7"}});
    request(CONNECTION, P::CLI_ADD_FRIEND, {{"sendUid", PLAYER}, {"toUid", BOT_A}});
    request(CONNECTION, P::CLI_COMMON_BROADCAST, {{"uid", PLAYER}, {"msg", R"({"msgType":1})"}});
    request(CONNECTION, P::CLI_REWAED_DEALER, {{"uid", PLAYER}, {"fee", 100}});
    request(CONNECTION, P::CLI_SEND_PRO, {{"uid", PLAYER}, {"duid", BOT_A}, {"id", 3}, {"money", 50}});
    // In the order of the requests, because the player hears its own talk like the rest of the
    // table. The prop makes two messages, the reply and then the notice, in which the request's
    // `duid` comes back as `tuid`. The money falls by 100 for the tip and then by 50 for the prop.
    const std::vector<Json> expected = {
        {{"uid", PLAYER}, {"message", "hello"}, {"cmd", P::SVR_SEND_CHAT}},
        {{"uid", PLAYER}, {"info", "7"}, {"cmd", P::SVR_SEND_FACE}},
        {{"sendUid", PLAYER}, {"toUid", BOT_A}, {"cmd", P::SVR_ADD_FRIEND}},
        {{"uid", PLAYER}, {"msg", R"({"msgType":1})"}, {"cmd", P::SVR_COMMON_BROADCAST}},
        {{"ret", 0}, {"uid", PLAYER}, {"money", settings.startMoney - 100}, {"tips", 100}, {"cmd", P::SVR_REWAED_DEALER}},
        {{"ret", 0}, {"cmd", P::SVR_SEND_PRO}},
        {{"uid", PLAYER}, {"tuid", BOT_A}, {"money", settings.startMoney - 150}, {"id", 3}, {"cmd", P::SVR_DICE_PROP}},
    };
    EXPECT_EQ(drain(), expected);
    // B neither sent the prop nor received it, and hears of it all the same.
    EXPECT_EQ(cmdsSentTo(BOT_B).back(), P::SVR_DICE_PROP);
    EXPECT_EQ(dealer->account(PLAYER).money, settings.startMoney - 150);

    // 40 covers neither the tip of 100 nor the prop of 50, and after both refusals the balance is
    // expected unchanged.
    dealer->setAccount(PLAYER, 40, 0);
    request(CONNECTION, P::CLI_REWAED_DEALER, {{"uid", PLAYER}, {"fee", 100}});
    request(CONNECTION, P::CLI_SEND_PRO, {{"uid", PLAYER}, {"duid", BOT_A}, {"id", 3}, {"money", 50}});
    EXPECT_EQ(drain(), (std::vector<Json>{
                           {{"ret", 1}, {"uid", PLAYER}, {"money", 40}, {"tips", 0}, {"cmd", P::SVR_REWAED_DEALER}},
                           {{"ret", 1}, {"cmd", P::SVR_SEND_PRO}},
                       }));
    // Refusals go to the asker alone.
    EXPECT_NE(cmdsSentTo(BOT_B).back(), P::SVR_REWAED_DEALER);
}

TEST_F(Dealer, BotsFollowTheirScriptsAndFallBackOnTheirOwnPlay) {
    // B lets its turn run out.
    seatThree({}, {.moves = {BotMove::WAIT}});
    // B's turn begins after 8 s, so 14 of its 15 s have passed here and it is still B's. One
    // second more folds it.
    dealer->advance(5 + 3 + 1 + 13);
    EXPECT_EQ(dealer->view(TABLE).turnUid, BOT_B);
    dealer->advance(1);
    EXPECT_EQ(dealer->view(TABLE).inHand, (std::vector<int>{BOT_A, PLAYER}));
    EXPECT_EQ(dealer->view(TABLE).turnUid, PLAYER);

    // A asks for a show that no turn of three allows; refused, it plays its own game: it looks,
    // finds a weak high card and folds.
    seatThree({.moves = {BotMove::SHOW}}, {.moves = {BotMove::CHAAL}}, {{0, HandEvaluator::parse("2C 3D 5H")}});
    untilPlayersTurn();
    act(2, 100);
    // Also drops what the first half of the test left in the inbox, which `seatThree` does not
    // clear.
    drain();
    // A single second holds all of A's turn: the refused show, the look and the fold.
    dealer->advance(1);
    EXPECT_EQ(lastTo(BOT_A, P::SVR_REDOREV_VS_USER)["ret"], 2);
    EXPECT_EQ(lastTo(BOT_A, P::SVR_REDOREV_SEE_CARD)["cardType"], 0);
    EXPECT_EQ(take(P::SVR_REDOREV_BROADCAST_SEE_CARD)["uid"], BOT_A);
    Json folded = take(P::SVR_REDOREV_BROADCAST_ACTION);
    EXPECT_EQ(folded["uid"], BOT_A);
    EXPECT_EQ(folded["ptype"], 1);
    EXPECT_EQ(dealer->view(TABLE).inHand, (std::vector<int>{BOT_B, PLAYER}));
}

TEST_F(Dealer, OneSeedDealsTheSameHands) {
    // The seed has to be set before `seatThree` starts the dealer, and no cards are given, so the
    // hand depends on the seed. The lambda returns by value, which copies the cards out of the
    // temporary message.
    auto playersCards = [this](std::uint32_t seed) {
        settings.seed = seed;
        inbox.clear();
        seatThree();
        // Ends the countdown and no more: the cards can be looked at while the dealing still runs.
        dealer->advance(5);
        request(CONNECTION, P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
        return take(P::SVR_REDOREV_SEE_CARD)["mCards"];
    };
    Json first = playersCards(11);
    EXPECT_EQ(playersCards(11), first);
    EXPECT_NE(playersCards(12), first);
}

TEST_F(Dealer, TablesOfBotsAlonePlayOnlyWhenTold) {
    settings.botsPerTable = 2;
    start(settings);
    // Far longer than the countdown of 5 s, and yet no hand starts, because no person is at the
    // table.
    dealer->advance(60);
    EXPECT_EQ(dealer->view(TABLE).phase, CardTable::Phase::IDLE);
    settings.botsPlayAlone = true;
    start(settings);
    dealer->advance(5);
    EXPECT_EQ(dealer->view(TABLE).phase, CardTable::Phase::DEALING);
    // With `botsPerTable` set the dealer fills the seats itself. The uid on seat 0 follows from
    // the table: 20011 times 10 puts it 200110 above the base.
    EXPECT_EQ(dealer->view(TABLE).seats[0], testpeer::Dealer::BOT_UID_BASE + TABLE * 10);
}
