// Screenshots of a show played out (the show bubble, the hands turned up, the pot gone to the
// winner) and of the side-show consent dialog over the table, drawn by the real renderer for
// people to look at.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/SeatManager.h"
#include "support/NetworkWait.h"
#include "support/Screenshots.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/RoomCommands.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using P = SocketProtocol;

namespace {

constexpr long long RAVI = 501;
constexpr long long BILAL = 503;

// Members are initialised in the order they are declared, so shell has to stay above renderer,
// whose initialiser uses it. room stays null when the scene is not the expected one, so a test
// must assert on it before calling handle() or threeInAHand().
struct RealTable {
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer;
    RedorevRoomScene* room = nullptr;

    // The real renderer is fetched before boot(), and the uid and game id are set before the scene
    // is entered, so the room starts with all of them in place.
    RealTable() : renderer(testsupport::useRealRenderer(shell.headless())) {
        shell.boot();
        qz().PlayerManager->setUid(ME);
        app().gameId = 2000;
        RedorevConst::isFinalGame = true;
        RoomInfo::getInstance().reset();
        poker().enterScene(roomtest::ROOM_SCENE);
        shell.headless().runFrames(1);
        room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    }
    // Doing this in the destructor covers a test that leaves early through a failed ASSERT as
    // well.
    ~RealTable() { engine::Label::setTextMeasurer(nullptr); }
    // The message is processed within the call, without a connection; only what it sets going over
    // time needs the clock advanced afterwards.
    void handle(const Json& m) { room->getController().processPacket_(m); }
    // The name is appended to the folder as it is, so it must begin with a slash.
    bool save(const char* name) {
        shell.headless().director().drawScene();
        return renderer.saveScreenshot(testsupport::screenshotFolder() + name);
    }
    // Ravi, the player and Bilal in a hand of boots of 100.
    void threeInAHand() {
        auto seated = [](long long uid, int seat, const char* name) {
            Json p = roomtest::player(uid, seat, RedorevConst::USER_SEAT, 9900);
            p["userinfo"] = Json{{"nickName", name}, {"gender", uid == ME ? 2 : 1}}.dump();
            return p;
        };
        Json reply = {{"ret", 0}, {"level", 2001}, {"state", 0}, {"smallbet", 100}, {"dSeatId", 0},
                      {"maxBlindCount", 4}, {"potLimit", 102400}, {"chaalLimit", 12800},
                      {"players", {seated(RAVI, 0, "Ravi"), seated(ME, 2, "Asha"), seated(BILAL, 3, "Bilal")}}};
        handle(packet(P::SVR_REDOREV_LOGIN_ROOM, reply));
        Json users = Json::array();
        for (long long uid : {RAVI, ME, BILAL}) users.push_back({{"uid", uid}, {"money", 9900}, {"betNum", 100}});
        // Login only seats the three; this message starts the hand. Three bets of 100 make a pot
        // of 300, the betAll from which the show test carries on.
        handle(packet(P::SVR_REDOREV_GAME_START, {{"dSeatId", 0}, {"users", users}}));
        // The clock runs on so that the start of the hand is behind us when a test sends its own
        // messages.
        shell.headless().advance(4);
    }
};

}  // namespace

// The amounts follow one another through the messages: the player pays a fee of 200, 9900 - 200 =
// 9700, the pot grows from 300 to 500, and the win brings 9700 + 500 = 10200. Change one and the
// later ones have to follow.
TEST(ShowScreenshot, AShowWonByThePlayer) {
    RealTable t;
    ASSERT_NE(t.room, nullptr);
    t.threeInAHand();
    t.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION,
                    {{"uid", BILAL}, {"ptype", 1}, {"betMoney", 0}, {"money", 9900}, {"betAll", 300}}));
    // isForce is 1 here and no time is left to answer, so the show goes ahead; the side-show test
    // sends 0 with 10 seconds and gets the dialog.
    t.handle(packet(P::SVR_REDOREV_BROADCAST_VS_USER, {{"srcUid", ME}, {"destUid", RAVI}, {"money", 9700}, {"fee", 200},
                                                       {"isForce", 1}, {"leftOperSec", 0}, {"betAll", 500}}));
    // Only the two players of the show are listed, each with cards, so both hands can be turned
    // up; BILAL has no entry.
    t.handle(packet(P::SVR_REDOREV_GAME_OVER,
                    {{"betAll", 500},
                     {"users", Json::array({{{"uid", ME}, {"money", 10200}, {"winMoney", 500},
                                             {"cards", {0x0E, 0x1E, 0x2E}}, {"cardType", 6}},
                                            {{"uid", RAVI}, {"money", 9900}, {"winMoney", 0},
                                             {"cards", {0x3D, 0x2C, 0x1B}}, {"cardType", 4}}})}}));
    t.shell.headless().advance(1.2);
    EXPECT_TRUE(t.save("/room_show_bubble_and_hands.png"));
    // This makes 3.0 s since the result, time for the pot to have reached the winner.
    t.shell.headless().advance(1.8);
    EXPECT_TRUE(t.save("/room_show_won.png"));
    auto& seats = *t.room->getController().ctx().seatManager;
    // Server seat 0 is RAVI's, so this checks that the losing hand was shown too.
    EXPECT_TRUE(seats.getSeatByServerSeatId(0)->getIsShow());
}

TEST(ShowScreenshot, TheSideShowConsentDialogOverTheTable) {
    RealTable t;
    ASSERT_NE(t.room, nullptr);
    testpeer::HttpPeer peer;
    testpeer::RoomCommands::install(peer, {{RAVI, {{"name", "Ravi"}, {"gender", 1}, {"icon", ""}, {"lid", 1}}},
                                           {ME, {{"name", "Asha"}, {"gender", 2}, {"icon", ""}, {"lid", 1}}}});
    // The dialog asks for the players' details when it opens, so the address has to point at the
    // peer before the request message is handled.
    poker().HttpService->setDefaultURL(peer.apiUrl());
    t.threeInAHand();
    t.handle(packet(P::SVR_REDOREV_BROADCAST_VS_USER, {{"srcUid", RAVI}, {"destUid", ME}, {"money", 9700}, {"fee", 200},
                                                       {"isForce", 0}, {"leftOperSec", 10}, {"betAll", 500}}));
    t.shell.headless().advance(0.4);
    // The details come over HTTP, which the manual clock does not drive, so frames run until they
    // are in. The count is needed beside the pending check, since nothing is pending before the
    // first request goes out either.
    ASSERT_TRUE(testsupport::runFramesUntil(t.shell.headless(), [&] {
        return peer.receivedCommand("User-infoByField").size() >= 2 && poker().HttpService->getPendingCount() == 0;
    }));
    t.shell.headless().advance(1);
    EXPECT_TRUE(t.save("/room_side_show_dialog.png"));
    // The refuse button is red, the agree button green.
    const auto refuse = testsupport::pixelAt(t.renderer, 640 - 170 - 90, 360 - 4 - 120);
    // The two points, (380, 236) and (900, 236), mirror each other about x = 640. Comparing
    // channels instead of exact colours lets the shades change without breaking the test.
    const auto agree = testsupport::pixelAt(t.renderer, 640 + 170 + 90, 360 - 4 - 120);
    EXPECT_GT(refuse.r, refuse.g);
    EXPECT_GT(agree.g, agree.r);
}
