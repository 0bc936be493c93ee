// The dealer behind the game server, reached by a player's socket: every message built by the
// peer's codec and decoded by the client's, by the rows of the scene the client would be in.
#include <gtest/gtest.h>

#include "PlayerClient.h"
#include "core/CodecTestSupport.h"
#include "core/net/SocketProtocol.h"
#include "testpeer/GameServer.h"

using codec_test::HALL;
using codec_test::ROOM;
using codec_test::SceneName;
using peer_test::cmdsOf;
using peer_test::PlayerClient;
using peer_test::uidsOf;
using rdv::Json;
using testpeer::BotMove;
using testpeer::HandEvaluator;
using P = rdv::SocketProtocol;

namespace {

constexpr int PLAYER = 7;
constexpr int BOT_A = 501;
constexpr int BOT_B = 502;
// The first table of level 2001, the one the lobby hands out in the first test.
constexpr int TABLE = 20011;

}  // namespace

class DealerOnTheWire : public ::testing::Test {
protected:
    // Fixes the times, so that a sum passed to `advance` reads as phases: 5 s of countdown, 3 s of
    // dealing, 1 s for a bot to think. With `botsPerTable` at 0 the table holds just the bots a
    // test seats itself.
    DealerOnTheWire() {
        settings.countdownSeconds = 5;
        settings.dealSeconds = 3;
        settings.turnSeconds = 15;
        settings.botThinkSeconds = 1;
        settings.botsPerTable = 0;
    }

    // Passes `settings` on as they stand, so a test that wants others changes them before this
    // call, as the second one does with `botsPlayAlone`.
    testpeer::Dealer& startDealer() { return peer.runDealer(settings); }

    // Sends without waiting, like `logIntoTable`; a test that depends on the reply takes it with
    // `waitFor`.
    void logIn(PlayerClient& client) {
        client.send(P::CLI_LOGIN, {{"uid", PLAYER}, {"token", "t"}, {"version", "1.0"}, {"channel", "c"}, {"deviceId", 2}});
    }
    void logIntoTable(PlayerClient& client, int tid) {
        client.send(P::CLI_REDOREV_LOGIN_ROOM, {{"uid", PLAYER}, {"gameId", 2000}, {"tid", tid}, {"userinfo", R"({"nickName":"me"})"}});
    }

    testpeer::GameServer peer;
    testpeer::DealerSettings settings;
    // Starts in the lobby's scene; a test that goes to a table sets ROOM before it reads the
    // table's messages.
    SceneName scene{HALL};
};

TEST_F(DealerOnTheWire, ThePlayerComesFromTheLobbyIsDealtInAndMayOnlyActInTurn) {
    testpeer::Dealer& dealer = startDealer();
    // A's script stays empty, as the test ends before its turn. B needs a single chaal to pass the
    // turn on to the player.
    dealer.seatBot(TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = {}});
    dealer.seatBot(TABLE, 1, {.uid = BOT_B, .nickName = "B", .money = 0, .script = {.moves = {BotMove::CHAAL}}});
    PlayerClient client(peer.port());
    ASSERT_TRUE(client.connected());

    logIn(client);
    Json login = client.waitFor(P::SVR_LOGIN);
    EXPECT_EQ(login["ret"], 0);
    EXPECT_EQ(login["port"], peer.port());
    client.send(P::CLI_GET_TABLEID, {{"uid", PLAYER}, {"gameId", 2000}, {"level", 2001}});
    EXPECT_EQ(client.waitFor(P::SVR_GET_TABLE), Json({{"ret", 0}, {"tid", TABLE}, {"gameId", 2000}, {"level", 2001},
                                                      {"ip", "127.0.0.1"}, {"port", peer.port()}, {"cmd", P::SVR_GET_TABLE}}));

    // The table's scene from here on, as the client enters it on that reply.
    scene.set(ROOM);
    logIntoTable(client, TABLE);
    // The request travels by socket, so the reply is awaited before time moves on: it shows that
    // the server has seated the player.
    Json room = client.waitFor(P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(room["ret"], 0);
    EXPECT_EQ(room["state"], 0);
    EXPECT_FALSE(room.contains("operSeatId"));
    EXPECT_EQ(uidsOf(room["players"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    EXPECT_EQ(room["players"][2]["userinfo"], R"({"nickName":"me"})");
    EXPECT_EQ(client.waitFor(P::SVR_REDOREV_COUNTDOWN)["leftSec"], 5);

    // Ends exactly where B's turn begins. B has not moved yet, so the player's bet comes out of
    // turn and gets `ret` 1.
    dealer.advance(5 + 3);
    Json start = client.waitFor(P::SVR_REDOREV_GAME_START);
    EXPECT_EQ(uidsOf(start["users"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    EXPECT_EQ(client.waitFor(P::SVR_REDOREV_BROADCAST_BET)["uid"], BOT_B);
    client.send(P::CLI_REDOREV_ACTION, {{"uid", PLAYER}, {"ptype", 2}, {"money", 100}});
    EXPECT_EQ(client.waitFor(P::SVR_REDOREV_ACTION), Json({{"ret", 1}, {"cmd", P::SVR_REDOREV_ACTION}}));

    dealer.advance(1);
    EXPECT_EQ(client.waitFor(P::SVR_REDOREV_BROADCAST_BET)["uid"], PLAYER);
    client.send(P::CLI_REDOREV_SEE_CARD, {{"uid", PLAYER}});
    Json seen = client.waitFor(P::SVR_REDOREV_SEE_CARD);
    ASSERT_EQ(seen["mCards"].size(), 3u);
    // Here a card is a plain number, while the dealer's own message wraps it in an object with an
    // `mCard` field; the way through the codecs unwraps it.
    for (const Json& card : seen["mCards"]) EXPECT_TRUE(HandEvaluator::isCard(card.get<std::uint8_t>())) << card;
    const testpeer::Cards cards = {seen["mCards"][0].get<std::uint8_t>(), seen["mCards"][1].get<std::uint8_t>(),
                                   seen["mCards"][2].get<std::uint8_t>()};
    EXPECT_EQ(seen["cardType"], HandEvaluator::evaluate(cards).cardType);
    // Having looked, the player pays twice the stake of 100. Its money is then down by 300, the
    // boot of 100 and this 200, and the pot is 600: three boots, B's blind 100 and this 200.
    client.send(P::CLI_REDOREV_ACTION, {{"uid", PLAYER}, {"ptype", 2}, {"money", 200}});
    EXPECT_EQ(client.waitFor(P::SVR_REDOREV_ACTION),
              Json({{"ret", 0}, {"ptype", 2}, {"betMoney", 200}, {"money", settings.startMoney - 300}, {"betAll", 300 + 100 + 200},
                    {"cmd", P::SVR_REDOREV_ACTION}}));
    Json told = client.waitFor(P::SVR_REDOREV_BROADCAST_ACTION);
    EXPECT_EQ(told["uid"], PLAYER);
    EXPECT_EQ(told["isBlindBet"], 0);
}

TEST_F(DealerOnTheWire, TwoBotsPlayAHandToAShowBeforeAPlayerWhoCameLate) {
    settings.botsPlayAlone = true;
    testpeer::Dealer& dealer = startDealer();
    dealer.seatBot(TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = {.moves = {BotMove::SEE, BotMove::CHAAL}}});
    dealer.seatBot(TABLE, 1, {.uid = BOT_B, .nickName = "B", .money = 0,
                              .script = {.moves = {BotMove::CHAAL, BotMove::SEE, BotMove::SHOW}}});
    // B has to win the show: three of a kind ranks above a straight flush.
    dealer.dealNext(TABLE, {{0, HandEvaluator::parse("AS KS QS")}, {1, HandEvaluator::parse("7H 7D 7C")}});
    // Ends the countdown before the client exists, so the hand begins with the two bots alone.
    // That takes `botsPlayAlone`, as no person is at the table.
    dealer.advance(5);

    PlayerClient client(peer.port());
    scene.set(ROOM);
    logIn(client);
    logIntoTable(client, TABLE);
    // Seated, but the hand began without the player: the snapshot of its dealing.
    Json room = client.waitFor(P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(room["state"], 1);
    EXPECT_EQ(room["operSeatId"], -1);
    EXPECT_EQ(room["mCards"], Json::array());
    EXPECT_EQ(room["users"], Json::parse(R"([{"uid":501,"isFold":0,"isSeen":0,"betNum":100},
                                             {"uid":502,"isFold":0,"isSeen":0,"betNum":100}])"));
    EXPECT_EQ(room["players"][2]["state"], 0);

    // Three seconds of dealing, then one for each of three turns: B, A and B again. The pot grows
    // from 200 in boots to 300, then 500, then 700.
    dealer.advance(3 + 3);
    const std::vector<Json> hand = client.until(P::SVR_REDOREV_GAME_OVER);
    // A look and the move after it belong to one turn, so no new BROADCAST_BET stands between
    // them.
    EXPECT_EQ(cmdsOf(hand), (std::vector<int>{
                                P::SVR_REDOREV_BROADCAST_BET, P::SVR_REDOREV_BROADCAST_ACTION,
                                P::SVR_REDOREV_BROADCAST_BET, P::SVR_REDOREV_BROADCAST_SEE_CARD, P::SVR_REDOREV_BROADCAST_ACTION,
                                P::SVR_REDOREV_BROADCAST_BET, P::SVR_REDOREV_BROADCAST_SEE_CARD, P::SVR_REDOREV_BROADCAST_VS_USER,
                                P::SVR_REDOREV_GAME_OVER,
                            }));
    ASSERT_EQ(hand.size(), 9u);
    EXPECT_EQ(hand[0]["vsNum"], 2);  // two in the hand may always ask for a show
    EXPECT_EQ(hand[1]["betMoney"], 100);
    EXPECT_EQ(hand[1]["isBlindBet"], 1);
    EXPECT_EQ(hand[4]["betMoney"], 200);
    // B has paid 400 by now: the boot of 100, a blind chaal of 100 and, after looking, 200 for the
    // show.
    EXPECT_EQ(hand[7], Json({{"srcUid", BOT_B}, {"destUid", BOT_A}, {"money", settings.botMoney - 400}, {"fee", 200},
                             {"isForce", 1}, {"leftOperSec", 0}, {"betAll", 700}, {"cmd", P::SVR_REDOREV_BROADCAST_VS_USER}}));
    const Json& over = hand[8];
    EXPECT_EQ(over["betAll"], 700);
    ASSERT_EQ(uidsOf(over["users"]), (std::vector<int>{BOT_A, BOT_B}));
    // The low four bits hold the rank, 14 for the ace, and the high four the suit, 3 for spades:
    // the ace of spades is 0x3E.
    EXPECT_EQ(over["users"][0]["cards"], Json({0x3E, 0x3D, 0x3C}));
    EXPECT_EQ(over["users"][0]["cardType"], HandEvaluator::STRAIGHT_FLUSH);
    // A loser's `winMoney` is what it put in, negated. The winner's is the whole pot, not its
    // gain: B gets 700 after paying 400.
    EXPECT_EQ(over["users"][0]["winMoney"], -300);
    EXPECT_EQ(over["users"][1]["cardType"], HandEvaluator::THREE_OF_A_KIND);
    EXPECT_EQ(over["users"][1]["winMoney"], 700);
    EXPECT_EQ(over["users"][1]["money"], settings.botMoney - 400 + 700);
}

TEST_F(DealerOnTheWire, AReconnectingPlayerIsSentBackIntoItsRunningTurn) {
    testpeer::Dealer& dealer = startDealer();
    dealer.seatBot(TABLE, 0, {.uid = BOT_A, .nickName = "A", .money = 0, .script = {}});
    dealer.seatBot(TABLE, 1, {.uid = BOT_B, .nickName = "B", .money = 0, .script = {.moves = {BotMove::CHAAL}}});
    scene.set(ROOM);
    {
        PlayerClient first(peer.port());
        logIn(first);
        logIntoTable(first, TABLE);
        ASSERT_EQ(first.waitFor(P::SVR_REDOREV_LOGIN_ROOM)["ret"], 0);
        // The first 9 s bring the hand to the player's turn. Another 4 of its 15 s then pass,
        // which leaves the 11 expected after the reconnect.
        dealer.advance(5 + 3 + 1 + 4);
        EXPECT_EQ(first.waitFor(P::SVR_REDOREV_BROADCAST_BET)["uid"], BOT_B);
        EXPECT_EQ(first.waitFor(P::SVR_REDOREV_BROADCAST_BET)["uid"], PLAYER);
    }
    // The server must have noticed the drop before the second login, or both connections would be
    // open at once.
    ASSERT_TRUE(peer.waitForOpenConnections(0));

    PlayerClient second(peer.port());
    logIn(second);
    Json login = second.waitFor(P::SVR_LOGIN);
    // `ret` 1 says that the player still sits at a table, which the next fields name.
    EXPECT_EQ(login["ret"], 1);
    EXPECT_EQ(login["table"], TABLE);
    EXPECT_EQ(login["GameId"], 2000);
    EXPECT_EQ(login["level"], 2001);
    logIntoTable(second, TABLE);
    Json room = second.waitFor(P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(room["state"], 1);
    EXPECT_EQ(room["operSeatId"], 2);
    EXPECT_EQ(room["leftOperSec"], 11);
    EXPECT_EQ(room["vsUid"], 0);
    EXPECT_EQ(room["vsNum"], 0);
    EXPECT_EQ(room["blindBet"], 100);
    // Three boots of 100 and B's blind chaal of 100.
    EXPECT_EQ(room["totalBet"], 400);
    EXPECT_EQ(room["isSeen"], 0);
    EXPECT_EQ(room["isFold"], 0);
    EXPECT_EQ(uidsOf(room["users"]), (std::vector<int>{BOT_A, BOT_B, PLAYER}));
    EXPECT_EQ(room["players"][2]["state"], 1);

    // The rest of the turn runs out on the new connection.
    dealer.advance(11);
    Json folded = second.waitFor(P::SVR_REDOREV_BROADCAST_ACTION);
    EXPECT_EQ(folded["uid"], PLAYER);
    // `ptype` 1 is a fold. The dealer made it, since the client sent no move.
    EXPECT_EQ(folded["ptype"], 1);
}

TEST_F(DealerOnTheWire, AResponderTakesItsRequestAwayFromTheDealer) {
    startDealer();
    peer.onRequest(P::CLI_GET_TABLEID, [](testpeer::GameServer& server, const Json&) {
        server.send(P::SVR_GET_TABLE, {{"ret", 1}});
    });
    PlayerClient client(peer.port());
    logIn(client);
    ASSERT_EQ(client.waitFor(P::SVR_LOGIN)["ret"], 0);
    client.send(P::CLI_GET_TABLEID, {{"uid", PLAYER}, {"gameId", 2000}, {"level", 2001}});
    client.send(P::CLI_SVR_HEART_BEAT, {{"random", Json::parse(R"([{"value":5}])")}});
    // The heartbeat was sent last, so its reply closes the list. Had the dealer answered the table
    // request as well, a second SVR_GET_TABLE would stand before it.
    EXPECT_EQ(client.until(P::SVR_HEART_BEAT),
              (std::vector<Json>{{{"ret", 1}, {"cmd", P::SVR_GET_TABLE}}, {{"random", 5}, {"cmd", P::SVR_HEART_BEAT}}}));
}
