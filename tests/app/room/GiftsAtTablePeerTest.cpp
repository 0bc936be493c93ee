// Gifts at a table against the local peer: the dealer relays the player's purchase for a bot's
// seat and the gift flies there; a bot's purchase for the player is worn once the backend lists
// it, and the table gets the player's profile again; a relayed gift the player does not own
// leaves the player's record and seat as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "PeerRoad.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PopupManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/popup/GiftMallPopup.h"
#include "core/util/JsonCodec.h"
#include "testpeer/http/GiftCommands.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using roomtest::ME;
using testpeer::GiftCommands;
using testpeer::HttpPeer;
using P = SocketProtocol;

namespace {

struct GiftTable : roomtest::PeerRoad {
    HttpPeer http;
    std::shared_ptr<GiftCommands::State> gifts = GiftCommands::install(http);

    GiftTable() {
        poker().HttpService->setDefaultURL(http.apiUrl());
        poker().HttpService->setDefaultParameter("token", "login-token-" + std::to_string(ME));
        qz().PlayerManager->setImgUrl(http.baseUrl() + HttpPeer::IMAGE_PATH);
        qz().GameState->putString(Const::KEY_GIFT_INFO, json::encode(GiftCommands::catalogue()));
    }
    SeatManager& seats() { return *room()->getController().ctx().seatManager; }
    long long aBot() {
        for (long long uid : seats().getAllUids())
            if (uid != ME && seats().querySeatIdByUid(uid) >= 0) return uid;
        return -1;
    }
    int giftOfSeat(long long uid) { return seats().getSeatByIndex(seats().querySeatIdByUid(uid))->getGiftId(); }
    // A gift's flight runs on engine time after its message is handled: frames with engine time
    // until `done`, bounded in real time (the picture comes over the network meanwhile).
    bool flown(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + PEER_BOUND;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            app().runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool backendDone() { return until([] { return poker().HttpService->getPendingCount() == 0; }); }
};

}  // namespace

TEST(GiftsAtTheDealer, ThePlayersPurchaseForABotsSeatIsRelayedAndFliesThere) {
    GiftTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    const long long bot = t.aBot();
    ASSERT_GT(bot, 0);
    t.seats().openGiftShop(bot);
    t.app().advance(0.35);
    auto shop = std::dynamic_pointer_cast<GiftMallPopup>(qz().PopupManager->getPopups().back().popup);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->clickUid(), bot);
    shop->onBuy(false);
    ASSERT_TRUE(t.dispatched([&] { return !t.received(P::CLI_COMMON_BROADCAST).empty(); }));
    const Json sent = t.received(P::CLI_COMMON_BROADCAST).front();
    EXPECT_EQ(json::decode(sent["msg"].get<std::string>()),
              (Json{{"msgType", 1}, {"from", ME}, {"to", {bot}}, {"giftId", 1}}));
    ASSERT_TRUE(t.dispatched([&] { return t.http.countFor(std::string(HttpPeer::IMAGE_PATH) + "gift/1.png") > 0; }))
        << "the gift's picture is fetched to fly";
    ASSERT_TRUE(t.flown([&] { return t.giftOfSeat(bot) == 1; }));
    EXPECT_EQ(qz().PlayerManager->getGiftId(), 0) << "the player bought for another";
}

TEST(GiftsAtTheDealer, ABotsPurchaseForThePlayerIsWornOnceListedAndAnUnownedOneNot) {
    GiftTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    const long long bot = t.aBot();
    ASSERT_GT(bot, 0);
    GiftCommands::give(*t.gifts, ME, 3);
    const size_t updates = t.received(P::CLI_UPDATE_USERINFO).size();
    t.dealer.botBroadcast(static_cast<int>(bot), GiftMallPopup::broadcastMessage(bot, {ME}, 3));
    ASSERT_TRUE(t.flown([] { return qz().PlayerManager->getGiftId() == 3; }));
    EXPECT_EQ(t.giftOfSeat(ME), 3);
    ASSERT_TRUE(t.dispatched([&] { return t.received(P::CLI_UPDATE_USERINFO).size() > updates; }));
    const Json update = t.received(P::CLI_UPDATE_USERINFO).back();
    EXPECT_EQ(json::decode(update["userinfo"].get<std::string>())["gift"], 3);

    // A relayed gift that the backend does not list as the player's changes nothing of his.
    const size_t checks = t.http.receivedCommand("Gift-getMyGift").size();
    t.dealer.botBroadcast(static_cast<int>(bot), GiftMallPopup::broadcastMessage(bot, {ME}, 5));
    ASSERT_TRUE(t.flown([&] { return t.http.receivedCommand("Gift-getMyGift").size() > checks; }));
    ASSERT_TRUE(t.backendDone());
    t.app().runFrames(5);
    EXPECT_EQ(qz().PlayerManager->getGiftId(), 3);
    EXPECT_EQ(t.giftOfSeat(ME), 3);
    EXPECT_EQ(t.received(P::CLI_UPDATE_USERINFO).size(), updates + 1);
}
