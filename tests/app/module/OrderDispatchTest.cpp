// Orders against the local peer: "Pay-createOrder" and the way each pay mode pays a created order
// (the billing double, Apple's store double, the web view, the code and e-wallet details), the
// order's refusals, the Apple receipt check and the time-out notice of one requester.
#include <gtest/gtest.h>

#include "app/module/PayFixture.h"
#include "app/module/store/CodePayDetailPopup.h"
#include "app/module/store/MallUtil.h"
#include "app/module/store/OvoPayPopupDetail.h"
#include "core/utils/PushCenter.h"
#include "support/RefusingPort.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/WidgetKit.h"

using namespace paytest;

namespace {

std::string orderNumber(int nth) { return "T" + std::to_string(20261229000 + nth); }

class OrderDispatch : public PayFixture {
protected:
    OrderDispatch() { startLobby(); }

    static Json item(int mode) {
        return {{"id", "chips_" + std::to_string(mode)}, {"mode", mode},       {"type", 2},
                {"price", 2000},                        {"currency", "IDR"}, {"name", "2K"}};
    }
    template <class T>
    std::shared_ptr<T> topPopup() {
        const auto& stack = qz().PopupManager->getPopups();
        return stack.empty() ? nullptr : std::dynamic_pointer_cast<T>(stack.back().popup);
    }
    std::string labelOf(engine::Node& popup, const std::string& name) {
        for (auto& child : popup.getChildren())
            if (auto label = std::dynamic_pointer_cast<engine::Label>(child); label && child->getName() == name)
                return label->getString();
        return "";
    }

    MallUtil mall;
};

TEST_F(OrderDispatch, ACreatedOrderIsPaidAsItsModeSays) {
    mall.createOrder(item(1));
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    auto bought = store->callsOf("makePurchase");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].texts, (std::vector<std::string>{orderNumber(1), "chips_1", std::to_string(UID), "77"}));

    // Apple's store answers only an app run as iOS.
    mall.createOrder(item(17));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(lobby->appleCalls.empty());
    settings::PLATFORM = "ios";
    mall.createOrder(item(17));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->iosPays, std::vector<std::string>{"chips_17"});
    EXPECT_EQ(lobby->appleCalls.back(), (std::pair<std::string, std::vector<std::string>>{"iosPay", {"id", "callback"}}));
    settings::PLATFORM = "android";

    for (int mode : {24, 30}) {
        mall.createOrder(item(mode));
        ASSERT_TRUE(settle());
        auto popup = topPopup<CodePayDetailPopup>();
        ASSERT_TRUE(popup) << mode;
        EXPECT_EQ(labelOf(*popup, "orderId"), orderNumber(mode == 24 ? 4 : 5));
        qz().PopupManager->removeAllPopup();
    }
    mall.createOrder(item(31));
    ASSERT_TRUE(settle());
    auto ovo = topPopup<OvoPayPopupDetail>();
    ASSERT_TRUE(ovo);
    EXPECT_EQ(labelOf(*ovo, "orderId"), orderNumber(6));

    // Any other mode: the payment page in the web view, its address as one argument.
    mall.createOrder(item(8));
    ASSERT_TRUE(settle());
    ASSERT_EQ(lobby->openedUrls.size(), 1u);
    EXPECT_EQ(lobby->openedUrls[0], (std::vector<std::string>{PayCommands::pageUrl(orderNumber(7)), "2", ""}));
    EXPECT_TRUE(tips().empty());
}

TEST_F(OrderDispatch, WhatTheOrderReplySaysDecidesForEveryMode) {
    const std::string page = "https://pay.example.test/page?a=1&b=2 3";
    struct Case {
        const char* what;
        std::optional<int> ret;
        Json info;
        const char* tip;   // nullptr: none
        bool pageOpens;
    } cases[] = {
        {"no order number, a page", std::nullopt, Json{{"url", page}}, nullptr, true},
        {"an empty order number, a page", std::nullopt, Json{{"t_id", ""}, {"url", page}}, nullptr, true},
        {"no order number, no page", std::nullopt, Json{{"other", 1}}, "ORDER_FAILED", false},
        {"no order number, the page \"null\"", std::nullopt, Json{{"url", "null"}}, "ORDER_FAILED", false},
        {"ret 1", 1, Json(), "ORDER_FAILED", false},
        {"ret 2", 2, Json(), "ORDER_FAILED", false},
        {"ret 3", 3, Json(), "ORDER_FAILED", false},
        {"ret 4", 4, Json(), "CHECK_LIMIT", false},
        {"ret 5", 5, Json(), nullptr, false},
        {"ret -1", -1, Json(), nullptr, false},
    };
    for (int mode : {1, 17, 24, 31, 8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(mode));
            qz().TopTipManager->clearTips();
            shell.headless().advance(6);  // the tip on screen ends too
            lobby->openedUrls.clear();
            pay.orderRet(c.ret);
            pay.orderInfo(c.ret ? std::nullopt : std::optional<Json>(c.info));
            mall.createOrder(item(mode));
            ASSERT_TRUE(settle());
            EXPECT_EQ(tips(), c.tip ? std::vector<std::string>{text("MALL", c.tip)} : std::vector<std::string>{});
            EXPECT_EQ(lobby->openedUrls.size(), c.pageOpens ? 1u : 0u);
            if (c.pageOpens) {
                EXPECT_EQ(lobby->openedUrls[0][0], page);
            }
            EXPECT_TRUE(qz().PopupManager->getPopups().empty());
        }
    }
    EXPECT_TRUE(store->callsOf("makePurchase").empty());
    EXPECT_TRUE(lobby->iosPays.empty());
    // A created order of a page mode whose page is "null": nothing at all.
    pay.orderRet(std::nullopt);
    pay.orderInfo(Json{{"t_id", "T9"}, {"url", "null"}});
    mall.createOrder(item(8));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(lobby->openedUrls.empty());
    EXPECT_TRUE(tips().empty());
}

TEST_F(OrderDispatch, TheOrderCarriesThePayerOfTheFormsAndTheOriginOnlyWhenGiven) {
    Json both = item(31);
    both["ovo"] = {{"name", "Ani"}, {"mobile", "0812"}};
    both["coda"] = {{"name", "Budi"}, {"payMethod", 11}};
    both["origin"] = 1;
    EXPECT_EQ(json::encode(MallUtil::orderParams(both, GID)),
              json::encode(Json{{"mode", 31}, {"id", "chips_31"}, {"name", "Budi"}, {"mobile", "0812"},
                                {"payMethod", 11}, {"gid", GID}, {"type", 2}, {"origin", 1}}));
    EXPECT_EQ(json::encode(MallUtil::orderParams(item(1), GID)),
              json::encode(Json{{"mode", 1}, {"id", "chips_1"}, {"gid", GID}, {"type", 2}}));
    mall.createOrder(both);
    ASSERT_TRUE(settle());
    auto sent = peer.receivedCommand("Pay-createOrder");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::decode(sent[0].field("param")), MallUtil::orderParams(both, GID));
}

// Apple's store: a paid transaction's receipt goes to "Pay-iap"; accepted, the transaction is
// finished; refused, it stays open and is reported again when the lobby, appearing, asks for the
// unfinished ones.
TEST_F(OrderDispatch, AnApplePurchaseIsFinishedOnlyOnceTheBackendHasItsReceipt) {
    settings::PLATFORM = "ios";
    int hidden = 0;
    PushCenter::addListener(qz().eventNames.HIDE_FIRSTPAY_POPUP_AND_BUTTON, [&](const Json&) { ++hidden; }, this);
    qz().Const->FISTPAY_GOOD_ID = "chips_17";
    qz().Const->isFirstPay = true;
    pay.refuseReceipts(true);
    mall.createOrder(item(17));
    ASSERT_TRUE(settle());
    lobby->reportPaid("chips_17");
    EXPECT_FALSE(qz().Const->isFirstPay);
    EXPECT_EQ(hidden, 1);
    PushCenter::removeListenersByTag(this);
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.receivedCommand("Pay-iap").size(), 1u);
    EXPECT_EQ(lobby->finishPays, 0);
    ASSERT_EQ(lobby->unfinished.size(), 1u);
    const auto transaction = lobby->unfinished[0];

    // The lobby appears again: its delegate takes every later report, and the store reports the
    // open transaction again.
    pay.refuseReceipts(false);
    const int asked = lobby->verifyPays;
    poker().enterScene("app.scenes.HallScene");
    shell.headless().runFrames(2);
    EXPECT_EQ(lobby->verifyPays, asked + 1);
    lobby->reportUnfinished();
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.receivedCommand("Pay-iap").size(), 2u);
    EXPECT_EQ(lobby->finishPays, 1);
    EXPECT_TRUE(lobby->unfinished.empty());
    EXPECT_EQ(pay.credited().size(), 1u);
    // Reported once more (the store was slow to close it): answered 2, finished, credited once.
    lobby->unfinished.push_back(transaction);
    lobby->reportUnfinished();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->finishPays, 2);
    EXPECT_EQ(pay.credited().size(), 1u);
}

// Two transactions reported before either reply: each accepted receipt finishes its own.
TEST_F(OrderDispatch, AFinishedAppleTransactionIsTheOneWhoseReceiptWasTaken) {
    settings::PLATFORM = "ios";
    qz().Native->registerPayDelegate(
        [this](const std::string& id, const std::string& receipt) { mall.requestIospay(id, receipt); });
    lobby->reportPaid("chips_17");
    lobby->reportPaid("chips_18");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->finishPays, 2);
    EXPECT_TRUE(lobby->unfinished.empty());
}

// Of time-outs with no request started between them, only every other one tells the player.
TEST_F(OrderDispatch, BackToBackTimeOutsOfOneRequesterShowOneTipInTwo) {
    testsupport::RefusingPort refusing;
    poker().HttpService->setDefaultURL(refusing.url());
    int replies = 0;
    mall.getMode(2, [&](const Json&) { ++replies; });
    mall.getAgency([&](const Json&) { ++replies; });
    mall.filinPayList([&](const Json&) { ++replies; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(tips(), (std::vector<std::string>{text("HTTP", "TIMEOUT"), text("HTTP", "TIMEOUT")}));
    EXPECT_EQ(replies, 0);
}

// The shop cancels its requests when it closes: an order answered afterwards starts no payment.
TEST_F(OrderDispatch, ACancelledOrderStartsNoPayment) {
    int modes = 0;
    mall.getMode(2, [&](const Json& reply) { modes += reply.value("ret", -1) == 0; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(modes, 1);
    mall.createOrder(item(1));
    mall.cancelRequest();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(store->callsOf("makePurchase").empty());
    EXPECT_EQ(peer.receivedCommand("Pay-createOrder").size(), 1u);
    // The listings read whatever they are answered.
    Json records, methods;
    mall.requestRecord(2, [&](const Json& reply) { records = reply; });
    mall.filinPayList([&](const Json& reply) { methods = reply; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(records.value("ret", -1), 0);
    EXPECT_EQ(methods["info"][0]["name"], "Alfamart");
}

}  // namespace
