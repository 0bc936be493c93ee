// The peer program's scenario file: what it refuses and why, and a dealer set up by one playing
// the bots' scripts and the queued cards hand after hand.
#include "testpeer/Scenario.h"

#include <gtest/gtest.h>

#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"

using rdv::Json;
using testpeer::Scenario;
using P = rdv::SocketProtocol;

// Each case breaks one rule and names a part of the message it must cause, so a refusal for
// another reason fails too.
TEST(Scenario, RefusesWhatItCannotPlayAndSaysWhere) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The bounds follow from a table's five seats, numbered 0 to 4: five bots would leave no place
    // for a person, and "5" is no seat. Longer paths such as tables.20011.bots[0] check that the
    // message leads to the nested value at fault.
    const Case cases[] = {
        {"{\"dealer\": ", "not JSON"},
        {"[]", "must be an object"},
        {R"({"dealers": {}})", "unknown key \"dealers\""},
        {R"({"dealer": {"turnSeconds": -1}})", "dealer.turnSeconds takes a number of seconds"},
        {R"({"dealer": {"botsPerTable": 5}})", "at most 4"},
        {R"({"dealer": {"speed": 2}})", "unknown key \"dealer.speed\""},
        {R"({"login": {"gold": "lots"}})", "login.gold takes a whole number"},
        {R"({"tables": {"first": {}}})", "tables.first: a table is named by its id"},
        {R"({"tables": {"20011": {"bots": [{"name": "A"}]}}})", "tables.20011.bots[0] needs \"seat\""},
        {R"({"tables": {"20011": {"bots": [{"seat": 0, "moves": ["bluff"]}]}}})", "moves[0] is not a move"},
        {R"({"tables": {"20011": {"bots": [{"seat": 0, "answers": ["maybe"]}]}}})", "answers[0] is not an answer"},
        {R"({"tables": {"20011": {"bots": [{"seat": 0, "gifts": [3]}]}}})", "gifts[0] takes {\"giftId\""},
        {R"({"tables": {"20011": {"bots": [{"seat": 0, "gifts": [{"giftId": 3, "bought": 1}]}]}}})",
         "gifts[0].bought takes true or false"},
        {R"({"tables": {"20011": {"hands": [{"5": "AS AH AD"}]}}})", "\"5\" is not a seat"},
        {R"({"tables": {"20011": {"hands": [{"0": "AS AH"}]}}})", "tables.20011.hands[0].0: "},
        {R"({"hotUpdate": {"replace": []}})", "hotUpdate.ver takes a text"},
        {R"({"hotUpdate": {"ver": "1.0.2.1", "replace": [{"name": "a.png", "file": "/nonexistent/a.png"}]}})",
         "hotUpdate.replace[0].file: /nonexistent/a.png cannot be read"},
        {R"({"hotUpdate": {"ver": "1.0.2.1", "stage": []}})", "unknown key \"hotUpdate.stage\""},
    };
    for (const Case& c : cases) {
        // Adds the scenario text to a failure, since the cases share the same checks.
        SCOPED_TRACE(c.text);
        auto scenario = Scenario::parse(c.text);
        EXPECT_FALSE(scenario);
        // A substring is looked for, so the message may say more around the expected words.
        EXPECT_NE(scenario.error.find(c.why), std::string::npos) << scenario.error;
    }
    // An unreadable file is reported with its path, apart from the errors in its content.
    auto missing = Scenario::load("/nonexistent/scenario.json");
    EXPECT_NE(missing.error.find("/nonexistent/scenario.json: cannot be read"), std::string::npos);
}

// Plays two hands at one table. The hands list is used up in order, and the bot's move list runs
// on from the first hand into the second.
TEST(Scenario, SeatsItsBotsInsteadOfTheUsualOnesAndDealsItsHandsInOrder) {
    auto scenario = Scenario::parse(R"({
        "dealer": {"countdownSeconds": 1, "dealSeconds": 1, "botThinkSeconds": 0.5, "pauseSeconds": 2,
                   "answerSeconds": 3, "answerGraceSeconds": 20},
        "tables": {"20011": {
            "bots": [{"seat": 1, "name": "Cat", "moves": ["fold", "see", "show"], "answers": ["refuse"]}],
            "hands": [{"1": "2C 3D 5H", "0": "AS AH AD"}, {"1": "KS KH KD", "0": "4C 6D 8H"}]}}})");
    ASSERT_TRUE(scenario) << scenario.error;
    EXPECT_EQ(scenario.value.dealer.answerGraceSeconds, 20);
    // botsPerTable is not in the text, so this is the default value.
    EXPECT_EQ(scenario.value.dealer.botsPerTable, 2) << "the other tables keep the usual bots";

    std::vector<Json> toPlayer;
    // The callback stands in for the network: each message is kept with its command added, so that
    // it can be looked up afterwards.
    testpeer::Dealer dealer(scenario.value.dealer, [&](int, int cmd, const Json& values) {
        Json message = values;
        message["cmd"] = cmd;
        toPlayer.push_back(message);
    });
    // Applied before anyone logs in, so the player finds the scripted bot already seated.
    scenario.value.apply(dealer);
    // A bot's uid is built from its table and seat: here 20011 * 10 + 1 = 200111 above the base.
    const int bot = testpeer::Dealer::BOT_UID_BASE + 20011 * 10 + 1;
    // Zero marks an empty seat. Only seat 1 is taken, so the usual bots did not join the scripted
    // one.
    EXPECT_EQ(dealer.view(20011).seats, (std::array<int, 5>{0, bot, 0, 0, 0}));
    EXPECT_NE(dealer.view(20012).seats[0], 0);

    constexpr int PLAYER = 7;
    dealer.receive(1, {{"cmd", P::CLI_LOGIN}, {"uid", PLAYER}});
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_LOGIN_ROOM}, {"uid", PLAYER}, {"gameId", 2000}, {"tid", 20011},
                       {"userinfo", "{}"}});
    auto last = [&](int cmd) {
        // Searches from the newest message backwards, because a command such as the game over is
        // sent once per hand.
        for (auto it = toPlayer.rbegin(); it != toPlayer.rend(); ++it)
            if ((*it)["cmd"] == cmd) return *it;
        return Json();
    };
    // The player sits on seat 0, the first dealer. The bot plays first and folds as scripted.
    dealer.advance(1 + 1 + 0.5);
    ASSERT_EQ(last(P::SVR_REDOREV_GAME_OVER)["users"][0]["uid"], PLAYER);
    // 0x3E is 62, or 3 * 16 + 14: suit 3 is spades and value 14 the ace.
    EXPECT_EQ(last(P::SVR_REDOREV_GAME_OVER)["users"][0]["cards"][0]["card"], 0x3E) << "the queued ace of spades";

    // The second: the bot looks and asks for the show, which its three kings win.
    dealer.advance(2 + 1 + 1);
    const Json turn = last(P::SVR_REDOREV_BROADCAST_BET);
    ASSERT_EQ(turn["uid"], PLAYER) << "the player's turn comes first now";
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_ACTION}, {"uid", PLAYER}, {"ptype", 2}, {"money", 100}});
    // The fold was spent in the first hand, so the script goes on with see and show, both within
    // this one turn.
    dealer.advance(0.5);
    const Json over = last(P::SVR_REDOREV_GAME_OVER);
    // Two records are required first, as the loop below would pass on an empty list.
    ASSERT_EQ(over["users"].size(), 2u);
    for (const Json& user : over["users"]) {
        // Compares two truth values: the bot must have won money and the player must not have.
        EXPECT_EQ(user["winMoney"].get<long long>() > 0, user["uid"] == bot) << user.dump();
    }
}

// The player is told of 3 seconds, while the dealer waits 3 + 20 = 23 before it answers for them.
// The test replies after 22.
TEST(Scenario, APersonAskedForASideShowHasTheAnnouncedTimeAndTheGraceBeforeTheDealerRefuses) {
    // With both bots seated the player makes three in the hand, so seat 0's show becomes a
    // question to the player and does not end the hand.
    auto scenario = Scenario::parse(R"({
        "dealer": {"countdownSeconds": 1, "dealSeconds": 1, "botThinkSeconds": 0.5, "answerSeconds": 3,
                   "answerGraceSeconds": 20},
        "tables": {"20011": {
            "bots": [{"seat": 0, "moves": ["see", "show"]}, {"seat": 1, "moves": ["chaal"]}]}}})");
    ASSERT_TRUE(scenario) << scenario.error;
    std::vector<Json> toPlayer;
    std::vector<std::string> observed;
    testpeer::Dealer dealer(scenario.value.dealer, [&](int, int cmd, const Json& values) {
        Json message = values;
        message["cmd"] = cmd;
        toPlayer.push_back(message);
    });
    dealer.observe([&](bool received, int uid, int cmd, const Json&) {
        // Keeps just the answer and its broadcast, in the order the dealer handles them.
        if (cmd == P::CLI_REDOREV_VS_USER_REP || cmd == P::SVR_REDOREV_BROADCAST_VS_USER_REP)
            observed.push_back((received ? "from " : "to ") + std::to_string(uid));
    });
    scenario.value.apply(dealer);
    constexpr int PLAYER = 7;
    dealer.receive(1, {{"cmd", P::CLI_LOGIN}, {"uid", PLAYER}});
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_LOGIN_ROOM}, {"uid", PLAYER}, {"gameId", 2000}, {"tid", 20011},
                       {"userinfo", "{}"}});
    // Seat 1 bets blind, the player looks and bets, seat 0 looks and asks the player.
    dealer.advance(1 + 1 + 0.5);
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_SEE_CARD}, {"uid", PLAYER}});
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_ACTION}, {"uid", PLAYER}, {"ptype", 2}, {"money", 200}});
    // Seat 0's thinking time, after which it looks and asks.
    dealer.advance(0.5);
    ASSERT_EQ(dealer.view(20011).phase, testpeer::CardTable::Phase::ANSWER);
    bool announced = false;
    // Any one matching message will do, since others may follow it. The time announced is the 3
    // seconds alone, without the grace.
    for (const Json& m : toPlayer) announced = announced || (m["cmd"] == P::SVR_REDOREV_BROADCAST_VS_USER &&
                                                             m["destUid"] == PLAYER && m["leftOperSec"] == 3);
    EXPECT_TRUE(announced);
    // 22 seconds is past the announced time and one short of the refusal.
    dealer.advance(3 + 19);
    EXPECT_EQ(dealer.view(20011).phase, testpeer::CardTable::Phase::ANSWER) << "still waiting within the grace";
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_VS_USER_REP}, {"uid", PLAYER}, {"op", 1}});
    // The answer comes in from the player before its broadcast goes out, and each is seen once.
    EXPECT_EQ(observed, (std::vector<std::string>{"from 7", "to 7"}));
    // The answer hands play back to the betting, so the hand goes on.
    EXPECT_EQ(dealer.view(20011).phase, testpeer::CardTable::Phase::TURN);
}

// Two things are told apart here: the broadcast that shows a gift at the table, and the onBotGift
// call that makes it the receiver's.
TEST(Scenario, ABotsGiftMoveSendsItsNextGiftToThePeopleSeatedAndABoughtOneReachesThemAtTheBackend) {
    // The first gift leaves out "bought" and is expected to count as bought; the second turns it
    // off.
    auto scenario = Scenario::parse(R"({
        "dealer": {"countdownSeconds": 1, "dealSeconds": 1, "botThinkSeconds": 0.5},
        "tables": {"20011": {
            "bots": [{"seat": 1, "moves": ["gift", "gift", "fold"],
                      "gifts": [{"giftId": 3}, {"giftId": 5, "bought": false}]}]}}})");
    ASSERT_TRUE(scenario) << scenario.error;
    std::vector<std::pair<int, int>> given;  // receiver, gift
    // Set before the dealer is built, because the hook is part of the settings passed to its
    // constructor.
    scenario.value.dealer.onBotGift = [&](int, const std::vector<int>& to, int giftId) {
        for (int uid : to) given.emplace_back(uid, giftId);
    };
    std::vector<Json> toPlayer;
    testpeer::Dealer dealer(scenario.value.dealer, [&](int, int cmd, const Json& values) {
        // Other messages are dropped here so that the count below is the number of gifts.
        if (cmd != P::SVR_COMMON_BROADCAST) return;
        toPlayer.push_back(values);
    });
    scenario.value.apply(dealer);
    const int bot = testpeer::Dealer::BOT_UID_BASE + 20011 * 10 + 1;
    constexpr int PLAYER = 7;
    dealer.receive(1, {{"cmd", P::CLI_LOGIN}, {"uid", PLAYER}});
    dealer.receive(1, {{"cmd", P::CLI_REDOREV_LOGIN_ROOM}, {"uid", PLAYER}, {"gameId", 2000}, {"tid", 20011},
                       {"userinfo", "{}"}});
    dealer.advance(1 + 1 + 0.5);
    // A gift does not end the bot's turn, so both go out after a single thinking time.
    ASSERT_EQ(toPlayer.size(), 2u) << "both gifts on the bot's first turn, which goes on to the fold";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(toPlayer[i]["uid"], bot);
        // The "msg" field is JSON kept as text inside the message, so it is decoded and compared
        // by value. Its "to" is a list, here with the player alone.
        EXPECT_EQ(rdv::json::decode(toPlayer[i]["msg"].get<std::string>()),
                  (Json{{"msgType", 1}, {"from", bot}, {"to", {PLAYER}}, {"giftId", i == 0 ? 3 : 5}}));
    }
    // Gift 5 was shown at the table but must be absent here.
    EXPECT_EQ(given, (std::vector<std::pair<int, int>>{{PLAYER, 3}})) << "only the bought gift is the player's";
}
