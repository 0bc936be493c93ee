// The gift shop with the peer's catalogue and pictures, the small player card of a friend, and a
// gift in flight between two seats at the table, drawn by the real renderer for people to look at
// (build/<preset>/screenshots/gift_shop.png, little_user_info.png and room_gift_flight.png).
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/popup/GiftMallPopup.h"
#include "app/popup/LittleUserInfoPop.h"
#include "app/room/RoomFixture.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "support/Screenshots.h"
#include "testpeer/http/GiftCommands.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::GiftCommands;
using testpeer::HttpPeer;

namespace {

// Boots the app with the real renderer in place of the headless drawing and points its commands
// and pictures at the peer, so the screens can be saved as image files. The order of the members
// matters: the renderer is taken from the shell and must come after it, and the peer comes first
// so that it outlives the shell, because members are destroyed in reverse order. Tests wait for
// the pictures to load before they save, or the images would have gaps.
struct GiftScreens {
    HttpPeer peer;
    std::shared_ptr<GiftCommands::State> gifts = GiftCommands::install(peer);
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());

    GiftScreens() {
        // Booting comes first, because the lines below set addresses and data on services of the
        // running app.
        shell.boot();
        poker().HttpService->setDefaultURL(peer.apiUrl());
        qz().PlayerManager->setImgUrl(peer.baseUrl() + HttpPeer::IMAGE_PATH);
        qz().GameState->putString(Const::KEY_GIFT_INFO, json::encode(GiftCommands::catalogue()));
    }
    // The measurer is static and shared by every label, so it would stay in place for later tests
    // after this renderer is gone.
    ~GiftScreens() { engine::Label::setTextMeasurer(nullptr); }
    bool settled() {
        return testsupport::runFramesUntil(shell.headless(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    bool save(const std::string& name) {
        // Draws once more right before saving, so the image shows the scene as it is now and not
        // as it was at the last frame.
        shell.headless().director().drawScene();
        return renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + name);
    }
};

}  // namespace

TEST(GiftScreens, ScreenshotsOfTheGiftShopAndOfTheSmallPlayerCard) {
    GiftScreens s;
    s.shell.enterBaseScene("GoldLobbyScene");
    auto shop = std::make_shared<GiftMallPopup>(std::nullopt, 501, [] { return std::vector<long long>{501, 502}; });
    shop->show();
    s.shell.headless().advance(0.35);
    ASSERT_TRUE(s.settled());
    // The cells exist before their pictures do, so this waits until none of them lacks its
    // "picture" child.
    ASSERT_TRUE(testsupport::runFramesUntil(s.shell.headless(), [&] {
        for (const auto& cell : shop->shopCells())
            if (!cell->getChildByName("picture")) return false;
        return true;
    }));
    shop->selectGoods(2);
    EXPECT_TRUE(s.save("gift_shop.png"));
    // The chosen gift's frame is the yellow of the frame picture.
    EXPECT_EQ(shop->shopCells().size(), 5u);
    // The shop has to be gone before the card opens, or both would be in the second image.
    shop->hide();
    s.shell.headless().advance(0.35);
    s.shell.headless().runFrames(2);

    auto card = std::make_shared<LittleUserInfoPop>(
        Json{{"name", "Riya Kapoor"}, {"uid", 10086}, {"gender", 2}, {"icon", ""}, {"lid", 2}, {"exp", 700},
             {"money", 1234567}, {"point", 80}, {"friend", 0}, {"gameNum", 12}, {"playNum", 340}, {"maxwin", 25000},
             {"maxmoney", 4000000}},
        1);
    card->show();
    s.shell.headless().advance(0.35);
    s.shell.headless().runFrames(2);
    EXPECT_TRUE(s.save("little_user_info.png"));
    EXPECT_EQ(card->levelLabel()->getString(), "LV.10");
}

TEST(GiftScreens, ScreenshotOfAGiftFlyingFromOneSeatToAnother) {
    GiftScreens s;
    qz().PlayerManager->setUid(roomtest::ME);
    app().gameId = 2000;
    // RoomInfo is a single shared object, so whatever an earlier room left in it is cleared before
    // this one is entered.
    RoomInfo::getInstance().reset();
    poker().enterScene(roomtest::ROOM_SCENE);
    s.shell.headless().runFrames(1);
    // The cast gives null if some other scene is running, and the assertion then ends the test
    // before the pointer is used.
    auto* room = dynamic_cast<RedorevRoomScene*>(s.shell.headless().scene().get());
    ASSERT_NE(room, nullptr);
    auto seated = [](long long uid, int seat, const char* name) {
        Json p = roomtest::player(uid, seat, RedorevConst::USER_SEAT, 20000);
        // "userinfo" travels as JSON text inside the player's entry, hence the dump().
        p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}, {"gid", 1}}.dump();
        return p;
    };
    Json reply = {{"ret", 0}, {"tid", 8}, {"level", 2001}, {"state", 0}, {"smallbet", 100},
                  {"players", {seated(501, 0, "Asha"), seated(roomtest::ME, 2, "Me"), seated(503, 3, "Chitra")}}};
    // The login reply is handed straight to the controller, which fills the seats without a room
    // server being connected.
    room->getController().processPacket_(roomtest::packet(SocketProtocol::SVR_REDOREV_LOGIN_ROOM, reply));
    auto& seats = *room->getController().ctx().seatManager;
    seats.showSendGift(501, {503}, 1);
    // Having no request pending is also true before the picture has been asked for, so the peer's
    // count is checked as well. Without the picture there would be nothing to see in flight.
    ASSERT_TRUE(testsupport::runFramesUntil(s.shell.headless(), [&] {
        return s.peer.countFor(std::string(HttpPeer::IMAGE_PATH) + "gift/1.png") > 0 && poker().HttpService->getPendingCount() == 0;
    }));
    s.shell.headless().runFrames(3);
    // A moment early in the flight, for the image. The receiver's seat gets the gift when it lands
    // and not when it is sent, so seat 3 is checked once here and again two seconds later.
    s.shell.headless().advance(0.2);
    EXPECT_TRUE(s.save("room_gift_flight.png"));
    EXPECT_NE(seats.getSeatByIndex(3)->getGiftId(), 1) << "still in the air";
    s.shell.headless().advance(2);
    EXPECT_EQ(seats.getSeatByIndex(3)->getGiftId(), 1);
}
