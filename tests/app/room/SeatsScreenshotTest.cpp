// A full table in the middle of a hand, drawn by the real renderer for people to look at.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "support/Screenshots.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;

// The login reply is handed straight to the controller, so the whole table comes from the JSON
// below. The picture itself is left to people; the expectations check only that it was written and
// that the timer of seat 2 is in its late stage.
TEST(SeatsScreenshot, AFullTableMidHand) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    // The uid is set before the login reply is processed, because the reply marks the player's own
    // seat only by carrying ME as its uid.
    qz().PlayerManager->setUid(ME);
    app().gameId = 2000;
    RedorevConst::isFinalGame = true;
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    shell.headless().runFrames(1);
    // The cast gives null if the current scene is missing or of another type, and the assertion
    // then ends the test before room is dereferenced.
    auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    ASSERT_NE(room, nullptr);

    // The userinfo field is a string holding serialized JSON, not a nested object, hence the
    // dump(). Gender follows the uid's parity: 501 and 503 get 1, 502 and 504 get 0.
    auto seated = [](long long uid, int seat, const char* name, long long money, long long bet) {
        Json p = roomtest::player(uid, seat, RedorevConst::USER_PLAY, money);
        p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}, {"gid", 1}}.dump();
        p["betNum"] = bet;
        return p;
    };
    Json players = {seated(501, 0, "Asha", 18250, 200), seated(502, 1, "Bilal", 7400, 100),
                    seated(ME, 2, "Me", 12000, 200), seated(503, 3, "Chitra", 56100, 400),
                    seated(504, 4, "Dev", 3300, 100)};
    // The array is in seat order, so indexes 0, 2 and 4 are also seats 0, 2 and 4. Change the
    // order of the list and these flags land on other players.
    players[0]["isSeen"] = 1;
    players[2]["isSeen"] = 1;
    players[4]["isFold"] = 1;
    // totalBet agrees with the five bets above: 200 + 100 + 200 + 400 + 100 = 1000. Keep the two
    // in step when changing a bet, or the picture shows a pot that the seats do not add up to.
    Json reply = {{"ret", 0},       {"tid", 8},          {"level", 2001},        {"state", 1},
                  {"smallbet", 100}, {"dSeatId", 1},     {"maxBlindCount", 4},  {"potLimit", 102400},
                  {"chaalLimit", 12800}, {"players", players}, {"mCards", {0x3E, 0x2E, 0x1E}}, {"cardType", 5},
                  {"totalBet", 1000}};
    room->getController().processPacket_(packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM, reply));
    auto& seats = *room->getController().ctx().seatManager;
    seats.updateSeeCardInfo();
    // The player's own turn, late: the ring has turned towards red and the warning has sounded,
    // with the dealer knocking on the table.
    seats.lightTo(2);
    seats.startCountDown(10, 2);
    // Of the 10 seconds 2.3 remain: late enough that the shake is no longer armed, early enough
    // that the countdown still runs. The last expectations check both sides of that window.
    shell.headless().advance(7.7);

    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/room_full_table_mid_hand.png"));
    EXPECT_EQ(seats.getSeatByIndex(2)->getNowPos(), 2);
    EXPECT_FALSE(seats.getSeatByIndex(2)->isShakeArmed());
    EXPECT_TRUE(seats.getSeatByIndex(2)->isCountingDown());
    // The measurer is set through a static function, so it would outlast this test's local objects
    // and reach later tests in the same process.
    engine::Label::setTextMeasurer(nullptr);
}

// Each seat is compared with its own unlit brightness, so the test depends on the change the light
// makes and not on the colours of the table art.
TEST(SeatsScreenshot, TheSpotlightLightsTheTableTowardTheSeatWhoseTurnItIs) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    qz().PlayerManager->setUid(ME);
    app().gameId = 2000;
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    shell.headless().runFrames(1);
    auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    ASSERT_NE(room, nullptr);
    Json players = Json::array();
    // Seat 2 gets ME and the others 501 + seat, which gives 501, 502, 504 and 505; 503 is left
    // out.
    for (int seat = 0; seat < 5; ++seat) players.push_back(roomtest::player(seat == 2 ? ME : 501 + seat, seat));
    room->getController().processPacket_(packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM,
                                                {{"ret", 0}, {"tid", 8}, {"level", 2001}, {"state", 0}, {"smallbet", 100},
                                                 {"dSeatId", 0}, {"players", players}}));
    auto& seats = *room->getController().ctx().seatManager;
    shell.headless().advance(2);  // the seat-move arrows have gone

    const engine::Size win = shell.headless().director().getWinSize();
    const engine::Vec2 centre{win.width / 2, win.height / 2};
    // Every call draws the scene again before reading the pixel, so a sample shows the light as it
    // is now and not as it was in the previous frame.
    auto brightness = [&](engine::Vec2 at) {
        shell.headless().director().drawScene();
        const auto p = testsupport::pixelAt(renderer, at.x, at.y);
        return p.r + p.g + p.b;
    };
    // A point of the felt between the own seat and the pot, which only the own seat's light reaches.
    const engine::Vec2 besideOwnSeat = centre + engine::Vec2{-100, -100};
    for (int seat = 0; seat < 5; ++seat) {
        SCOPED_TRACE(seat);
        // Four fifths of the way from where the light hangs to the seat.
        const engine::Vec2 hang = centre + engine::Vec2{0, 40};
        // The hanging point counts for one fifth, so the sample lies at centre + 0.8 *
        // SeatPosition + (0, 8).
        const engine::Vec2 target = hang + (centre + RoomViewPosition::SeatPosition[static_cast<std::size_t>(seat)] - hang) * 0.8f;
        // The light of the previous pass must be off before the dark values are taken, or it would
        // raise the baseline. Both are taken anew because the target moves with the seat.
        seats.hideLight();
        const int dark = brightness(target);
        const int darkBeside = brightness(besideOwnSeat);
        seats.lightTo(seat);
        shell.headless().advance(0.5);
        // The margin is on the sum of three channels: a dark value of 90 has to become at least
        // 121.
        EXPECT_GT(brightness(target), dark + 30);
        // Seat 2 is left out because its own light is meant to reach this point. For the other
        // seats a rise of up to 3 is tolerated.
        if (seat != 2) {
            EXPECT_LE(brightness(besideOwnSeat), darkBeside + 3) << "no light where nobody's turn is";
        }
    }
    engine::Label::setTextMeasurer(nullptr);
}

TEST(SeatsScreenshot, TheWinnersEffects) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    qz().PlayerManager->setUid(ME);
    app().gameId = 2000;
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    shell.headless().runFrames(1);
    auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    ASSERT_NE(room, nullptr);
    Json players = Json::array();
    for (int seat = 0; seat < 5; ++seat) players.push_back(roomtest::player(seat == 2 ? ME : 501 + seat, seat));
    room->getController().processPacket_(packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM,
                                                {{"ret", 0}, {"tid", 8}, {"level", 2001}, {"state", 0}, {"smallbet", 100},
                                                 {"dSeatId", 0}, {"players", players}}));
    shell.headless().advance(2);
    // Another player's win at his seat, and the player's own with the you-win banner.
    auto& seats = *room->getController().ctx().seatManager;
    // Both kinds of win run at once, so one picture covers them.
    seats.getSeatByIndex(0)->showWinnerAnim();
    seats.getSeatByIndex(2)->showWinnerAnim();
    seats.getSeatByIndex(2)->playGameResultAnim(500);
    // The clock stops at 1.2 s, while the effects are still running; the particle count below
    // needs live particles.
    shell.headless().advance(1.2);
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/room_winner_effects.png"));
    // Saving a picture succeeds even with no effect in it, so this is the check that fails if the
    // emitter stays empty.
    EXPECT_GT(seats.getSeatByIndex(0)->emitter(1)->getParticleCount(), 0u);
    engine::Label::setTextMeasurer(nullptr);
}
