// The gold side's money popups against the peer: the bankruptcy offers and their relief claim
// (which nothing opens), the coin records with their type drop-down, and the gold profile with its
// withdrawable part and help bubbles.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/module/MoneyFixture.h"
#include "app/module/gold/CoinRecordListPopup.h"
#include "app/module/gold/CoinRecordPopup.h"
#include "app/module/gold/GoldBankruptPopup.h"
#include "app/module/gold/UserInfoPopup.h"
#include "app/module/gold/UserInfoTipPopup.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "engine/ui/Button.h"

using namespace rdv;
using moneytest::MoneyFixture;
using testpeer::HttpPeer;

namespace {

// The first node of that name under `root`, depth first.
engine::Node* findNamed(engine::Node& root, const std::string& name) {
    // The root itself counts, so a row can be searched as its own root. That matters where rows
    // repeat a name: the first match under the whole list would belong to the first row that has
    // it.
    if (root.getName() == name) return &root;
    for (const auto& child : root.getChildren())
        if (auto* found = findNamed(*child, name)) return found;
    return nullptr;
}

// A missing node and a node that is not a label both give "(none)", so a failed comparison prints
// a readable value instead of dereferencing null.
std::string labelText(engine::Node& root, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(findNamed(root, name));
    return label ? label->getString() : "(none)";
}

// Calls the button's callback directly, without a touch passing through the scene. The ASSERT
// returns from this helper only: when the button is missing, the test is marked failed but carries
// on after the call.
void tap(engine::Node& root, const std::string& name) {
    auto* button = dynamic_cast<UIButton*>(findNamed(root, name));
    ASSERT_NE(button, nullptr) << name;
    button->options().callback(*button);
}

class GoldMoney : public MoneyFixture {
protected:
    // Runs after the base fixture has entered the lobby, so the lobby starts without this id and
    // only the requests made by the tests carry it, as "gameid".
    GoldMoney() { app().gameId = 12000; }
    ~GoldMoney() override { app().gameId = 0; }
};

}  // namespace

// Gold counts are in hundredths while prices are whole: count 1000000 is 10000.00 gold, and price
// 12000 is simply 12000. The order item renames "count" to "money", still in hundredths, and
// writes the amount out in full in "name".
TEST_F(GoldMoney, AnOffersOrderItemAndLine) {
    const Json offer = {{"mode", 1}, {"id", 401}, {"type", 5}, {"origin", 6}, {"price", 12000}, {"count", 1000000}};
    EXPECT_EQ(GoldBankruptPopup::orderItemOf(offer), (Json{{"mode", 1}, {"id", 401}, {"type", 5}, {"origin", 6},
                                                          {"price", 12000}, {"money", 1000000}, {"name", "10000.00 coin"}}));
    // The line shortens large values: price 12000 becomes 12k, and 1000000 / 100 = 10000 gold
    // becomes 10.00k.
    EXPECT_EQ(GoldBankruptPopup::offerLine(offer), "Only 12k to get 10.00k gold!");
    // Price and gold are not shortened from the same size on: 1000.00 gold stays in full here,
    // while the price 1200 below already reads 1.2k.
    EXPECT_EQ(GoldBankruptPopup::offerLine({{"price", 999}, {"count", 100000}}), "Only 999 to get 1000.00 gold!");
    EXPECT_EQ(GoldBankruptPopup::offerLine({{"price", 1200}, {"count", 50}}), "Only 1.2k to get 0.50 gold!");
    // An empty offer: no mode, no product, price 0 and no gold.
    EXPECT_EQ(GoldBankruptPopup::orderItemOf(Json::object()), (Json{{"money", 0}, {"name", "0.00 coin"}}));
    EXPECT_EQ(GoldBankruptPopup::offerLine(Json::object()), "Only 0 to get 0.00 gold!");
}

// The popup has three rows whatever the number of offers: two for offers and one for the shop. A
// missing offer is drawn as an empty one, so its row reads "Only 0 to get 0.00 gold!".
TEST_F(GoldMoney, TheBankruptRowsForTwoOffersOneAndNone) {
    struct Case {
        const char* name;
        Json offers;
        std::string line1, line2;
    };
    const Case cases[] = {
        {"two", testpeer::MoneyCommands::defaultBankruptPay(), "Only 12k to get 10.00k gold!",
         "Only 999 to get 500.00 gold!"},
        {"one", Json::array({testpeer::MoneyCommands::defaultBankruptPay()[0]}), "Only 12k to get 10.00k gold!",
         "Only 0 to get 0.00 gold!"},
        {"none", Json::array(), "Only 0 to get 0.00 gold!", "Only 0 to get 0.00 gold!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the popup asks for its offers as it is shown.
        money->bankruptPay = c.offers;
        auto popup = open<GoldBankruptPopup>();
        // Each pass sends a request of its own and the peer keeps them all, so back() picks the
        // one from this pass.
        EXPECT_EQ(params("Config-goldBankrupt").back(), (Json{{"gameid", 12000}, {"pid", 3}, {"gid", 2004}}));
        ASSERT_TRUE(popup->list());
        ASSERT_EQ(popup->list()->getItems().size(), 3u);
        EXPECT_EQ(labelText(*popup->list()->getItems()[0], "offerLine"), c.line1);
        EXPECT_EQ(labelText(*popup->list()->getItems()[1], "offerLine"), c.line2);
        EXPECT_EQ(labelText(*popup->list()->getItems()[2], "shopLine"), text("BANKRUPT", "BUYTIPS5"));
        popup->hide();
        // Gives the closing popup time to go before the next case opens another.
        headless().advance(0.4);
    }
}

TEST_F(GoldMoney, APackageIsOrderedAndTheThirdRowOpensTheShopOverThePopup) {
    auto popup = open<GoldBankruptPopup>();
    tap(*popup->list(), "payBtn1");
    EXPECT_TRUE(settle());
    ASSERT_EQ(params("Pay-createOrder").size(), 1u);
    // 401 is the id of the first default offer, which shows that payBtn1 belongs to the first row.
    EXPECT_EQ(params("Pay-createOrder").back().value("id", 0), 401);
    tap(*popup->list(), "marketBtn");
    headless().advance(0.35);
    EXPECT_TRUE(topPopup<MallPopup>());
    EXPECT_TRUE(popup->getParent()) << "the offers stay open under the shop";
}

// The case run here is a refusal, ret 3. The popup still opens but builds no list at all, unlike
// an accepted empty offer list, which gives three rows.
TEST_F(GoldMoney, AnUnreadableOrRefusedOfferListShowsNoRows) {
    money->rets["Config-goldBankrupt"] = 3;
    auto popup = open<GoldBankruptPopup>();
    EXPECT_FALSE(popup->list());
}

TEST_F(GoldMoney, TheReliefClaimSetsTheChipsAndShowsTheReward) {
    auto popup = open<GoldBankruptPopup>();
    popup->receiveBankruptReward();
    EXPECT_TRUE(settle());
    EXPECT_EQ(params("Task-bankrupt").back(), (Json{{"gameid", 12000}}));
    // 20000 is the balance MoneyFixture gives the peer before the lobby is entered; the accepted
    // claim raises the player's chips by RELIEF_ADD.
    EXPECT_EQ(player().getMoney(), 20000 + testpeer::MoneyCommands::RELIEF_ADD);
    EXPECT_TRUE(topPopup<GetRewardPopup>());
    struct Case {
        int ret;
        std::string tip;
    };
    // Codes 1 and 2 have texts of their own under BANKRUPT; 9 stands for a code without one and
    // gets the general failure text from ACTIVITY.
    for (const Case& c : {Case{1, text("BANKRUPT", "REWARD_ERROR1")}, Case{2, text("BANKRUPT", "REWARD_ERROR2")},
                          Case{9, text("ACTIVITY", "REWARD_FAIL")}}) {
        money->rets["Task-bankrupt"] = c.ret;
        // Without this the tips of earlier claims could still be listed, and the comparison below
        // expects exactly one.
        clearTips();
        popup->receiveBankruptReward();
        EXPECT_TRUE(settle());
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
    }
}

// Two requests work in sequence here: the type list comes first, and the id of its first type is
// then sent as "actid" to fetch the records.
TEST_F(GoldMoney, TheCoinRecordsLoadTheFirstTypeAndAnotherAfterTheSearch) {
    auto popup = open<CoinRecordPopup>();
    EXPECT_TRUE(settle());
    EXPECT_EQ(popup->selectorLabel()->getString(), "Game");
    ASSERT_EQ(popup->list()->getItems().size(), 4u);
    EXPECT_EQ(params("Gold-recordList").back(), (Json{{"actid", 1}}));
    struct Row {
        std::string text;
        bool gain;
    };
    // Zero is written with a plus sign but is not a gain, so "+0.00" keeps the other colour; only
    // amounts above zero get GAIN_COLOR.
    const Row rows[] = {{"-1.50", false}, {"+0.00", false}, {"+2.50", true}, {"+1,234,567.89", true}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* label = dynamic_cast<engine::Label*>(findNamed(*popup->list()->getItems()[i], "cgold"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), rows[i].text);
        EXPECT_EQ(label->getColor(), rows[i].gain ? CoinRecordPopup::GAIN_COLOR : CoinRecordPopup::OTHER_COLOR);
    }
    // A null amount is treated as zero, in text and in colour.
    EXPECT_EQ(CoinRecordPopup::amountOf(nullptr), (CoinRecordPopup::Amount{"+0.00", false}));

    // The drop-down: a type chosen changes the selector only; the search loads it.
    popup->onDropDown();
    headless().advance(0.35);
    auto list = topPopup<gold::CoinRecordListPopup>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->list()->getItems().size(), 3u);
    tap(*list, "typeBtn2");
    headless().advance(0.4);
    EXPECT_FALSE(list->getParent());
    EXPECT_EQ(popup->selectorLabel()->getString(), "Transfer");
    // Still the single request from opening: choosing "Transfer" has sent nothing yet.
    EXPECT_EQ(peer.receivedCommand("Gold-recordList").size(), 1u);
    popup->onSearch();
    EXPECT_TRUE(settle());
    EXPECT_EQ(params("Gold-recordList").back(), (Json{{"actid", 2}}));
    // The second type's last amount is twice the first type's, 2 x 1,234,567.89 = 2,469,135.78, so
    // rows left over from the first load would be noticed.
    EXPECT_EQ(labelText(*popup->list()->getItems()[3], "cgold"), "+2,469,135.78");
}

// An accepted but empty type list still lets the drop-down open, with no rows. There is no type id
// to search with, so neither opening nor the search button sends a record request.
TEST_F(GoldMoney, AnEmptyTypeListSendsNoSearchAndClosingClosesTheDropDown) {
    money->recordTypes = Json::array();
    auto popup = open<CoinRecordPopup>();
    EXPECT_EQ(popup->selectorLabel()->getString(), "");
    popup->onSearch();
    EXPECT_TRUE(settle());
    EXPECT_TRUE(peer.receivedCommand("Gold-recordList").empty());
    popup->onDropDown();
    headless().advance(0.35);
    // The shared pointer keeps the drop-down alive after its removal, so its parent can still be
    // checked at the end.
    auto list = topPopup<gold::CoinRecordListPopup>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->list()->getItems().empty());
    popup->hide();
    headless().advance(0.4);
    EXPECT_FALSE(list->getParent()) << "the records took their drop-down with them";
}

TEST_F(GoldMoney, ARefusedTypeListTellsAndALateRecordReplyChangesNothing) {
    money->rets["Gold-actidList"] = 4;
    auto refused = open<CoinRecordPopup>();
    EXPECT_EQ(tips(), std::vector<std::string>{text("COMMON", "REQUEST_DATA_FAIL")});
    refused->onDropDown();
    headless().advance(0.35);
    EXPECT_FALSE(topPopup<gold::CoinRecordListPopup>()) << "no types, no drop-down";
    refused->hide();
    headless().advance(0.4);

    // Type lists are accepted again from here, so the second popup gets as far as asking for
    // records.
    money->rets.clear();
    peer.setReply("Gold-recordList", [] {
        HttpPeer::Reply r = HttpPeer::Reply::json({{"ret", 0}, {"info", testpeer::MoneyCommands::recordsOf(1)}});
        r.delay = std::chrono::milliseconds(1000);
        return r;
    }());
    // Shown by hand because open() settles, which would wait for the delayed reply; the popup has
    // to be hidden while the request is still under way.
    auto popup = std::make_shared<CoinRecordPopup>();
    popup->show();
    headless().advance(0.35);
    // Makes sure the request has reached the peer before the popup is hidden. The refused popup
    // sent none, so the count is exactly one.
    EXPECT_TRUE(waitUntil([&] { return peer.receivedCommand("Gold-recordList").size() == 1; }));
    EXPECT_TRUE(popup->list()->getItems().empty()) << "not yet answered";
    popup->hide();
    headless().advance(0.4);
    EXPECT_FALSE(popup->getParent());
    EXPECT_TRUE(settle());
    // Past the reply's arrival.
    for (int i = 0; i < 10; ++i) headless().advance(0.15);
    // The test still holds the popup, so its list exists and could have been filled; it stays
    // empty because the late reply is dropped.
    EXPECT_TRUE(popup->list()->getItems().empty());
}

// Amounts are in hundredths and the deposited part is total minus withdrawable. With no
// withdrawable value everything is deposited; with equal values the rest is 0.00; when 200000
// exceeds the total of 123456, the deposited text is empty rather than negative.
TEST_F(GoldMoney, TheGoldProfileSplitsTheGoldByTheWithdrawablePart) {
    EXPECT_EQ(gold::UserInfoPopup::partsOf(nullptr, 123456), (gold::UserInfoPopup::Parts{"0.00", "1,234.56"}));
    EXPECT_EQ(gold::UserInfoPopup::partsOf(200000, 123456), (gold::UserInfoPopup::Parts{"2,000.00", ""}));
    EXPECT_EQ(gold::UserInfoPopup::partsOf(123456, 123456), (gold::UserInfoPopup::Parts{"1,234.56", "0.00"}));

    player().setGold(123456);
    struct Case {
        std::optional<long long> isGiveGold;
        std::string withdrawable, deposited;
    };
    for (const Case& c : {Case{std::nullopt, "0.00", "1,234.56"}, Case{200000, "2,000.00", ""},
                          Case{123456, "1,234.56", "0.00"}}) {
        SCOPED_TRACE(c.withdrawable);
        Json info = {{"name", "Guest 1001"}, {"gold", 123456}};
        // nullopt leaves the field out of the reply altogether, which is the case partsOf sees as
        // null.
        if (c.isGiveGold) info["isGiveGold"] = *c.isGiveGold;
        peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", info}}));
        auto popup = open<gold::UserInfoPopup>();
        EXPECT_EQ(popup->totalLabel()->getString(), "1,234.56");
        EXPECT_EQ(popup->withdrawableLabel()->getString(), c.withdrawable);
        EXPECT_EQ(popup->depositedLabel()->getString(), c.deposited);
        popup->hide();
        headless().advance(0.4);
    }
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 1}}));
    clearTips();
    auto refused = open<gold::UserInfoPopup>();
    // A refused profile leaves the label empty rather than showing "0.00", which would read as a
    // real amount.
    EXPECT_EQ(refused->withdrawableLabel()->getString(), "");
    EXPECT_EQ(tips(), std::vector<std::string>{text("COMMON", "REQUEST_DATA_FAIL")});
}

TEST_F(GoldMoney, ABubbleClosesWithTheProfileAndTheRecordsLinkOpensTheRecords) {
    auto popup = open<gold::UserInfoPopup>();
    tap(*popup, "depositedHelpBtn");
    headless().advance(0.35);
    auto bubble = topPopup<UserInfoTipPopup>();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(labelText(*bubble, "tipText"), text("COMMON", "DEPOSITED_TIP"));
    // Removed as a change of scene removes it.
    qz().PopupManager->removePopup(popup);
    headless().advance(0.4);
    // Only the profile was removed, so the bubble must have been taken down along with it.
    EXPECT_FALSE(bubble->getParent());

    auto again = open<gold::UserInfoPopup>();
    tap(*again, "recordsBtn");
    headless().advance(0.35);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(topPopup<CoinRecordPopup>());
}
