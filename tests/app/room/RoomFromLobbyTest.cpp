// The player's road from the lobby into a hand and out again, against the local peer's dealer over
// loopback: the lobby's table request, the table entered on its answer, the table login sent once
// the table has appeared, the hand that counts the player in, and the leave that asks first.
#include <gtest/gtest.h>

#include "PeerRoad.h"
#include "RoomFixture.h"
#include "core/util/JsonCodec.h"
#include "app/common/Const.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;

constexpr int CHIP_LEVEL = roomtest::PeerRoad::CHIP_LEVEL;
using Road = roomtest::PeerRoad;

TEST(RoomFromLobby, TheTableLogsInWhenItHasAppearedAndThePlayerPlaysAndLeaves) {
    Road road;
    poker().enterScene("app.scenes.HallScene");
    auto& socket = *qz().socket.GameSocket;
    ASSERT_TRUE(road.until([&] { return socket.isConnected() && !road.received(P::CLI_LOGIN).empty(); }));

    // The lobby's table request; the connection enters the table on its answer.
    socket.send(socket.createPacketBuilder(P::CLI_GET_TABLEID)
                    .setParameter("uid", ME)
                    .setParameter("gameId", 2000)
                    .setParameter("level", CHIP_LEVEL)
                    .build());
    ASSERT_TRUE(road.until([&] { return !road.received(P::CLI_REDOREV_LOGIN_ROOM).empty(); }));
    ASSERT_NE(road.room(), nullptr);
    const int tid = road.dealer.tableIds(2000, CHIP_LEVEL).front();
    const Json login = road.received(P::CLI_REDOREV_LOGIN_ROOM).front();
    EXPECT_EQ(login["uid"], ME);
    EXPECT_EQ(login["gameId"], 2000);
    EXPECT_EQ(login["tid"], tid);
    EXPECT_EQ(json::decode(login["userinfo"].get<std::string>()).value("nickName", "?"),
              qz().PlayerManager->getName());

    // The reply seats the player where the dealer did.
    RoomInfo& model = RoomInfo::getInstance();
    ASSERT_TRUE(road.dispatched([&] { return model.getMSeatId() >= 0; }));
    const auto table = road.dealer.view(tid);
    EXPECT_EQ(table.seats.at(static_cast<std::size_t>(model.getMSeatId())), ME);
    EXPECT_TRUE(road.room()->getController().ctx().seatManager->getSeatByServerSeatId(model.getMSeatId())->isOwnSeat());
    EXPECT_EQ(model.getTableInfo().chaalLimit, 100 * 128);
    EXPECT_FALSE(RedorevConst::isMeInGames);

    // A friend request raised at the table goes out only with both players named.
    const int bot = table.seats.at(0);
    PushCenter::pushEvent(qz().eventNames.EVT_REDOREV_ADD_FRIEND, {{"fromuid", ME}});
    PushCenter::pushEvent(qz().eventNames.EVT_REDOREV_ADD_FRIEND, {{"fromuid", ME}, {"touid", bot}});
    ASSERT_TRUE(road.until([&] { return !road.received(P::CLI_ADD_FRIEND).empty(); }));
    EXPECT_EQ(road.received(P::CLI_ADD_FRIEND).front(), (Json{{"sendUid", ME}, {"toUid", bot}, {"cmd", P::CLI_ADD_FRIEND}}));

    // The countdown runs out: the hand deals the player in.
    road.dealer.advance(Road::settings().countdownSeconds);
    ASSERT_TRUE(road.dispatched([] { return RedorevConst::isMeInGames; }));

    // Leaving in the middle of it asks first; the leave reply takes the player to the lobby.
    road.app().pressBack();
    road.app().advance(0.35);
    EXPECT_EQ(road.app().labelText("message"), poker().LangUtil->getText("REDOREV", "EXIT_ROOM_TIP"));
    EXPECT_TRUE(road.received(P::CLI_REDOREV_EXIT_ROOM).empty());
    ASSERT_TRUE(road.app().tap("twoBtn2"));
    ASSERT_TRUE(road.dispatched([] { return app().name == "HallScene"; }));
    EXPECT_EQ(road.received(P::CLI_REDOREV_EXIT_ROOM).size(), 1u);
    EXPECT_EQ(road.received(P::CLI_ADD_FRIEND).size(), 1u);
    EXPECT_EQ(qz().Const->lastGameId, 2000);
}
