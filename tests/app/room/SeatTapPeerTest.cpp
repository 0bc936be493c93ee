// A tap on a seat against the local peer's dealer: the player who stood up asks for the seat he
// left by tapping it, and the dealer's answer seats him there again.
#include <gtest/gtest.h>

#include "PeerRoad.h"
#include "app/module/redorevroom/SeatManager.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;

TEST(SeatTapAtTheDealer, AnEmptySeatTappedWhileStandingAsksForItAndTheAnswerSeatsThePlayer) {
    roomtest::PeerRoad road;
    ASSERT_TRUE(road.seatAtChipTable());
    RoomInfo& model = RoomInfo::getInstance();
    const int seat = model.getMSeatId();
    auto& socket = *qz().socket.GameSocket;
    socket.send(socket.createPacketBuilder(P::CLI_REDOREV_REQ_STAND).setParameter("uid", ME).build());
    ASSERT_TRUE(road.dispatched([&] { return model.getMSeatId() < 0; }));

    auto& seats = *road.room()->getController().ctx().seatManager;
    EXPECT_TRUE(seats.getSeatByIndex(seat)->sitDownMarkerVisible());
    road.app().advance(0.2);
    ASSERT_TRUE(road.app().tap("seatBtn" + std::to_string(seat)));
    ASSERT_TRUE(road.until([&] { return !road.received(P::CLI_REDOREV_REQUEST_SEAT).empty(); }));
    EXPECT_EQ(road.received(P::CLI_REDOREV_REQUEST_SEAT).front(),
              (Json{{"uid", ME}, {"seatId", seat}, {"cmd", P::CLI_REDOREV_REQUEST_SEAT}}));
    ASSERT_TRUE(road.dispatched([&] { return model.getMSeatId() == seat; }));
    EXPECT_TRUE(seats.getSeatByIndex(seat)->isOwnSeat());
    EXPECT_FALSE(seats.getSeatByIndex(seat)->sitDownMarkerVisible());
}
