// The gift shop against the peer: the offered list and its cells, buying for a seat, for the
// whole table and for oneself, the balances of the reply, a seatless player, the own gifts and
// wearing one (with the table told when connected), and replies that come after it closed.
#include <gtest/gtest.h>

#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/popup/CornerFixture.h"
#include "app/popup/GiftMallPopup.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "engine/Label.h"
#include "testpeer/http/GiftCommands.h"

using namespace rdv;
using cornertest::CornerFixture;
using hallttest::EventCounter;
using testpeer::GiftCommands;

namespace {

// Opens the shop over a peer that keeps its own chips, points and owned gifts, so a purchase can
// be followed from the tap through the Gift-buy request to the balances set from the reply. Tests
// change the peer's side through the shared gifts state and read the requests back with buys().
// The shop takes the catalogue from GameState when it opens, so that entry must be in place before
// open() is called.
class GiftShop : public CornerFixture {
protected:
    GiftShop() {
        qz().GameState->putString(Const::KEY_GIFT_INFO, json::encode(GiftCommands::catalogue()));
        // These are the peer's balances, not the player's. The player's record takes them over
        // only through the reply to a purchase.
        gifts->money = 20000;
        gifts->points = 500;
        // Requests need a login token, and only the test of the own gifts goes through the lobby,
        // so it is set here by hand.
        poker().HttpService->setDefaultParameter("token", "login-token-1001");
    }
    // No mode stands for a shop opened at the table, with clickUid as the seat that was tapped.
    // uids supplies the table's players for send to all, and seated says whether the player has a
    // seat; without that check a purchase simply goes ahead.
    std::shared_ptr<GiftMallPopup> open(std::optional<std::string> mode = std::nullopt,
                                        std::optional<long long> clickUid = 501,
                                        GiftMallPopup::UidList uids = nullptr, GiftMallPopup::SeatCheck seated = nullptr) {
        auto shop = std::make_shared<GiftMallPopup>(std::move(mode), clickUid, std::move(uids), std::move(seated));
        shop->show();
        headless().advance(0.35);
        headless().runFrames(2);
        return shop;
    }
    // hasPopup returns a pair, and its first part tells whether the popup was found.
    bool isOpen(const std::shared_ptr<GiftMallPopup>& shop) { return qz().PopupManager->hasPopup(shop).first; }
    std::vector<Json> buys() const {
        std::vector<Json> params;
        for (const auto& r : peer.receivedCommand("Gift-buy")) params.push_back(Json::parse(r.field("param")));
        return params;
    }
    // The peer answers from this same object, so changing money, rets or leaveOutBalances in the
    // middle of a test affects the replies from then on. It is initialised before the
    // constructor's body runs, which lets that body set the balances.
    std::shared_ptr<GiftCommands::State> gifts = GiftCommands::install(peer);
};

Json gift(int id, int buyShow, int sort) { return {{"giftid", id}, {"buyShow", buyShow}, {"sort", sort}}; }

}  // namespace

TEST_F(GiftShop, OffersTheGiftsMarkedForSaleLargestSortFirstFiveToARow) {
    Json catalogue = Json::object();
    // Gift 12 has the largest sort but is not marked for sale. That leaves 11 gifts, led by gift
    // 11 (sort 110) and ended by gift 1 (sort 10), in rows of 5, 5 and 1.
    for (int id = 1; id <= 12; ++id) catalogue[std::to_string(id)] = gift(id, id == 12 ? 0 : 1, id * 10);
    const auto offered = GiftMallPopup::offeredGifts(catalogue);
    ASSERT_EQ(offered.size(), 11u);
    EXPECT_EQ(offered.front()["giftid"], 11);
    EXPECT_EQ(offered.back()["giftid"], 1);
    const auto rows = GiftMallPopup::rowsOf(offered);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[1].size(), 5u);
    EXPECT_EQ(rows[2].size(), 1u);
    // A gift without a "buyShow" field is left out just like one where it is 0.
    EXPECT_TRUE(GiftMallPopup::offeredGifts({{"1", gift(1, 0, 1)}, {"2", {{"giftid", 2}}}}).empty());
}

TEST_F(GiftShop, EachCellShowsItsPriceInItsCurrencyAndTheFirstGiftIsChosen) {
    auto shop = open();
    EXPECT_EQ(shop->currentTab(), GiftMallPopup::TAG_SHOP);
    EXPECT_FALSE(shop->tabBtn(GiftMallPopup::TAG_SHOP)->isEnabled()) << "the chosen tab is drawn selected";
    ASSERT_EQ(shop->filterGiftInfo().size(), 5u);
    // Choices count from 1 while the cells count from 0, so choice 1 is shopCells()[0] and
    // selectGoods(2) below moves the frame to shopCells()[1].
    EXPECT_EQ(shop->curGoodsSel(), 1);
    ASSERT_TRUE(settle());
    headless().runFrames(2);
    ASSERT_EQ(shop->shopList()->getItems().size(), 1u) << "one row";
    ASSERT_EQ(shop->shopCells().size(), 5u);
    // Gift 1 costs chips, gift 2 points.
    auto chips = shop->shopCells()[0], points = shop->shopCells()[1];
    auto price = [](const engine::NodePtr& cell) { return std::dynamic_pointer_cast<engine::Label>(cell->getChildByName("price")); };
    EXPECT_EQ(price(chips)->getString(), MoneyUtil::splitMoney(1000));
    EXPECT_EQ(price(points)->getString(), MoneyUtil::splitMoney(50));
    EXPECT_NE(price(chips)->getTextColor(), price(points)->getTextColor());
    auto days = std::dynamic_pointer_cast<engine::Label>(chips->getChildByName("days"));
    EXPECT_EQ(days->getString(), "7 days");
    EXPECT_TRUE(chips->getChildByName("frame")->isVisible());
    EXPECT_FALSE(points->getChildByName("frame")->isVisible());
    // The picture is fetched separately and added to the cell when it arrives, so a cell can be
    // complete in its texts and still have no picture.
    EXPECT_TRUE(waitUntil([&] { return chips->getChildByName("picture") != nullptr; }))
        << "the gift's picture came from the picture base";
    shop->selectGoods(2);
    EXPECT_TRUE(points->getChildByName("frame")->isVisible());
    EXPECT_FALSE(chips->getChildByName("frame")->isVisible());
}

TEST_F(GiftShop, WithoutAStoredCatalogueItAsksForOneAndStaysEmptyUntilItOpensAgain) {
    qz().GameState->putString(Const::KEY_GIFT_INFO, "");
    auto shop = open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.receivedCommand("Gift-config").size(), 1u);
    // The reply to Gift-config is stored for the next opening and does not fill the shop that
    // asked for it, so this one has no gift to choose.
    EXPECT_TRUE(shop->filterGiftInfo().empty());
    // With nothing chosen neither button sends a request, whether for one seat or for the whole
    // table.
    shop->onBuy(false);
    shop->onBuy(true);
    EXPECT_TRUE(buys().empty());
    shop->hide();
    auto again = open();
    EXPECT_EQ(again->filterGiftInfo().size(), 5u);
}

TEST_F(GiftShop, ATablePurchaseBuysForTheSeatOrTheWholeTableAndSetsTheBalancesOfTheReply) {
    EventCounter events({qz().eventNames.EVT_USERINFO_UPDATE});
    std::vector<long long> table = {501, 1001};
    // The callback captures the vector by reference, so players added to it later are seen by a
    // shop that is already open.
    auto shop = open(std::nullopt, 501, [&] { return table; });
    EXPECT_TRUE(shop->sendAllBtn()->isVisible());
    shop->selectGoods(2);  // 50 points
    shop->onBuy(false);
    EXPECT_TRUE(spinnerShown());
    ASSERT_TRUE(settle());
    ASSERT_EQ(buys().size(), 1u);
    EXPECT_EQ(buys()[0], (Json{{"giftid", 2}, {"fids", {501}}}));
    // Gift 2 costs 50 points, so 500 - 50 = 450, while the chips stay at the peer's 20000. Both
    // numbers come from the reply; the shop does not work them out itself.
    EXPECT_EQ(player().getPoints(), 450);
    EXPECT_EQ(player().getMoney(), 20000);
    EXPECT_EQ(events.count(std::string(qz().eventNames.EVT_USERINFO_UPDATE)), 1u);
    EXPECT_EQ(tips(), std::vector<std::string>{text("GIFTMALL", "BUYSUCCESS")});
    EXPECT_EQ(player().getGiftId(), 0) << "at the table the relay dresses the receivers";
    // The shop closes itself after a successful purchase, and these frames let it leave the popup
    // manager.
    headless().runFrames(30);
    EXPECT_FALSE(isOpen(shop));

    // Send to all takes the table as it is at the tap.
    auto second = open(std::nullopt, 501, [&] { return table; });
    // Player 502 joins after the shop has opened and is still among the receivers, which shows
    // that the list is asked for at the tap.
    table.push_back(502);
    second->onBuy(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(buys().back(), (Json{{"giftid", 1}, {"fids", {501, 1001, 502}}}));
    // Gift 1 costs 1000 chips for each receiver: 20000 - 3 * 1000 = 17000.
    EXPECT_EQ(player().getMoney(), 17000);
}

TEST_F(GiftShop, AReplyWithoutABalanceLeavesThatBalanceAsItWasAndARefusalKeepsTheShopOpen) {
    gifts->leaveOutBalances = true;
    // Chosen to differ from the peer's 20000 and 500, so that a balance written by mistake, or a
    // missing one taken as zero, would show.
    player().setMoney(12345);
    player().setPoints(77);
    auto shop = open();
    shop->onBuy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player().getMoney(), 12345);
    EXPECT_EQ(player().getPoints(), 77);

    gifts->rets["Gift-buy"] = 5;
    // The first purchase left its success tip, and the check below compares the whole list.
    clearTips();
    auto refused = open();
    refused->onBuy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(tips(), std::vector<std::string>{text("GIFTMALL", "BUYFAILED")});
    headless().runFrames(30);
    EXPECT_TRUE(isOpen(refused));
}

TEST_F(GiftShop, FromAnActivityItBuysForThePlayerAndWearsTheGiftAtOnce) {
    for (const char* mode : {GiftMallPopup::FROM_ACTIVITY, GiftMallPopup::FROM_USER_INFO}) {
        SCOPED_TRACE(mode);
        // The first pass leaves gift 1 on the player, so without this reset the second pass would
        // succeed even if nothing were worn.
        player().setGiftId(0);
        auto shop = open(std::string(mode), std::nullopt);
        EXPECT_FALSE(shop->sendAllBtn()->isVisible());
        EXPECT_EQ(shop->buyBtn()->getPosition().x, 0) << "the buy button moves to the middle";
        // No clickUid was given, so the shop falls back to the player's own id.
        EXPECT_EQ(shop->clickUid(), 1001);
        shop->onBuy(true);
        // The peer's record runs over both passes. It is empty in the first; in the second its
        // last entry is still the first pass's own purchase, for 1001 alone.
        EXPECT_TRUE(buys().empty() || buys().back()["fids"] == Json({1001})) << "send to all has no table";
        shop->onBuy(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(buys().back(), (Json{{"giftid", 1}, {"fids", {1001}}}));
        EXPECT_EQ(player().getGiftId(), 1);
        EXPECT_TRUE(peer.receivedCommand("Gift-wear").empty()) << "no wear is sent";
    }
}

TEST_F(GiftShop, ASeatlessPlayerIsToldToSitAndTheShopCloses) {
    // 0 is the buy button, 1 is send to all and 2 is wear. The seat check answers false for all
    // three, so each ends in a tip and a closed shop; wearing has a tip of its own.
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        clearTips();
        auto shop = open(std::nullopt, 501, [] { return std::vector<long long>{501}; }, [] { return false; });
        if (button == 2) shop->onWear();
        else shop->onBuy(button == 1);
        EXPECT_EQ(tips(), std::vector<std::string>{text("GIFTMALL", button == 2 ? "STAND_WEAR" : "STAND_BUY")});
        headless().runFrames(30);
        EXPECT_FALSE(isOpen(shop));
    }
    // A request sent by mistake would need time to reach the peer, so settling comes before the
    // checks that nothing was sent.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(buys().empty());
    EXPECT_TRUE(peer.receivedCommand("Gift-wear").empty());
}

TEST_F(GiftShop, TheOwnTabListsTheGiftsEachTimeAndWearingFromTheLobbyTellsTheTable) {
    // The hall's address must be known before the lobby is entered, since the message to the table
    // later on needs that connection.
    player().setHallIP(hallAddress());
    enterLobby();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(settle());
    auto shop = open(std::string(GiftMallPopup::FROM_USER_INFO), std::nullopt);
    shop->gotoTab(GiftMallPopup::TAG_MY);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shop->myPage()->isVisible());
    EXPECT_FALSE(shop->shopPage()->isVisible());
    EXPECT_TRUE(shop->noGiftLabel()->isVisible());
    EXPECT_FALSE(shop->wearBtn()->isVisible());
    shop->onWear();
    EXPECT_TRUE(peer.receivedCommand("Gift-wear").empty()) << "nothing to wear";

    // The gifts are added on the peer only, so the shop learns of them by asking again. Leaving
    // the tab and coming back makes the second Gift-getMyGift request.
    GiftCommands::give(*gifts, 1001, 3);
    GiftCommands::give(*gifts, 1001, 6);
    shop->gotoTab(GiftMallPopup::TAG_SHOP);
    shop->gotoTab(GiftMallPopup::TAG_MY);
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.receivedCommand("Gift-getMyGift").size(), 2u);
    EXPECT_EQ(shop->myGiftInfo().size(), 2u);
    EXPECT_TRUE(shop->wearBtn()->isVisible());
    EXPECT_FALSE(shop->noGiftLabel()->isVisible());
    EXPECT_EQ(shop->curGiftSel(), 1);
    // The choice is a position in the player's own list, not a gift id: the second entry is gift
    // 6, which is the id worn and broadcast below.
    shop->selectGift(2);
    clearTips();
    EventCounter events({qz().eventNames.EVT_WEARGIFT});
    shop->onWear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(player().getGiftId(), 6);
    EXPECT_EQ(tips(), std::vector<std::string>{text("GIFTMALL", "WEARSUCCESS")});
    // The broadcast goes over the socket and not as an HTTP command, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return !requests(SocketProtocol::CLI_COMMON_BROADCAST).empty(); }));
    const Json sent = requests(SocketProtocol::CLI_COMMON_BROADCAST).back();
    EXPECT_EQ(sent["uid"], 1001);
    // "msg" is JSON text inside the JSON packet and has to be decoded a second time. The player is
    // both sender and only receiver, since the gift is put on and not given away.
    EXPECT_EQ(json::decode(sent["msg"].get<std::string>()),
              (Json{{"msgType", 1}, {"from", 1001}, {"to", {1001}}, {"giftId", 6}}));
    headless().runFrames(30);
    EXPECT_FALSE(isOpen(shop));
    EXPECT_EQ(events.count(std::string(qz().eventNames.EVT_WEARGIFT)), 1u) << "a profile's shop tells it closed";
}

TEST_F(GiftShop, APurchaseAnsweredAfterTheShopClosedStillReachesTheRecord) {
    gifts->money = 9000;
    auto shop = open(std::string(GiftMallPopup::FROM_ACTIVITY), std::nullopt);
    EventCounter events({qz().eventNames.EVT_WEARGIFT});
    shop->onBuy(false);
    // Closed straight after the tap, so the purchase has been sent but its reply has not been
    // waited for.
    shop->hide();
    headless().runFrames(30);
    ASSERT_FALSE(isOpen(shop));
    // Gives up the test's own reference, so the reply cannot depend on the test keeping the shop
    // alive. The purchase must still set the player's chips (9000 - 1000 = 8000) and the worn
    // gift.
    shop.reset();
    ASSERT_TRUE(settle());
    EXPECT_EQ(player().getMoney(), 8000);
    EXPECT_EQ(player().getGiftId(), 1);
    EXPECT_EQ(events.count(std::string(qz().eventNames.EVT_WEARGIFT)), 0u) << "only a profile's shop tells it closed";
}
