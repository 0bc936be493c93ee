/*
 * Checks how waiting room messages are thinned out and paced. The static compact is tried directly
 * on hand-built queues, which are compared by command before and after. The other tests push
 * messages into a RoomPacketQueue and call onEnterFrame once per pass, reading whether it hands
 * one out. Pacing depends on what earlier passes did, so the order of pushes and passes within a
 * test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "app/module/redorevroom/RoomPacketQueue.h"
#include "core/net/SocketProtocol.h"

using rdv::Json;
using rdv::RoomPacketQueue;
using P = rdv::SocketProtocol;

namespace {

// Gives each message its position as "n", so that two messages of the same command can still be
// told apart after compaction. The tests use it to see that kept messages stay in order and none
// is repeated.
std::deque<Json> queueOf(const std::vector<int>& cmds) {
    std::deque<Json> queue;
    int n = 0;
    for (int cmd : cmds) queue.push_back({{"cmd", cmd}, {"n", n++}});
    return queue;
}

std::vector<int> cmdsOf(const std::deque<Json>& queue) {
    std::vector<int> cmds;
    for (const auto& p : queue) cmds.push_back(p["cmd"].get<int>());
    return cmds;
}

// Plain int constants, so the commands can be listed directly in the vector<int> tables below.
constexpr int BET = P::SVR_REDOREV_BROADCAST_BET;
constexpr int OVER = P::SVR_REDOREV_GAME_OVER;
constexpr int DOWN = P::SVR_REDOREV_BROADCAST_DOWN;
constexpr int COUNT = P::SVR_REDOREV_COUNTDOWN;
constexpr int START = P::SVR_REDOREV_GAME_START;
constexpr int STAND = P::SVR_REDOREV_STAND_UP;
constexpr int LEAVE = P::SVR_REDOREV_BROADCAST_LEAVE;
constexpr int CHAT = P::SVR_SEND_CHAT;
constexpr int MONEY = P::SVR_REFRESH_MONEY_UID;
constexpr int LOGIN = P::SVR_REDOREV_LOGIN_ROOM;
constexpr int EXIT = P::SVR_REDOREV_EXIT_ROOM;
constexpr int SEAT = P::SVR_REDOREV_REQUEST_SEAT;
constexpr int CHANGE = P::SVR_REDOREV_CHG_TABLE;
constexpr int ACTION = P::SVR_REDOREV_ACTION;

}  // namespace

TEST(RoomPacketQueue, ABacklogOfTwoFinishedHandsKeepsOnlyWhatDecidesWhoIsWhere) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> after;
    };
    // Compaction needs two game overs. It then filters all up to the last one by command and
    // leaves the rest untouched. In the first case the last OVER is at index 6: of the seven
    // messages up to it only DOWN and STAND survive, and COUNT behind it stays. A single OVER
    // changes nothing, even with stale bets in front of it.
    const Case cases[] = {
        {"two hands: seats kept, everything else up to the last game over dropped",
         {BET, OVER, DOWN, COUNT, START, STAND, OVER, COUNT},
         {DOWN, STAND, COUNT}},
        {"one game over: no compaction", {BET, OVER, DOWN, COUNT, START, CHAT}, {BET, OVER, DOWN, COUNT, START, CHAT}},
        {"nothing after the last game over", {OVER, BET, OVER}, {}},
        {"chat and balance refreshes of the stale stretch go", {CHAT, OVER, MONEY, OVER, MONEY}, {MONEY}},
        {"the player's own replies and departures survive, in their order",
         {LOGIN, BET, OVER, SEAT, CHAT, LEAVE, CHANGE, OVER, START},
         {LOGIN, SEAT, LEAVE, CHANGE, START}},
        {"the leave reply between two game overs", {OVER, EXIT, OVER, COUNT}, {EXIT, COUNT}},
        {"a stale bet reply goes", {ACTION, OVER, OVER}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto queue = queueOf(c.before);
        RoomPacketQueue::compact(queue);
        EXPECT_EQ(cmdsOf(queue), c.after);
        // Each message is taken out once: a kept one is the same message, not a copy of another.
        for (std::size_t i = 1; i < queue.size(); ++i) EXPECT_LT(queue[i - 1]["n"], queue[i]["n"]);
    }
}

TEST(RoomPacketQueue, ALoneMessageGoesInTheNextPassAndABacklogEverySecondPass) {
    RoomPacketQueue queue;
    EXPECT_FALSE(queue.onEnterFrame()) << "an empty queue hands out nothing";

    queue.push({{"cmd", BET}});
    // A message waiting alone does not have to sit out a pass, which is why the very first pass
    // after the push returns it.
    auto lone = queue.onEnterFrame();
    ASSERT_TRUE(lone);
    EXPECT_EQ((*lone)["cmd"], BET);

    // Two together with the counter at 1: the second and the third pass.
    queue.push({{"cmd", LOGIN}});
    queue.push({{"cmd", START}});
    EXPECT_FALSE(queue.onEnterFrame());
    auto first = queue.onEnterFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["cmd"], LOGIN);
    // START is now the only one left, so it goes straight away instead of waiting for a second
    // pass.
    auto second = queue.onEnterFrame();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["cmd"], START);

    // Four waiting drain one every second pass, the last one alone in the pass after.
    for (int cmd : {BET, BET, BET, CHAT}) queue.push({{"cmd", cmd}});
    std::vector<bool> handedOut;
    for (int pass = 0; pass < 8; ++pass) handedOut.push_back(queue.onEnterFrame().has_value());
    // The queue holds 4, 4, 3, 3, 2, 2, 1 and 0 messages before the eight passes. While two or
    // more wait, every second pass hands one out; the seventh pass finds a lone message and hands
    // it out at once, and the eighth finds nothing.
    EXPECT_EQ(handedOut, (std::vector<bool>{false, true, false, true, false, true, true, false}));
}

TEST(RoomPacketQueue, ACompactionThatEmptiesTheQueueHandsNothingOutInThatPass) {
    RoomPacketQueue queue;
    queue.push({{"cmd", BET}});
    queue.push({{"cmd", BET}});
    // This idle pass matters: it puts the next one on its turn to hand a message out. Without it
    // the pass below could return nothing merely because of the pacing, and the test would prove
    // nothing about the emptied queue.
    EXPECT_FALSE(queue.onEnterFrame());
    // This pass would hand out the head; the compaction has left none.
    queue.push({{"cmd", OVER}});
    queue.push({{"cmd", OVER}});
    EXPECT_FALSE(queue.onEnterFrame());
    EXPECT_TRUE(queue.packets().empty());
}

TEST(RoomPacketQueue, ATableLoginKeptFromTheStaleStretchNoLongerDescribesItsHand) {
    // A login reply taken in the middle of a hand, mixing facts about the table and its seats with
    // facts that hold only for that hand, such as whose turn it is, the cards and the bets.
    const Json running = {{"cmd", LOGIN},
                          {"ret", 0},
                          {"state", 1},
                          {"smallbet", 100},
                          {"operSeatId", 2},
                          {"leftOperSec", 9},
                          {"vsUid", 0},
                          {"vsNum", 1},
                          {"blindBet", 200},
                          {"totalBet", 900},
                          {"mCards", {0x1C, 0x2C, 0x3C}},
                          {"cardType", 6},
                          {"players", Json::array({{{"uid", 7}, {"seatId", 2}, {"state", 1}}})},
                          {"users", Json::array({{{"uid", 7}, {"isFold", 0}, {"isSeen", 1}, {"betNum", 400}}})}};
    // The two game overs behind the login make its hand stale, yet the login itself must be kept
    // because it says who sits where.
    std::deque<Json> queue{running, {{"cmd", OVER}}, {{"cmd", OVER}}, {{"cmd", COUNT}}};
    RoomPacketQueue::compact(queue);
    ASSERT_EQ(cmdsOf(queue), (std::vector<int>{LOGIN, COUNT}));
    const Json& kept = queue.front();
    // Both the table's state and each seated player's state go from 1 to 0. If the login kept its
    // running state, the room would set up a hand that has already ended.
    EXPECT_EQ(kept["state"], 0);
    for (const char* key : {"operSeatId", "leftOperSec", "vsUid", "vsNum", "blindBet", "mCards", "users"})
        EXPECT_FALSE(kept.contains(key)) << key;
    EXPECT_EQ(kept["smallbet"], 100) << "the table itself stands";
    EXPECT_EQ(kept["players"][0]["seatId"], 2);
    EXPECT_EQ(kept["players"][0]["state"], 0) << "seated, not playing";

    // A login after the last game over is the table as it is now: left whole.
    std::deque<Json> fresh{{{"cmd", OVER}}, {{"cmd", OVER}}, running};
    RoomPacketQueue::compact(fresh);
    // Only the two game overs are removed here, so the size is one and the login must equal the
    // original, hand fields included.
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.front(), running);
}
