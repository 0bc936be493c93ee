// The shop against the local peer: its pay-mode tabs, the device cache of each mode's products,
// the product grid, each pay mode's road from a product's tap to its order (the billing and Apple
// doubles, the code and e-wallet forms and their details, a payment page), the first-purchase offer
// and the purchase records.
#include <gtest/gtest.h>

#include "app/manager/PopupManager.h"
#include "app/module/PayFixture.h"
#include "app/module/store/CodePayDetailPopup.h"
#include "app/module/store/CodePayPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/MallRecord.h"
#include "app/module/store/OvoPayPopup.h"
#include "app/module/store/OvoPayPopupDetail.h"
#include "app/module/store/PayFormKit.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/utils/PushCenter.h"
#include "engine/ui/EditBox.h"

using namespace paytest;

namespace {

// One entry of the pay-mode list as the peer sends it. `time` is the version of that mode's
// products: the shop compares it with the stored one to decide whether to ask again.
Json mode(int m, const char* time = "1") { return {{"mode", m}, {"time", time}}; }

// Runs the shop inside a started lobby against the peer. `pay` scripts the modes, products and
// replies before an opening, `peer` holds the requests received since the test began, and `lobby`
// and `store` record the calls that leave the app. Request counts therefore add up over several
// openings within one test.
class Shop : public PayFixture {
protected:
    Shop() { startLobby(); }

    // Gives nullptr for an empty stack and also when the top popup is of another type, so a false
    // result can serve as proof that a form is no longer on top.
    template <class T>
    std::shared_ptr<T> topPopup() {
        const auto& stack = qz().PopupManager->getPopups();
        return stack.empty() ? nullptr : std::dynamic_pointer_cast<T>(stack.back().popup);
    }
    // Opens the shop and lets its requests be answered.
    std::shared_ptr<MallPopup> open() {
        // The order matters: time for the popup to open, then settle() for the replies, then two
        // frames before the state is read. Tests that need to act before the replies build the
        // popup themselves.
        auto popup = std::make_shared<MallPopup>();
        popup->show();
        shell.headless().advance(0.5);
        EXPECT_TRUE(settle());
        shell.headless().runFrames(2);
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        return popup;
    }
    void close() {
        // Removes each open popup, forms and details included, and lets time pass so that the next
        // opening starts from an empty stack.
        qz().PopupManager->removeAllPopup();
        shell.headless().advance(0.5);
    }
    size_t productRequests(int m) {
        size_t n = 0;
        // The requests of all modes share one command, so the mode is read from each request's
        // params; a request without one counts as mode 0.
        for (const auto& r : peer.receivedCommand("Pay-getAllPayList"))
            n += json::decode(r.field("param")).value("mode", 0) == m;
        return n;
    }
    std::vector<std::string> shownIds(const MallPopup& popup) {
        std::vector<std::string> ids;
        for (const auto& p : popup.products()) ids.push_back(p.value("id", ""));
        return ids;
    }
    // The peer's own product list for the mode, in its order, as the value to compare shownIds
    // with.
    static std::vector<std::string> idsOf(int m) {
        std::vector<std::string> ids;
        for (const auto& p : PayCommands::productsOf(m)) ids.push_back(p["id"]);
        return ids;
    }
    bool tapped(const std::string& name) {
        // The result is taken before time advances, so it says whether the button could be tapped
        // and not what the tap led to.
        const bool ok = shell.headless().tap(name);
        shell.headless().advance(0.15);  // past the buttons' double-tap guard
        return ok;
    }
};

// ---- the cache ----

TEST_F(Shop, ASecondOpeningWithAnUnchangedVersionSendsNoRequest) {
    // Two modes, but an opening asks just for the tab it selects, here the first.
    pay.modes(Json::array({mode(8, "5"), mode(24, "5")}));
    auto first = open();
    EXPECT_EQ(shownIds(*first), idsOf(8));
    EXPECT_EQ(productRequests(8), 1u);
    // The device keys end in the mode times 100 plus 2: mode 8 gives 802.
    EXPECT_EQ(stored("KEY_MALL_VERSION_802"), "5");
    close();
    auto second = open();
    EXPECT_EQ(productRequests(8), 1u) << "shown from the device store";
    EXPECT_EQ(shownIds(*second), idsOf(8));
    close();
    // A changed version asks again; so does an entry without `time`, once, and then it is kept.
    pay.modes(Json::array({mode(8, "6")}));
    open();
    EXPECT_EQ(productRequests(8), 2u);
    close();
    // With no `time` there is nothing that matches the stored "6", so the first of these two
    // openings asks (2 becomes 3) and the second is served from the store.
    pay.modes(Json::array({{{"mode", 8}}}));
    open();
    close();
    open();
    EXPECT_EQ(productRequests(8), 3u);
}

TEST_F(Shop, ModesOneAndSeventeenAlwaysAsk) {
    // For these two modes the stored list does not spare the request even with an unchanged
    // version: two openings, two requests. The list is stored all the same, under 102 and 1702.
    for (int m : {1, 17}) {
        SCOPED_TRACE(m);
        pay.modes(Json::array({mode(m)}));
        open();
        close();
        open();
        close();
        EXPECT_EQ(productRequests(m), 2u);
        EXPECT_FALSE(stored("KEY_MALL_GOOD_" + std::to_string(m * 100 + 2)).empty()) << "still stored";
    }
}

TEST_F(Shop, ARefusedReplyIsNotStoredAndAskedAgainNextTime) {
    pay.modes(Json::array({mode(8)}));
    // The peer answers this mode's product request with ret 3. Were such a reply stored, the shop
    // would stay empty until the version changed; here the next opening asks again, and the player
    // sees no tip.
    pay.productsRet(8, 3);
    auto popup = open();
    EXPECT_TRUE(popup->products().empty());
    EXPECT_TRUE(stored("KEY_MALL_GOOD_802").empty());
    EXPECT_TRUE(tips().empty());
    close();
    pay.productsRet(8, std::nullopt);
    popup = open();
    EXPECT_EQ(productRequests(8), 2u);
    EXPECT_EQ(shownIds(*popup), idsOf(8));
}

TEST_F(Shop, ASlowReplyArrivingAfterAnotherTabWasChosenIsKeptButNotShown) {
    pay.modes(Json::array({mode(8), mode(24)}));
    pay.productsDelay(8, std::chrono::milliseconds(400));
    // Built by hand because open() would wait for the slow reply. The tab has to change while that
    // reply is still on its way.
    auto popup = std::make_shared<MallPopup>();
    popup->show();
    shell.headless().advance(0.5);
    // Waits just until the mode list has made the two tabs; going on to settle() here would let
    // mode 8's products arrive first.
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return popup->tabs().tabCount() == 2; }));
    popup->tabs().select(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownIds(*popup), idsOf(24));
    EXPECT_FALSE(stored("KEY_MALL_GOOD_802").empty()) << "the slow reply is kept";
    close();
    pay.productsDelay(8, std::chrono::milliseconds(0));
    popup = open();
    // Still one request in total: the reply that came too late to be shown was stored under its
    // own mode and now fills the grid.
    EXPECT_EQ(productRequests(8), 1u);
    EXPECT_EQ(shownIds(*popup), idsOf(8));
}

// ---- tabs and grid ----

TEST_F(Shop, TabsLeaveOutTheModesThirteenToSixteenUnlessAllFourComeAsOneGroupEntry) {
    auto modes = [](const std::vector<Json>& entries) {
        std::vector<int> out;
        for (const auto& e : entries) out.push_back(e["mode"]);
        return out;
    };
    // Without 16 the group is incomplete, so 13, 14 and 15 are dropped and 8 alone remains.
    EXPECT_EQ(modes(MallPayMethodView::tabEntries(Json::array({mode(13), mode(8), mode(14), mode(15)}))),
              std::vector<int>{8});
    // With all four present they become a single entry of mode 123, placed after the others
    // wherever the four stood in the list.
    EXPECT_EQ(modes(MallPayMethodView::tabEntries(Json::array({mode(13), mode(8), mode(14), mode(15), mode(16), mode(24)}))),
              (std::vector<int>{8, 24, 123}));
    EXPECT_TRUE(MallPayMethodView::tabEntries(Json::array({mode(13), mode(14)})).empty());

    // Only some of them: no tab, no request, no no-product text.
    pay.modes(Json::array({mode(13), mode(14), mode(15)}));
    auto popup = open();
    EXPECT_EQ(popup->tabs().tabCount(), 0u);
    EXPECT_FALSE(popup->noProduct()->isVisible());
    EXPECT_TRUE(peer.receivedCommand("Pay-getAllPayList").empty());
    close();
    // All four and mode 100: the group entry first selected and mode 100 show no grid and ask nothing.
    pay.modes(Json::array({mode(13), mode(14), mode(15), mode(16), mode(100), mode(8)}));
    popup = open();
    // Six entries make three tabs in the order 100, 8, 123. Button names count from 0, so tabBtn1
    // is mode 8 and tabBtn2 the group.
    ASSERT_EQ(popup->tabs().tabCount(), 3u);
    EXPECT_FALSE(popup->grid()->isVisible()) << "mode 100 first";
    EXPECT_TRUE(peer.receivedCommand("Pay-getAllPayList").empty());
    ASSERT_TRUE(tapped("tabBtn1"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(popup->grid()->isVisible());
    EXPECT_EQ(shownIds(*popup), idsOf(8));
    ASSERT_TRUE(tapped("tabBtn2"));
    EXPECT_FALSE(popup->grid()->isVisible()) << "the group entry";
    // The one request is that of mode 8; choosing the group entry added none.
    EXPECT_EQ(peer.receivedCommand("Pay-getAllPayList").size(), 1u);
    // An empty list: the no-product text.
    close();
    pay.modes(Json::array());
    popup = open();
    EXPECT_TRUE(popup->noProduct()->isVisible());
}

TEST_F(Shop, TheGridHidesWhatTheEntryHidesAndDrawsEveryProduct) {
    Json products = Json::array();
    // The amounts are out of order and 300 comes twice, so that the picture has to follow the rank
    // of the amount and not the place in the grid.
    const double monies[] = {100, 300, 300, 200, 500, 600, 700, 800};
    for (int i = 0; i < 8; ++i)
        products.push_back({{"id", "p" + std::to_string(i)}, {"mode", 8}, {"type", 2}, {"money", monies[i]},
                            {"price", i == 1 ? 0 : 1000}, {"currency", "IDR"}});
    // Product 1 has a price of 0 and product 7 none at all, the two cases in which a rate would
    // mean dividing by nothing.
    products[7].erase("price");
    pay.products(8, products);
    pay.modes(Json::array({{{"mode", 8}, {"time", "1"}, {"hidden", {"p5"}}}}));
    auto popup = open();
    EXPECT_EQ(shownIds(*popup), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4", "p6", "p7"}));
    // Equal amounts share the picture of the higher place; from the seventh on, picture 6.
    EXPECT_EQ(MallPopup::heapNumbers(popup->products()), (std::vector<int>{1, 4, 4, 2, 5, 6, 6}));
    // Seven products fill two rows of three and one of a single cell; the last button is goodBtn6.
    EXPECT_EQ(popup->grid()->getItems().size(), 3u) << "three to a row";
    EXPECT_TRUE(shell.headless().find("goodBtn6"));
    // Priced 0 or with no price: drawn, with empty rate lines.
    EXPECT_EQ(MallPopup::cellTexts(products[1]).rate, "");
    EXPECT_EQ(MallPopup::cellTexts(products[7]).rate, "");
    EXPECT_EQ(MallPopup::cellTexts(products[7]).price, "IDR");
}

TEST_F(Shop, ACellShowsTheAmountWithItsBonusTheRateAndThePrice) {
    // Second case: 100,000 with a 0.2 bonus is 120,000; divided by 1.99 that is 60301.5 to the
    // dollar, and 50251.3 without the bonus as the old rate. The first has no bonus, so badge and
    // old values stay empty, and 100,000 / 15,000 rounds to 6.7. A price of 0 empties both rates
    // but keeps the amounts. USD is written as a sign in front, IDR after the number.
    struct Case {
        Json product;
        MallPopup::CellTexts texts;
    } cases[] = {
        {{{"money", 100000}, {"price", 15000}, {"currency", "IDR"}},
         {"100,000", "IDR1=6.7 " + text("MALL", "GOLD_COIN"), "", "", "", "15,000IDR"}},
        {{{"money", 100000}, {"discount", 0.2}, {"price", 1.99}, {"currency", "USD"}},
         {"120,000", "$1=60301.5 " + text("MALL", "GOLD_COIN"), "+20%", "100000", "$1=50251.3 " + text("MALL", "GOLD_COIN"),
          "$1.99"}},
        {{{"money", 1000}, {"discount", 0.05}, {"price", 0}, {"currency", "IDR"}}, {"1,050", "", "+5%", "1000", "", "0IDR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product.dump());
        const auto t = MallPopup::cellTexts(c.product);
        EXPECT_EQ(t.amount, c.texts.amount);
        EXPECT_EQ(t.rate, c.texts.rate);
        EXPECT_EQ(t.badge, c.texts.badge);
        EXPECT_EQ(t.oldAmount, c.texts.oldAmount);
        EXPECT_EQ(t.oldRate, c.texts.oldRate);
        EXPECT_EQ(t.price, c.texts.price);
    }
}

TEST_F(Shop, TheBalanceBoxFollowsTheRecordAndTheArgumentChangesNothing) {
    // The argument is kept and can be read back, but the popup still opens on the chips tab.
    auto popup = std::make_shared<MallPopup>(3);
    EXPECT_EQ(popup->arg(), 3);
    popup->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->currentTab(), MallPopup::TAB_CHIPS);
    EXPECT_TRUE(popup->balance()->getParent()->isVisible());
    EXPECT_FALSE(peer.receivedCommand("User-info").empty()) << "a fresh record";
    // Changes the record without a request; the event then makes the open shop read the balance
    // from it.
    qz().PlayerManager->setMoney(1234567);
    PushCenter::pushEvent(qz().eventNames.MALL_UPDATE);
    EXPECT_EQ(popup->balance()->getString(), "1,234,567");
    ASSERT_TRUE(tapped("recordBtn"));
    auto records = topPopup<MallRecord>();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->type(), 2);
}

// ---- each pay mode's road to its order ----

TEST_F(Shop, StoreBillingAndApplesStoreProductsAreOrderedAtOnce) {
    pay.modes(Json::array({mode(1), mode(17)}));
    open();
    ASSERT_TRUE(tapped("goodBtn0"));
    ASSERT_TRUE(settle());
    // The purchase reaches the billing double straight from the tap, with no form between; its
    // second text is the product's id.
    auto bought = store->callsOf("makePurchase");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].texts[1], "chips_1_1");
    close();

    // Set before the shop opens, because the request to look for unfinished purchases is made on
    // opening. The counter is read just before, so calls made earlier do not matter.
    settings::PLATFORM = "ios";
    const int asked = lobby->verifyPays;
    open();
    EXPECT_EQ(lobby->verifyPays, asked + 1) << "the shop asks for unfinished purchases";
    ASSERT_TRUE(tapped("tabBtn1"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tapped("goodBtn2"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->iosPays, std::vector<std::string>{"chips_17_3"});
    // The double plays the store reporting the payment. After that the purchase has to be credited
    // by the peer and finished with the store, each exactly once.
    lobby->reportPaid("chips_17_3");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->finishPays, 1);
    EXPECT_EQ(pay.credited().size(), 1u);
}

TEST_F(Shop, APaymentPageModeOpensTheOrdersPage) {
    pay.modes(Json::array({mode(8)}));
    open();
    ASSERT_TRUE(tapped("goodBtn1"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(lobby->openedUrls.size(), 1u);
    EXPECT_EQ(lobby->openedUrls[0][1], "2");
    // rfind with position 0 matches at the very start or not at all, so this tests the prefix and
    // leaves the order's own part of the address open.
    EXPECT_EQ(lobby->openedUrls[0][0].rfind("https://pay.example.test/order/", 0), 0u);
}

TEST_F(Shop, ACodePaymentGoesThroughItsFormToItsDetailsWhoseNumberIsCopied) {
    for (int m : {24, 30}) {
        SCOPED_TRACE(m);
        // Mode 1 comes first so that the code mode is the second tab and has to be chosen by a
        // tap, as a player would.
        pay.modes(Json::array({mode(1), mode(m)}));
        open();
        ASSERT_TRUE(tapped("tabBtn1"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(tapped("goodBtn0"));
        auto form = topPopup<CodePayPopup>();
        ASSERT_TRUE(form);
        shell.headless().advance(0.5);
        ASSERT_TRUE(settle());
        // The chosen method comes with the reply to the form's own request, so it is checked after
        // settle() and before the confirm that needs it.
        ASSERT_TRUE(form->chosen());
        form->nameInput().setText("  Budi ");
        ASSERT_TRUE(tapped("confirmBtn"));
        EXPECT_FALSE(topPopup<CodePayPopup>()) << "closed";
        // tapped() has advanced 0.15 s, less than the 0.2 s the order waits after the form closes.
        // The peer keeps the requests of both rounds, so none is expected for mode 24 and, for
        // mode 30, the one left from the round before.
        EXPECT_TRUE(peer.receivedCommand("Pay-createOrder").size() == (m == 24 ? 0u : 1u)) << "0.2 s later";
        shell.headless().advance(0.3);
        ASSERT_TRUE(settle());
        auto sent = peer.receivedCommand("Pay-createOrder");
        ASSERT_FALSE(sent.empty());
        const Json param = json::decode(sent.back().field("param"));
        EXPECT_EQ(param["name"], "Budi");
        EXPECT_EQ(param["payMethod"], 11);
        // The order carries the trimmed name, while the device store keeps the text exactly as
        // typed for the next form.
        EXPECT_EQ(stored("CODEPAY_NAME"), "  Budi ");
        auto details = topPopup<CodePayDetailPopup>();
        ASSERT_TRUE(details);
        shell.headless().advance(0.5);
        EXPECT_EQ(shell.headless().labelText("payMethod"), "11");
        const std::string number = shell.headless().labelText("vaNumber");
        EXPECT_FALSE(number.empty());
        ASSERT_TRUE(tapped("copyLink"));
        EXPECT_EQ(shell.bridge().clipboard.back(), number);
        EXPECT_TRUE(tipShown("COMMON", "COPY_SUCCESS"));
        close();
    }
}

TEST_F(Shop, AnEWalletPaymentGoesThroughItsFormToItsDetails) {
    pay.modes(Json::array({mode(31)}));
    open();
    ASSERT_TRUE(tapped("goodBtn0"));
    auto form = topPopup<OvoPayPopup>();
    ASSERT_TRUE(form);
    shell.headless().advance(0.5);
    form->nameInput().setText(" Ani ");
    // The phone box is still empty: the form shows its tip and stays open, yet the name is already
    // stored.
    ASSERT_TRUE(tapped("confirmBtn"));
    EXPECT_TRUE(tipShown("POINTSMALL", "PHONE_NUM_NIL_TIPS"));
    EXPECT_EQ(stored("OVO_NAME"), " Ani ");
    form->phoneInput().setText(" 0812 ");
    ASSERT_TRUE(tapped("confirmBtn"));
    shell.headless().advance(0.3);
    ASSERT_TRUE(settle());
    // The first order the peer received already has the phone number, so the refused tap before it
    // sent nothing.
    const Json param = json::decode(peer.receivedCommand("Pay-createOrder").at(0).field("param"));
    EXPECT_EQ(param["name"], "Ani");
    EXPECT_EQ(param["mobile"], "0812");
    ASSERT_TRUE(topPopup<OvoPayPopupDetail>());
    shell.headless().advance(0.5);
    EXPECT_EQ(shell.headless().labelText("phone"), "0812");
    EXPECT_EQ(shell.headless().labelText("orderId"), "T20261229001");
}

TEST_F(Shop, AnOrderOfAFormIsDroppedWhenTheShopClosesFirst) {
    pay.modes(Json::array({mode(31)}));
    open();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tapped("goodBtn0"));
    ASSERT_TRUE(topPopup<OvoPayPopup>());
    Json item = PayCommands::productsOf(31)[0];
    // Adds the `ovo` data to the product and pushes the order event directly, without filling in
    // the form.
    item["ovo"] = {{"name", "Ani"}, {"mobile", "0812"}};
    PushCenter::pushEvent(qz().eventNames.MALL_CREATE_ORDER, item);
    // Has to follow the event at once: the order waits a moment before it is sent, and closing the
    // shop in that time must cancel it. The time advanced afterwards would be enough for it to go
    // out.
    close();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(peer.receivedCommand("Pay-createOrder").empty());
}

// ---- the forms ----

TEST_F(Shop, TheCodeFormsMethodsCutToAlfamartForModeTwentyFourAndAStoredChoiceComesBack) {
    const Json list = Json::array({{{"id", 9}, {"name", "BCA"}}, {{"id", "11"}, {"name", "Alfamart"}}, {{"id", 12}, {"name", "BRI"}}});
    // Mode 24 keeps the one matching entry; when the list lacks it, as two lines below, the list
    // is left whole so that the form still has a method to offer.
    EXPECT_EQ(CodePayPopup::methodsFor(24, list), Json::array({list[1]}));
    EXPECT_EQ(CodePayPopup::methodsFor(30, list), list);
    EXPECT_EQ(CodePayPopup::methodsFor(24, Json::array({list[0]})), Json::array({list[0]}));
    EXPECT_EQ(CodePayPopup::chosenIndex(list, ""), 0u);
    EXPECT_EQ(CodePayPopup::chosenIndex(list, "BRI"), 2u);
    // A stored name that is no longer in the list falls back to the first method. An empty list
    // has no index at all, so callers have to check the result before using it.
    EXPECT_EQ(CodePayPopup::chosenIndex(list, "Gone"), 0u);
    EXPECT_FALSE(CodePayPopup::chosenIndex(Json::array(), "BRI"));

    // The forms need just a product, so they are opened here without the shop.
    auto form = std::make_shared<CodePayPopup>(PayCommands::productsOf(30)[0]);
    form->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(form->methodText()->getString(), "Alfamart") << "the first of the peer's list";
    ASSERT_TRUE(tapped("methodField"));
    EXPECT_TRUE(form->dropDownOpen());
    ASSERT_TRUE(tapped("methodRow1"));
    EXPECT_FALSE(form->dropDownOpen());
    EXPECT_EQ(form->methodText()->getString(), "Bank transfer");
    // A blank name: the tip, nothing sent, but what was typed and chosen is stored.
    form->nameInput().setText("   ");
    ASSERT_TRUE(tapped("confirmBtn"));
    EXPECT_TRUE(tipShown("POINTSMALL", "NAME_TIP"));
    EXPECT_EQ(stored("CODEPAY_BANKNAME"), "Bank transfer");
    EXPECT_TRUE(topPopup<CodePayPopup>());
    close();
    // A new form has nothing but the device store to take the choice and the name from, which
    // proves that the refused confirm saved both.
    auto again = std::make_shared<CodePayPopup>(PayCommands::productsOf(30)[0]);
    again->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(again->methodText()->getString(), "Bank transfer");
    EXPECT_EQ(again->nameInput().getText(), "   ");
    // Mode 24's field never opens.
    close();
    auto alfamart = std::make_shared<CodePayPopup>(PayCommands::productsOf(24)[0]);
    alfamart->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(alfamart->methods().size(), 1u);
    // With a single method there is nothing to choose, so the call leaves the list closed.
    alfamart->toggleDropDown();
    EXPECT_FALSE(alfamart->dropDownOpen());
}

TEST_F(Shop, TheAmountTextRoundsUpToWholeThousands) {
    // 2000 is exactly 2K, and 2001 already 3K; 1 becomes 1K, while 0 stays 0K.
    for (auto [price, shown] : {std::pair{2000.0, "Rp 2K"}, std::pair{2001.0, "Rp 3K"}, std::pair{1.0, "Rp 1K"},
                                std::pair{0.0, "Rp 0K"}, std::pair{1000.0, "Rp 1K"}}) {
        EXPECT_EQ(PayFormKit::amountText({{"price", price}, {"currency", "Rp"}}), shown) << price;
    }
    // Without a currency the separating space remains in front of the amount.
    EXPECT_EQ(PayFormKit::amountText({{"price", 5000}}), " 5K");
}

// ---- the first-purchase offer ----

TEST_F(Shop, TheOfferIsOrderedOnlyOnceItHasComeAndClosesOnTheHideEventCallingBackOnce) {
    pay.firstPay({{"id", "first_1"}, {"mode", 8}, {"type", 2}, {"origin", 1}, {"money", 500000}, {"delLine", 250000},
                  {"price", 15000}, {"currency", "IDR"}},
                 std::chrono::milliseconds(300));
    int closed = 0;
    auto offer = std::make_shared<FirstPay>([&] { ++closed; });
    offer->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(qz().PopupManager->getPopups().size() == 1u);
    ASSERT_TRUE(tapped("payBtn"));
    EXPECT_FALSE(offer->offer());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(peer.receivedCommand("Pay-createOrder").empty()) << "a tap before the reply does nothing";
    EXPECT_EQ(qz().Const->FISTPAY_GOOD_ID, "first_1");
    EXPECT_EQ(offer->price()->getString(), "15,000IDR");
    EXPECT_EQ(offer->amount()->getString(), "500,000 " + text("MALL", "MALL_GAMECOIN_COINLABEL"));
    EXPECT_EQ(offer->delLine()->getString(), "250,000 " + text("MALL", "MALL_GAMECOIN_COINLABEL"));
    // The same button as before; now that the offer is there, the tap creates the order, with the
    // offer's id and `origin` passed on.
    ASSERT_TRUE(tapped("payBtn"));
    ASSERT_TRUE(settle());
    const Json param = json::decode(peer.receivedCommand("Pay-createOrder").at(0).field("param"));
    EXPECT_EQ(param["id"], "first_1");
    EXPECT_EQ(param["origin"], 1);
    EXPECT_EQ(lobby->openedUrls.size(), 1u);
    // The event closes the popup without a tap, and the callback given to the constructor has to
    // run once, not once for the event and again for the closing.
    PushCenter::pushEvent(qz().eventNames.HIDE_FIRSTPAY_POPUP_AND_BUTTON);
    shell.headless().advance(0.5);
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    EXPECT_EQ(closed, 1);
    // The price may come as a string and is shown as it is; without a price the text is empty,
    // with no lone currency sign.
    EXPECT_EQ(FirstPay::priceText({{"price", "0.99"}, {"currency", "USD"}}), "$0.99");
    EXPECT_EQ(FirstPay::priceText({{"currency", "USD"}}), "");
}

// ---- the purchase records ----

TEST_F(Shop, RecordsAreAppendedInTheReplysOrder) {
    // The second record has no price and must still get its row.
    pay.payLog(2, Json::array({{{"name", "100K chips"}, {"price", "15000"}, {"date", "2026-12-01"}},
                               {{"name", "500K chips"}, {"date", "2026-12-02"}}}));
    auto records = std::make_shared<MallRecord>(2);
    records->show();
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    shell.headless().runFrames(1);
    ASSERT_EQ(records->list()->getItems().size(), 2u);
    EXPECT_EQ(json::decode(peer.receivedCommand("User-payLog").at(0).field("param")), Json({{"type", 2}}));
    // Feeds a reply straight to the open list: the new record goes after the two already there and
    // does not replace them. `info` is an array holding one object.
    MallRecord::updateData({{"ret", 0}, {"info", {{{"name", "1M chips"}, {"price", 99}, {"date", "2026-12-03"}}}}});
    ASSERT_EQ(records->list()->getItems().size(), 3u);
    std::vector<std::string> names;
    for (const auto& item : records->list()->getItems()) {
        // Each list item wraps its row as the first child, and the labels in the row are found by
        // their node name, so renaming the `name` label would leave this list empty.
        auto row = item->getChildren().at(0);
        for (const auto& child : row->getChildren())
            if (child->getName() == "name") names.push_back(std::dynamic_pointer_cast<engine::Label>(child)->getString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"100K chips", "500K chips", "1M chips"}));
    // A reply whose ret is not 0 adds nothing, even though it carries a record.
    MallRecord::updateData({{"ret", 1}, {"info", {{{"name", "x"}}}}});
    EXPECT_EQ(records->list()->getItems().size(), 3u);
}

}  // namespace

namespace {

// As the player does it: a tap in the name box, typing, a tap beside the box, then "Tetap".
TEST_F(Shop, ANameTypedIntoTheCodeFormIsSentTrimmed) {
    pay.modes(Json::array({mode(24)}));
    open();
    ASSERT_TRUE(tapped("goodBtn0"));
    shell.headless().advance(0.5);
    ASSERT_TRUE(settle());
    // The tap gives the name box the input; the typed text is then sent to whichever box is being
    // edited, and the ASSERT on it fails if none took it. This covers the path that setText on the
    // box leaves out.
    ASSERT_TRUE(tapped("nameInput"));
    ASSERT_TRUE(engine::EditBox::dispatchTextInput("  Budi  "));
    // A point outside the box, which ends the editing before the confirm. The short wait after it
    // keeps the next tap clear of the double-tap guard.
    shell.headless().tapAt({800, 470});
    shell.headless().advance(0.15);
    ASSERT_TRUE(tapped("confirmBtn"));
    shell.headless().advance(0.3);
    ASSERT_TRUE(settle());
    auto sent = peer.receivedCommand("Pay-createOrder");
    // Exactly one order: neither the tap beside the box nor the end of the editing may send one of
    // its own.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::decode(sent[0].field("param"))["name"], "Budi");
}

}  // namespace
