// A full table in the middle of a hand, drawn by the real renderer for people to look at.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/SeatManager.h"
#include "support/Screenshots.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;

TEST(SeatsScreenshot, AFullTableMidHand) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    qz().PlayerManager->setUid(ME);
    app().gameId = 2000;
    RedorevConst::isFinalGame = true;
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    shell.headless().runFrames(1);
    auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    ASSERT_NE(room, nullptr);

    auto seated = [](long long uid, int seat, const char* name, long long money, long long bet) {
        Json p = roomtest::player(uid, seat, RedorevConst::USER_PLAY, money);
        p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}, {"gid", 1}}.dump();
        p["betNum"] = bet;
        return p;
    };
    Json players = {seated(501, 0, "Asha", 18250, 200), seated(502, 1, "Bilal", 7400, 100),
                    seated(ME, 2, "Me", 12000, 200), seated(503, 3, "Chitra", 56100, 400),
                    seated(504, 4, "Dev", 3300, 100)};
    players[0]["isSeen"] = 1;
    players[2]["isSeen"] = 1;
    players[4]["isFold"] = 1;
    Json reply = {{"ret", 0},       {"tid", 8},          {"level", 2001},        {"state", 1},
                  {"smallbet", 100}, {"dSeatId", 1},     {"maxBlindCount", 4},  {"potLimit", 102400},
                  {"chaalLimit", 12800}, {"players", players}, {"mCards", {0x3E, 0x2E, 0x1E}}, {"cardType", 5}};
    room->getController().processPacket_(packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM, reply));
    auto& seats = *room->getController().ctx().seatManager;
    seats.updateSeeCardInfo();
    seats.lightTo(3);
    seats.startCountDown(15, 3);
    shell.headless().advance(1);

    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/room_full_table_mid_hand.png"));
    EXPECT_EQ(seats.getSeatByIndex(2)->getNowPos(), 2);
    engine::Label::setTextMeasurer(nullptr);
}
