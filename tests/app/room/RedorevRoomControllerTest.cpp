/*
 * Feeds server packets to the room's controller and checks what they change in the seats, the
 * player's record and the scene. A message passes through two stages: receive leaves it in the
 * controller's packet queue, and only a later pass of the dispatch loop, run by passes or by
 * engine frames, applies it. Several tests therefore look at the state both before and after the
 * loop runs. Events sent through PushCenter take effect without a pass.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/manager/PopupManager.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/gold/GoldBankruptPopup.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::player;
using roomtest::RoomFixture;
using P = SocketProtocol;

namespace {

constexpr long long OTHER = 501;

// The amount is the new total, not a difference: a seat holding 5000 that gets 6000 ends at 6000,
// not 11000.
Json refresh(long long uid, long long money) { return packet(P::SVR_REFRESH_MONEY_UID, {{"uid", uid}, {"money", money}}); }

}  // namespace

TEST(RedorevRoomController, TheContextReachesTheLayersAndEveryPartFromEachOfThem) {
    RoomFixture f;
    const RoomContext& ctx = f.ctx();
    EXPECT_EQ(ctx.layers.root, f.room);
    EXPECT_EQ(ctx.layers.seatNode, f.room->nodes.seatNode.get());
    EXPECT_EQ(ctx.layers.roomNode, f.room->nodes.roomNode.get());
    EXPECT_EQ(ctx.layers.batchNode, f.room->nodes.batchNode.get());
    EXPECT_EQ(ctx.layers.animNode, f.room->nodes.animNode.get());
    ASSERT_NE(ctx.timers, nullptr);
    EXPECT_EQ(ctx.controller, &f.controller());
    ASSERT_NE(ctx.seatManager, nullptr);
    ASSERT_NE(ctx.roomManager, nullptr);
    ASSERT_NE(ctx.animManager, nullptr);
    // Addresses are compared, so a part holding its own copy of the context would fail even with
    // equal contents.
    EXPECT_EQ(ctx.seatManager->ctx, &ctx);
    EXPECT_EQ(ctx.roomManager->ctx, &ctx);
    EXPECT_EQ(ctx.animManager->ctx, &ctx);
}

TEST(RedorevRoomController, MessagesAreHandledByTheLoopAndOnlyWhileTheRoomIsTheRunningScene) {
    RoomFixture f;
    f.logIn({player(OTHER, 0, RedorevConst::USER_SEAT, 5000)});
    SeatView* seat = f.seats().getSeatByServerSeatId(0);
    ASSERT_NE(seat, nullptr);

    f.receive(refresh(OTHER, 6000));
    EXPECT_EQ(seat->getMoney(), 5000) << "never inside the event that delivered it";
    f.shell.headless().runFrames(2);
    EXPECT_EQ(seat->getMoney(), 6000) << "the loop runs on the shared pool";

    // Once the leave reply has cleared the scene name, what is still queued is dropped.
    app().name = "";
    f.receive(refresh(OTHER, 7000));
    f.passes(1);
    EXPECT_EQ(seat->getMoney(), 6000);
    // Checked as well as the money, since an unchanged 6000 could also mean that the message was
    // still waiting.
    EXPECT_TRUE(f.controller().packetQueue().packets().empty());
}

TEST(RedorevRoomController, AReconnectionDropsWhatTheOldConnectionLeftQueued) {
    RoomFixture f;
    f.logIn({player(OTHER, 0)});
    f.receive(refresh(OTHER, 6000));
    f.receive(refresh(OTHER, 7000));
    // The queue has to be empty right after the event, before any pass; the three passes that
    // follow would bring out a leftover refresh, and the seat keeps the 5000 it logged in with.
    PushCenter::pushEvent(SocketBase::EVT_CONNECTED);
    EXPECT_TRUE(f.controller().packetQueue().packets().empty());
    f.passes(3);
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getMoney(), 5000);
}

TEST(RedorevRoomController, ALeaveReplyAndADepartureInABurstOfTwoHandsAreStillHandled) {
    RoomFixture f;
    f.logIn({player(OTHER, 0), player(ME, 2)});
    qz().PlayerManager->setMoney(100);
    // What a return from the background may bring at once: two results with a departure and the
    // reply to the player's own leave request between them.
    const Json over = packet(P::SVR_REDOREV_GAME_OVER, {{"betAll", 300}, {"users", Json::array()}});
    // The departure and the leave reply lie between two results, where dropping everything up to
    // the last finished hand would lose them: the seat would stay taken and the player would stay
    // in the room.
    for (const Json& message :
         {over, packet(P::SVR_SEND_CHAT, {{"uid", OTHER}, {"message", "gg"}}),
          packet(P::SVR_REDOREV_BROADCAST_LEAVE, {{"uid", OTHER}, {"seatId", 0}}),
          packet(P::SVR_REDOREV_EXIT_ROOM, {{"ret", 0}, {"money", 700}, {"gold", 0}}), over,
          packet(P::SVR_REDOREV_COUNTDOWN, {{"leftSec", 5}})})
        f.receive(message);

    f.passes(3);
    EXPECT_EQ(f.seats().querySeatIdByUid(OTHER), -1) << "the departed player left the seat";
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0), nullptr);
    f.passes(2);
    // The record was set to 100 beforehand, so 700 can only come from the leave reply.
    EXPECT_EQ(qz().PlayerManager->getMoney(), 700);
    f.shell.headless().runFrames(1);
    EXPECT_EQ(app().name, "HallScene");
    EXPECT_EQ(dynamic_cast<RedorevRoomScene*>(f.shell.headless().scene().get()), nullptr);
}

TEST(RedorevRoomController, TheConnectionsOwnMessagesHaveNoRowWhileExpressionsAndFriendRequestsDo) {
    const auto& table = RedorevRoomController::dispatchTable();
    for (int own : {P::SVR_LOGIN, P::SVR_GET_TABLE, P::SVR_FOLLOW, P::SVR_HEART_BEAT, P::SVR_PHP_MESSAGE,
                    P::SVR_LAND_FALL}) {
        SCOPED_TRACE(own);
        EXPECT_FALSE(table.handles(own));
    }
    EXPECT_TRUE(table.handles(P::SVR_SEND_FACE));
    EXPECT_TRUE(table.handles(P::SVR_ADD_FRIEND));
}

TEST(RedorevRoomController, ANewPlayerRecordGivesTheOwnSeatThePlayersVipLevel) {
    RoomFixture f;
    f.logIn({player(OTHER, 0), player(ME, 2)});
    // Changing the record alone is not what is tested; the event tells the room to copy the level
    // to the player's own seat, and seat 0 must stay at 0.
    qz().PlayerManager->setVip(3);
    PushCenter::pushEvent(qz().eventNames.EVT_USERINFO_UPDATE);
    EXPECT_EQ(f.seats().getSeatByServerSeatId(2)->getVip(), 3);
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getVip(), 0);
}

TEST(RedorevRoomController, TheBankruptcyOffersOpenOnlyInAGoldRoomBelowItsBankruptLine) {
    struct Case {
        int gameId;
        long long gold;
        bool opens;
    };
    // The line itself is not below it: 499 opens the offers, 500 does not. A chip table opens none
    // even with 0 gold.
    for (const Case& c : {Case{12000, 499, true}, Case{12000, 500, false}, Case{2000, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.gameId) + " with " + std::to_string(c.gold));
        RoomFixture f(c.gameId);
        qz().PlayerManager->setGold(c.gold);
        f.controller().showBankrupt();
        const auto& popups = qz().PopupManager->getPopups();
        // The emptiness test must come first, because back() on an empty list is undefined.
        const bool opened = !popups.empty() && std::dynamic_pointer_cast<GoldBankruptPopup>(popups.back().popup);
        EXPECT_EQ(opened, c.opens);
    }
}
