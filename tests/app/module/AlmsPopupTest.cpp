// The monthly card against the peer: the buyer's and the holder's views, the claim button by
// `isGive`, a claim with its reward panel and refresh, the buy button's order, and a payer form's
// confirm that belongs to another screen.
#include <gtest/gtest.h>

#include "app/module/MoneyFixture.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/CodePayPopup.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/GetRewardPopup.h"

using namespace rdv;
using moneytest::MoneyFixture;
using testpeer::HttpPeer;

namespace {

class Alms : public MoneyFixture {
protected:
    // Call it before the popup opens, so that the first card reply already carries these values.
    // The lock makes the four fields change together for other users of the same mutex.
    void holdCard(int received, int toReceive, int isGive) {
        std::lock_guard lock(money->mutex);
        money->holdsCard = true;
        money->receiveCount = received;
        money->notReceiveCount = toReceive;
        money->isGive = isGive;
    }
};

}  // namespace

// Dollar prices put the sign in front and are not grouped, while the rupiah price is grouped by
// thousands with its code behind. The advantage is a fraction shown as a percentage, 0.5 giving
// +50%, and a null counts as 0.
TEST(AlmsRules, PricesDiscountsAndTheClaimButtonRead) {
    EXPECT_EQ(AlmsPopup::priceText({{"price", 2000}, {"currency", "USD"}}), "$2000");
    EXPECT_EQ(AlmsPopup::priceText({{"price", 4.99}, {"currency", "USD"}}), "$4.99");
    EXPECT_EQ(AlmsPopup::priceText({{"price", 2000}, {"currency", "IDR"}}), "2,000IDR");
    EXPECT_EQ(AlmsPopup::advantageText(0.5), "+50%!");
    EXPECT_EQ(AlmsPopup::advantageText(nullptr), "+0%!");
    using Look = AlmsPopup::ClaimLook;
    // A look is the button's picture, its text key and whether it can be pressed. Both 0 and 2
    // give the grey picture, but 2 alone says the reward was already taken; a null is treated like
    // 0.
    EXPECT_EQ(AlmsPopup::claimLookOf(1), (Look{AlmsPopup::CLAIM_ACTIVE, "GET", true}));
    EXPECT_EQ(AlmsPopup::claimLookOf(2), (Look{AlmsPopup::CLAIM_GREY, "HAS_GET", false}));
    EXPECT_EQ(AlmsPopup::claimLookOf(0), (Look{AlmsPopup::CLAIM_GREY, "GET", false}));
    EXPECT_EQ(AlmsPopup::claimLookOf(nullptr), (Look{AlmsPopup::CLAIM_GREY, "GET", false}));
    for (int mode : {24, 30, 31}) EXPECT_TRUE(AlmsPopup::needsPayerForm(mode));
    for (int mode : {1, 17, 53}) EXPECT_FALSE(AlmsPopup::needsPayerForm(mode));
}

TEST_F(Alms, ABuyerSeesTheOfferAndItsFirstEntrysPrice) {
    auto popup = open<AlmsPopup>(3, [] {});
    EXPECT_EQ(params("Gift-monthCardInfo").back(), (Json{{"gid", 2004}}));
    EXPECT_TRUE(popup->buyerView()->isVisible());
    EXPECT_FALSE(popup->holderView()->isVisible());
    EXPECT_EQ(popup->descLabel()->getString(), text("ALMS", "DESC_PART1") + "3000" + text("ALMS", "DESC_PART2") + "30" +
                                                   text("ALMS", "DESC_PART3"));
    EXPECT_EQ(popup->dayCountLabel()->getString(), "X30");
    // 3000 coins a day for 30 days make 90,000, grouped by thousands here, unlike the 3000 within
    // the description.
    EXPECT_EQ(popup->totalLabel()->getString(), "90,000");
    EXPECT_EQ(popup->advantageLabel()->getString(), "+50%!");
    EXPECT_EQ(popup->buyBtn()->getLabel()->getString(), "$4.99");

    // The first entry is ordered (store billing).
    popup->onBuyClick();
    EXPECT_TRUE(settle());
    ASSERT_EQ(params("Pay-createOrder").size(), 1u);
    EXPECT_EQ(params("Pay-createOrder").back().value("id", 0), 301);
}

TEST_F(Alms, WithoutEntriesTheBuyButtonDoesNothingAndADayCountLeftOutIsThirty) {
    money->cardModes = Json::array();
    // Replaces the whole card record, so the day count and the advantage are absent. The total
    // falls back on 30 days, 100 x 30 = 3,000, and the advantage on 0%.
    money->cardInfo = {{"giveGold", 100}};
    auto popup = open<AlmsPopup>();
    EXPECT_EQ(popup->dayCountLabel()->getString(), "X30");
    EXPECT_EQ(popup->totalLabel()->getString(), "3,000");
    EXPECT_EQ(popup->advantageLabel()->getString(), "+0%!");
    popup->onBuyClick();
    // Waiting before the check gives an order that was wrongly sent the time to reach the peer.
    EXPECT_TRUE(settle());
    EXPECT_TRUE(params("Pay-createOrder").empty());
}

TEST_F(Alms, AHoldersClaimButtonFollowsIsGive) {
    // Each round opens a fresh popup, as the claim state is taken from the card reply. Amounts are
    // days times 3000, so 3 days give 9000 and 27 give 81000, written without the grouping of the
    // buyer's total.
    for (int isGive : {0, 1, 2}) {
        SCOPED_TRACE(isGive);
        holdCard(3, 27, isGive);
        auto popup = open<AlmsPopup>();
        EXPECT_FALSE(popup->buyerView()->isVisible());
        EXPECT_TRUE(popup->holderView()->isVisible());
        EXPECT_EQ(popup->gottenDays()->getString(), "3" + text("ALMS", "DAY"));
        EXPECT_EQ(popup->gottenAmount()->getString(), "9000 " + text("ALMS", "COIN"));
        EXPECT_EQ(popup->toGetDays()->getString(), "27" + text("ALMS", "DAY"));
        EXPECT_EQ(popup->toGetAmount()->getString(), "81000 " + text("ALMS", "COIN"));
        EXPECT_EQ(popup->getBtn()->isEnabled(), isGive == 1);
        EXPECT_EQ(popup->getBtn()->getLabel()->getString(), text("ALMS", isGive == 2 ? "HAS_GET" : "GET"));
        popup->hide();
        // Lets the hidden popup finish closing before the next round opens another.
        headless().advance(0.4);
    }
}

TEST_F(Alms, AClaimCountsTheDayShowsTheRewardAndRefreshesTheRecord) {
    holdCard(3, 27, 1);
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"money", 23000}, {"name", "Guest 1001"}}}}));
    auto popup = open<AlmsPopup>();
    // Counted after opening, so that a refresh caused by the opening itself is not taken for the
    // one that must follow the claim.
    const size_t refreshes = peer.receivedCommand("User-info").size();
    popup->onGetClick();
    EXPECT_TRUE(settle());
    // One day moves from the open side to the claimed side: 3 and 27 become 4 and 26, and the
    // amounts 12000 and 78000. The card is not asked for again at this point, as the request count
    // at the end shows.
    EXPECT_EQ(popup->gottenDays()->getString(), "4" + text("ALMS", "DAY"));
    EXPECT_EQ(popup->gottenAmount()->getString(), "12000 " + text("ALMS", "COIN"));
    EXPECT_EQ(popup->toGetDays()->getString(), "26" + text("ALMS", "DAY"));
    EXPECT_EQ(popup->toGetAmount()->getString(), "78000 " + text("ALMS", "COIN"));
    EXPECT_FALSE(popup->getBtn()->isEnabled());
    EXPECT_EQ(popup->getBtn()->getLabel()->getString(), text("ALMS", "HAS_GET"));
    auto reward = topPopup<GetRewardPopup>();
    ASSERT_TRUE(reward) << "the reward panel opened";
    EXPECT_EQ(peer.receivedCommand("User-info").size(), refreshes + 1) << "the record is refreshed";
    // The balance comes from the User-info reply set above, so it proves that the refreshed record
    // was stored and not merely requested.
    EXPECT_EQ(player().getMoney(), 23000);

    // The next card reply gives the server's counts again.
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_FOREGROUND, Json::object());
    EXPECT_TRUE(settle());
    EXPECT_EQ(popup->gottenDays()->getString(), "4" + text("ALMS", "DAY"));
    // One request from opening and one from returning to the foreground; the claim added none.
    EXPECT_EQ(peer.receivedCommand("Gift-monthCardInfo").size(), 2u);
}

TEST_F(Alms, ARefusedClaimChangesNothing) {
    holdCard(3, 27, 1);
    // Makes the peer answer the claim with a ret other than 0. The day must not be counted then,
    // and the button stays enabled so that the player can try again.
    money->rets["Gift-giveCard"] = 1;
    auto popup = open<AlmsPopup>();
    popup->onGetClick();
    EXPECT_TRUE(settle());
    EXPECT_TRUE(popup->getBtn()->isEnabled());
    EXPECT_EQ(popup->gottenDays()->getString(), "3" + text("ALMS", "DAY"));
    EXPECT_FALSE(topPopup<GetRewardPopup>());
}

TEST_F(Alms, AFormsConfirmForAnotherScreensItemMakesNoOrderHere) {
    // Puts item 302 first, so the confirm below names the very item this card would sell. A
    // matching id is therefore not enough: the card's own buy button was never pressed, and it
    // must leave the event alone.
    std::swap(money->cardModes[0], money->cardModes[1]);
    auto popup = open<AlmsPopup>();
    PushCenter::pushEvent(EVENT_NAMES.MALL_CREATE_ORDER,
                          Json{{"id", 302}, {"mode", 24}, {"coda", {{"name", "Budi"}, {"payMethod", "Alfamart"}}}});
    // The same wait follows a real confirm in the next test, where the order does go out, so an
    // order made here would be seen.
    headless().advance(0.3);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(params("Pay-createOrder").empty()) << "the shop's form confirmed the shop's own item";
}

TEST_F(Alms, ACodePaymentEntryGoesThroughItsFormAndMakesOneOrderWhileTheShopIsOpenToo) {
    // The first entry is a code payment (mode 24): the buy button opens the payer form, and its
    // confirm is ordered once, by the card, though the shop listens for confirms too.
    std::swap(money->cardModes[0], money->cardModes[1]);
    // Gives the form a single payment method. The test never picks one itself, so the later check
    // on the chosen method relies on the form selecting it once this list has arrived.
    peer.setReply("Pay-flinPayMethod",
                  HttpPeer::Reply::json({{"ret", 0}, {"info", Json::array({{{"id", 11}, {"name", "Alfamart"}}})}}));
    // The shop is opened first and kept alive, so two listeners hear the confirm. An order count
    // of exactly one shows that they do not both act on it.
    auto shop = std::make_shared<MallPopup>();
    shop->show();
    EXPECT_TRUE(settle());
    auto popup = open<AlmsPopup>();
    popup->onBuyClick();
    EXPECT_TRUE(params("Pay-createOrder").empty()) << "nothing is ordered before the payer's details";
    auto form = topPopup<CodePayPopup>();
    ASSERT_TRUE(form);
    headless().advance(0.5);
    EXPECT_TRUE(settle());
    ASSERT_TRUE(form->chosen());
    form->nameInput().setText(" Budi ");
    form->onConfirm();
    headless().advance(0.3);
    EXPECT_TRUE(settle());
    ASSERT_EQ(params("Pay-createOrder").size(), 1u);
    const Json order = params("Pay-createOrder").back();
    EXPECT_EQ(order.value("id", 0), 302);
    // Searches the whole order as text, so the check does not depend on which field carries the
    // payer's name.
    EXPECT_NE(order.dump().find("Budi"), std::string::npos) << order.dump();
}
