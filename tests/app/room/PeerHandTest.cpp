// Hands played in-process against the local peer's dealer and its bots over loopback: a show won,
// a side show the player asked for and lost, a side show asked of the player and refused by the
// dialog's time-out, a fold, a change of table, leaving a gold table, a burst of hands held while
// the app was in the background, and a connection lost during the player's turn.
//
// The first hand of a table deals from seat 0 (a bot, A): the turns go to seat 1 (the bot B),
// then to the player on seat 2, then back to A.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PeerRoad.h"
#include "app/common/MoneyUtil.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/ShowHandlers.h"
#include "app/module/redorevroom/popup/SideShowVsPopup.h"
#include "app/common/Const.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;
using testpeer::BotMove;
using testpeer::Cards;

namespace {

constexpr int MY_SEAT = 2;
constexpr Cards ACES{0x0E, 0x1E, 0x2E};
constexpr Cards KINGS{0x0D, 0x1D, 0x2D};
constexpr Cards LOW{0x02, 0x13, 0x25};

struct AtTheDealer : roomtest::PeerRoad {
    int tid = 0;
    int botA = 0, botB = 0;

    bool seat(int gameId = 2000, int level = CHIP_LEVEL) {
        if (!seatAt(gameId, level)) return false;
        tid = rdv::app().tid;
        const auto v = dealer.view(tid);
        botA = v.seats[0];
        botB = v.seats[1];
        return v.seats[MY_SEAT] == ME;
    }
    const RoomContext& ctx() { return room()->getController().ctx(); }
    RoomManager& bar() { return *ctx().roomManager; }
    SeatView& seatView(int s) { return *ctx().seatManager->getSeatByServerSeatId(s); }
    RoomInfo& model() { return RoomInfo::getInstance(); }

    bool tap(const char* name) {
        const bool hit = app().tap(name);
        app().advance(0.5);  // past the double-tap guard
        return hit;
    }
    // The countdown and the deal, on the dealer's clock; the client has seen the cards dealt.
    bool dealHand(std::map<int, Cards> cards) {
        dealer.dealNext(tid, std::move(cards));
        if (!dispatched([&] { return dealer.view(tid).phase == testpeer::CardTable::Phase::COUNTDOWN; })) return false;
        dealer.advance(settings().countdownSeconds);
        if (!dispatched([] { return RedorevConst::isMeInGames; })) return false;
        dealer.advance(settings().dealSeconds);
        app().advance(3);
        return true;
    }
    // The bots think until the turn is the player's; the bar has slid in.
    bool myTurn() {
        for (int i = 0; i < 10 && dealer.view(tid).turnUid != ME; ++i) dealer.advance(settings().botThinkSeconds);
        if (dealer.view(tid).turnUid != ME) return false;
        if (!dispatched([&] { return bar().operBtn[1]->isVisible() && seatView(MY_SEAT).isCountingDown(); })) return false;
        app().advance(0.8);
        return true;
    }
    std::shared_ptr<SideShowVsPopup> dialog() {
        for (const auto& entry : qz().PopupManager->getPopups())
            if (auto d = std::dynamic_pointer_cast<SideShowVsPopup>(entry.popup)) return d;
        return nullptr;
    }
    static std::string money(long long amount) { return MoneyUtil::splitMoneyForThree(Json(amount)); }
};

}  // namespace

TEST(PeerHand, AHandWonAtAShow) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    t.dealer.scriptBot(t.botB, {.moves = {BotMove::FOLD}});
    ASSERT_TRUE(t.dealHand({{0, KINGS}, {1, LOW}, {MY_SEAT, ACES}}));
    ASSERT_TRUE(t.myTurn());
    EXPECT_EQ(t.bar().operBtn[2]->getLabel()->getString(), PopupKit::text("REDOREV", "SHOW"));
    ASSERT_TRUE(t.tap("operBtn2"));
    ASSERT_TRUE(t.dispatched([] { return RedorevConst::isFinalGame; }));
    EXPECT_FALSE(t.dialog());
    t.app().advance(3.5);
    // Three boots and the show's fee of one blind chaal, all the player's.
    const long long balance = t.dealer.account(static_cast<int>(ME)).money;
    EXPECT_EQ(balance, 1'000'000 - 100 - 100 + 400);
    EXPECT_EQ(t.seatView(MY_SEAT).getMoneyText(), AtTheDealer::money(balance));
    EXPECT_TRUE(t.seatView(0).getIsShow()) << "the hand shown against";
    EXPECT_FALSE(RedorevConst::isMeInGames);
    EXPECT_FALSE(t.bar().operBtn[1]->isVisible());
}

TEST(PeerHand, ASideShowThePlayerAskedForAndLost) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    t.dealer.scriptBot(t.botB, {.moves = {BotMove::SEE, BotMove::CHAAL}, .answers = {true}});
    ASSERT_TRUE(t.dealHand({{0, KINGS}, {1, ACES}, {MY_SEAT, LOW}}));
    ASSERT_TRUE(t.myTurn());
    ASSERT_TRUE(t.tap("seeCardBtn"));
    ASSERT_TRUE(t.dispatched([&] { return t.model().isMCanSideShow(); })) << "both have seen";
    EXPECT_EQ(t.bar().operBtn[2]->getLabel()->getString(), PopupKit::text("REDOREV", "SIDE_SHOW"));
    ASSERT_TRUE(t.tap("operBtn2"));
    ASSERT_TRUE(t.dispatched([&] { return t.seatView(1).isCountingDown(); })) << "the ring of the player asked";

    t.dealer.advance(t.settings().botThinkSeconds);  // the bot agrees
    ASSERT_TRUE(t.dispatched([&] { return t.seatView(1).getIsShow(); })) << "the winner's cards, to the loser";
    EXPECT_NE(t.room()->nodes.animNode->getChildByName("vsPanelMe"), nullptr);
    EXPECT_FALSE(t.seatView(MY_SEAT).foldTextVisible());
    t.app().advance(ShowHandlers::LOSER_FOLD_DELAY + 0.05);
    EXPECT_TRUE(t.seatView(MY_SEAT).foldTextVisible());
    t.app().advance(ShowHandlers::WINNER_CARDS_BACK_DELAY - ShowHandlers::LOSER_FOLD_DELAY);
    EXPECT_FALSE(t.seatView(1).getIsShow());
    const auto inHand = t.dealer.view(t.tid).inHand;
    EXPECT_EQ(std::count(inHand.begin(), inHand.end(), static_cast<int>(ME)), 0);
}

TEST(PeerHand, ASideShowAskedOfThePlayerIsRefusedWhenTheDialogRunsOut) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    t.dealer.scriptBot(t.botB, {.moves = {BotMove::CHAAL}});
    t.dealer.scriptBot(t.botA, {.moves = {BotMove::SEE, BotMove::SHOW}});
    ASSERT_TRUE(t.dealHand({}));
    ASSERT_TRUE(t.myTurn());
    ASSERT_TRUE(t.tap("seeCardBtn"));
    // The chaal is a seen player's only once the reply to the look is in; tapped before, it would
    // offer the blind amount, which the dealer refuses.
    ASSERT_TRUE(t.dispatched([&] { return t.model().isUserSeeCard(ME); }));
    ASSERT_TRUE(t.tap("operBtn3"));
    ASSERT_TRUE(t.until([&] { return t.dealer.view(t.tid).turnUid == t.botA; }));
    t.dealer.advance(t.settings().botThinkSeconds);  // A looks and asks the player
    ASSERT_TRUE(t.dispatched([&] { return t.dialog() != nullptr; }));
    EXPECT_EQ(t.dialog()->srcUid(), t.botA);
    EXPECT_EQ(t.dialog()->counter()->getString(), "9");

    t.app().advance(8.9);
    EXPECT_TRUE(t.received(P::CLI_REDOREV_VS_USER_REP).empty());
    t.app().advance(0.2);
    ASSERT_TRUE(t.until([&] { return !t.received(P::CLI_REDOREV_VS_USER_REP).empty(); }));
    EXPECT_EQ(t.received(P::CLI_REDOREV_VS_USER_REP).front()["op"], 1);
    ASSERT_TRUE(t.played([&] { return t.dialog() == nullptr; })) << "the dialog closes as it refuses";
    ASSERT_TRUE(t.until([&] { return !t.sentToMe(P::SVR_REDOREV_BROADCAST_VS_USER_REP).empty(); }));
    EXPECT_EQ(t.sentToMe(P::SVR_REDOREV_BROADCAST_VS_USER_REP).front()["op"], 1);
    EXPECT_TRUE(RedorevConst::isMeInGames) << "a refusal folds nobody";
    EXPECT_EQ(t.received(P::CLI_REDOREV_VS_USER_REP).size(), 1u);
}

TEST(PeerHand, TheFoldEndsThePlayersHand) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    ASSERT_TRUE(t.dealHand({}));
    ASSERT_TRUE(t.myTurn());
    ASSERT_TRUE(t.tap("operBtn1"));
    ASSERT_TRUE(t.dispatched([] { return !RedorevConst::isMeInGames; }));
    t.app().advance(RoomManager::SLIDE_OUT_TIME + 0.1);
    EXPECT_FALSE(t.bar().operBtn[1]->isVisible());
    EXPECT_FALSE(t.bar().seeCardBtn->isVisible());
    EXPECT_TRUE(t.seatView(MY_SEAT).foldTextVisible());
    EXPECT_FALSE(t.seatView(MY_SEAT).isCountingDown());
    // Leaving no longer asks.
    t.room()->back();
    ASSERT_TRUE(t.dispatched([] { return app().name == "HallScene"; }));
}

TEST(PeerHand, AChangeOfTableSeatsThePlayerAtTheNextTable) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    const int next = t.dealer.tableIds(2000, roomtest::PeerRoad::CHIP_LEVEL).at(1);
    t.room()->requestChangeTable();
    EXPECT_TRUE(t.room()->chgTableMask->isVisible());
    t.app().advance(0.6);
    ASSERT_TRUE(t.dispatched([&] { return app().tid == next && !t.room()->chgTableMask->isVisible(); }));
    ASSERT_TRUE(t.dispatched([&] { return t.model().getMSeatId() >= 0; }));
    const auto v = t.dealer.view(next);
    EXPECT_EQ(v.seats.at(static_cast<std::size_t>(t.model().getMSeatId())), ME);
    EXPECT_EQ(t.ctx().seatManager->querySeatIdByUid(t.botA), -1) << "the old table's players are gone";
}

TEST(PeerHand, LeavingAGoldTableReturnsToTheGoldRoomList) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat(12000, 12001));
    t.room()->back();
    ASSERT_TRUE(t.dispatched([] { return app().name == "GoldLobbyScene"; }));
    EXPECT_EQ(qz().Const->lastGameId, 12000);
    EXPECT_EQ(t.received(P::CLI_REDOREV_EXIT_ROOM).size(), 1u);
}

TEST(PeerHand, ABurstOfTwoFinishedHandsHeldInTheBackgroundKeepsTheChangeOfTableAndDropsTheStaleHands) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    const int next = t.dealer.tableIds(2000, roomtest::PeerRoad::CHIP_LEVEL).at(1);
    auto& socket = *qz().socket.GameSocket;
    socket.pause();
    t.room()->requestChangeTable();
    t.app().advance(0.6);
    ASSERT_TRUE(t.until([&] { return !t.received(P::CLI_REDOREV_CHG_TABLE).empty(); }));
    // The new table plays two hands while the app waits in the background; the player's turns
    // run out and the dealer folds for him.
    auto gameOvers = [&] { return t.sentToMe(P::SVR_REDOREV_GAME_OVER).size(); };
    for (int i = 0; i < 200 && gameOvers() < 2; ++i) t.dealer.advance(1);
    ASSERT_EQ(gameOvers(), 2u);
    t.dealer.advance(t.settings().pauseSeconds);  // the next countdown
    const std::size_t burst = t.sentToMe(P::SVR_REDOREV_BROADCAST_BET).size();
    ASSERT_GT(burst, 0u);
    ASSERT_TRUE(t.until([&] { return t.dealer.view(next).phase == testpeer::CardTable::Phase::COUNTDOWN; }));
    const std::size_t sent = t.dealer.sentTo(static_cast<int>(ME)).size();
    // Everything has reached the client, held: the countdown is the last the dealer sent.
    ASSERT_TRUE(t.until([&] {
        const auto& held = socket.heldPackets();
        return !held.empty() && held.back().value("cmd", 0) == P::SVR_REDOREV_COUNTDOWN;
    }));

    socket.resume();
    const auto& queue = t.room()->getController().packetQueue();
    ASSERT_GT(queue.packets().size(), 10u);
    t.room()->getController().onEnterFrame_();  // the compacting pass
    std::vector<int> cmds;
    for (const auto& m : queue.packets()) cmds.push_back(m.value("cmd", 0));
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), P::SVR_REDOREV_GAME_OVER), 0);
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), P::SVR_REDOREV_BROADCAST_BET), 0);
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0], P::SVR_REDOREV_CHG_TABLE);
    EXPECT_EQ(cmds[1], P::SVR_REDOREV_LOGIN_ROOM);
    EXPECT_EQ(cmds.back(), P::SVR_REDOREV_COUNTDOWN);
    EXPECT_LT(cmds.size(), sent);

    ASSERT_TRUE(t.dispatched([&] { return queue.packets().empty(); }));
    EXPECT_EQ(app().tid, next);
    EXPECT_FALSE(t.room()->chgTableMask->isVisible());
    EXPECT_EQ(t.dealer.view(next).seats.at(static_cast<std::size_t>(t.model().getMSeatId())), ME);
    EXPECT_NE(t.bar().middleTip, nullptr);
    EXPECT_TRUE(t.bar().middleBg->isVisible()) << "the countdown to the next hand";
}

TEST(PeerHand, AConnectionLostDuringThePlayersTurnRebuildsTheHandWithTheSecondsLeft) {
    AtTheDealer t;
    ASSERT_TRUE(t.seat());
    ASSERT_TRUE(t.dealHand({}));
    ASSERT_TRUE(t.myTurn());
    t.dealer.advance(4);  // 11 s of the 15 are left
    const std::size_t logins = t.received(P::CLI_REDOREV_LOGIN_ROOM).size();
    t.peer.closeConnection();
    // Without engine time: the client connects again at once, and the rebuild is handled by hand
    // below, so that the ring is timed from it.
    auto& controller = t.room()->getController();
    auto queued = [&] {
        for (const auto& m : controller.packetQueue().packets())
            if (m.value("cmd", 0) == P::SVR_REDOREV_LOGIN_ROOM) return true;
        return false;
    };
    ASSERT_TRUE(t.until([&] { return t.received(P::CLI_REDOREV_LOGIN_ROOM).size() > logins && queued(); }));
    const auto svrLogins = t.sentToMe(P::SVR_LOGIN);
    EXPECT_EQ(svrLogins.back()["ret"], 1) << "the server still holds the player at the table";
    EXPECT_EQ(t.received(P::CLI_REDOREV_LOGIN_ROOM).back()["tid"], t.tid);
    ASSERT_TRUE(t.until([&] { return t.sentToMe(P::SVR_REDOREV_LOGIN_ROOM).size() >= 2; }));
    const Json snapshot = t.sentToMe(P::SVR_REDOREV_LOGIN_ROOM).back();
    EXPECT_EQ(snapshot["state"], 1);
    EXPECT_EQ(snapshot["operSeatId"], MY_SEAT);
    EXPECT_EQ(snapshot["leftOperSec"], 11);

    // The rebuilt table: the player's ring with the seconds left, the bar for the turn.
    for (int i = 0; i < 10 && !controller.packetQueue().packets().empty(); ++i) controller.onEnterFrame_();
    EXPECT_TRUE(t.seatView(MY_SEAT).isCountingDown());
    EXPECT_TRUE(t.bar().operBtn[1]->isVisible());
    EXPECT_FALSE(RedorevConst::isFinalGame);
    EXPECT_TRUE(RedorevConst::isMeInGames);
    EXPECT_TRUE(t.bar().seeCardBtn->isVisible());
    t.app().advance(10.8);
    EXPECT_TRUE(t.seatView(MY_SEAT).isCountingDown());
    t.app().advance(0.3);
    EXPECT_FALSE(t.seatView(MY_SEAT).isCountingDown());
    t.app().advance(RoomManager::SLIDE_OUT_TIME + 0.1);
    EXPECT_FALSE(t.bar().operBtn[1]->isVisible()) << "the ring ran out";
}
