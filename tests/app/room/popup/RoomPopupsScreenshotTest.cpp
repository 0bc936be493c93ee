// The room's panels over a chip table, drawn by the real renderer for people to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../RoomFixture.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"
#include "app/module/redorevroom/popup/RulePopup.h"
#include "support/Screenshots.h"
#include "app/common/Const.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;

namespace {

// The table with four players, the panel opened by `open`, drawn after `settle` seconds.
void shoot(const std::string& file, int gameId, const std::function<void(RedorevRoomScene&, testsupport::HeadlessApp&)>& open,
           double settle = 0.5) {
    testsupport::BootedApp shell("linux", false);
    // The real renderer goes in before boot(), so booting and everything after it already runs
    // with it.
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    qz().PlayerManager->setUid(ME);
    app().gameId = gameId;
    // These flags and RoomInfo are shared by the whole process, and shoot() runs several times in
    // one test. Setting them on each call keeps one picture's state out of the next.
    RedorevConst::isFinalGame = true;
    RedorevConst::isMeInGames = false;
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    shell.headless().runFrames(1);
    auto* room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
    // A fatal failure here leaves shoot() but not the test that called it, so the remaining
    // pictures are still tried.
    ASSERT_NE(room, nullptr);
    auto seated = [](long long uid, int seat, const char* name, long long money) {
        Json p = roomtest::player(uid, seat, RedorevConst::USER_SEAT, money);
        // The player's details travel as a JSON text inside the packet, hence dump() and not a
        // nested object. The gender comes from the uid: 501 gives 1 and 502 gives 0.
        p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}}.dump();
        return p;
    };
    Json reply = {{"ret", 0},          {"tid", 8},          {"level", 2001},      {"state", 0},
                  {"smallbet", 500},   {"dSeatId", 0},      {"maxBlindCount", 4}, {"potLimit", 1000000},
                  {"chaalLimit", 10000}, {"players", {seated(501, 0, "Asha", 182500), seated(502, 1, "Bilal", 7400),
                                                      seated(ME, 2, "Me", 120000), seated(503, 3, "Chitra", 56100)}}};
    // Handed straight to the controller, so the table fills without a socket or a dealer.
    room->getController().processPacket_(packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM, reply));
    // The fees the lobby's configuration gives.
    qz().Const->PRO_FEE = qz().Const->GOLD_PRO_FEE = 40;
    open(*room, shell.headless());
    shell.headless().advance(settle);
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + file));
    // The measurer is a static setting of Label and would outlast this call; clearing it keeps
    // later labels from being measured with this run's renderer.
    engine::Label::setTextMeasurer(nullptr);
}

}  // namespace

TEST(RoomPopupsScreenshot, ThePlayerCardFilledAtAChipAndAGoldTable) {
    for (int gameId : {2000, 12000}) {
        SCOPED_TRACE(gameId);
        shoot(gameId == 2000 ? "room_player_card_chips.png" : "room_player_card_gold.png", gameId,
              [](RedorevRoomScene&, testsupport::HeadlessApp&) {
                  auto card = RoomUserInfoPopup::open(501);
                  // The reply is given to the card directly, with no request to wait for. The
                  // results under "poker" are keyed by game id as text, and both ids are present,
                  // so the same data serves the chip and the gold picture.
                  card->responceUserinfo({{"name", "Asha"},
                                          {"money", 1825000},
                                          {"gold", 1234567},
                                          {"gender", 2},
                                          {"icon", ""},
                                          {"poker",
                                           {{"2000", {{"win", 31}, {"lose", 44}, {"maxwin", 98000}}},
                                            {"12000", {{"win", 3}, {"lose", 4}, {"maxwin", 250000}}}}}});
              });
    }
}

TEST(RoomPopupsScreenshot, TheMenuTheTableInfoTheHandRankingsAndTheRules) {
    shoot("room_menu.png", 2000, [](RedorevRoomScene&, testsupport::HeadlessApp& app) { app.tap("menuBtn"); });
    shoot("room_table_info_gold.png", 12000,
          [](RedorevRoomScene&, testsupport::HeadlessApp& app) { app.tap("infoBtn"); });
    shoot("room_hand_rankings.png", 2000, [](RedorevRoomScene& room, testsupport::HeadlessApp&) { room.openRulePop(); });
    shoot("room_rules.png", 2000, [](RedorevRoomScene&, testsupport::HeadlessApp&) {
        // The temporary pointer ends with this statement, so the panel lives on until the drawing
        // through what show() has added it to.
        std::make_shared<RulePopup>(RedorevRes::cardTypeBg, 760)->show();
    });
}
