// Store billing against the local peer's "Pay-checkOut" and a double of the phone's billing class:
// a store purchase is kept on the device until the backend accepts it and only then consumed, and
// it survives what can come between (a restart, a refusal, a transfer failure, the store
// reporting it again, a newer purchase completing meanwhile).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/module/PayFixture.h"
#include "core/net/SocketProtocol.h"
#include "engine/net/HttpClient.h"
#include "support/LoginBridge.h"
#include "support/LoginPeerFixture.h"
#include "app/pokerUI/WidgetKit.h"

using namespace paytest;

namespace {

// Every text of a purchase that lets whoever holds it claim the purchase: none may stand in a log
// line in full.
std::vector<std::string> secretsOf(const BillingStore::Owned& purchase) {
    const Json record = json::decode(purchase.record);
    return {purchase.record, purchase.signature, poker().encodeURI(purchase.signature), poker().ToBase64(purchase.record),
            record.value("purchaseToken", std::string("?"))};
}

class StoreBilling : public PayFixture {
protected:
    // Whatever a case did, no line of its log holds a purchase's secret in full.
    void TearDown() override {
        for (const auto& purchase : store->history)
            for (const auto& secret : secretsOf(purchase))
                for (const auto& line : log.lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
};

TEST_F(StoreBilling, ThePlugInRegistersItsFiveCallbacksAndSetsTheStoreUp) {
    std::vector<std::string> registered;
    for (const auto& call : store->calls) {
        EXPECT_EQ(call.signature, "(I)V");
        EXPECT_EQ(call.callbacks, 1);
        registered.push_back(call.method);
    }
    EXPECT_EQ(registered, (std::vector<std::string>{"setSetupCompleteCallback", "setLoadProductsCompleteCallback",
                                                    "setPurchaseCompleteCallback", "setDeliveryMethod",
                                                    "setConsumeCompleteCallback"}));
    store->calls.clear();
    startLobby();
    EXPECT_EQ(store->methods(), (std::vector<std::string>{"isSetupComplete", "setup"}));
    EXPECT_EQ(setupReports, std::vector<bool>{true});
    EXPECT_TRUE(billing().canMakePurchases());
    // Once set up, a later start asks whether billing is supported and says so at once.
    store->calls.clear();
    store->supported = false;
    startLobby();
    EXPECT_EQ(store->methods(), (std::vector<std::string>{"isSupported"}));
    EXPECT_EQ(setupReports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(billing().canMakePurchases());
}

TEST_F(StoreBilling, APurchaseIsCheckedThenConsumedAndGoneOnlyAfterItsConsume) {
    startLobby();
    order("chips_500", "T100");
    auto calls = store->callsOf("makePurchase");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texts, (std::vector<std::string>{"T100", "chips_500", std::to_string(UID), "77"}));
    ASSERT_EQ(store->owned.size(), 1u);
    const auto bought = store->owned[0];
    store->report();
    EXPECT_TRUE(tipShown("MALL", "PURCHASE_SUCCESS_MSG"));
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    EXPECT_EQ(stored(Const::KEY_PURCHAS), bought.record);
    EXPECT_EQ(stored(Const::KEY_SIGNATURE), bought.signature);
    EXPECT_EQ(stored(Const::KEY_SKU), "chips_500");
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_TRUE(pay.malformed().empty()) << pay.malformed()[0];
    EXPECT_EQ(pay.credited(), std::vector<std::string>{bought.record});
    // Accepted: the consume is asked for, and the purchase stays until the store reports it done.
    ASSERT_EQ(store->callsOf("consume").size(), 1u);
    EXPECT_EQ(store->callsOf("consume")[0].texts, std::vector<std::string>{"chips_500"});
    EXPECT_EQ(stored(Const::KEY_PURCHAS), bought.record);
    store->report();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"chips_500"});
    EXPECT_EQ(stored(Const::KEY_PURCHAS), "");
    EXPECT_EQ(stored(Const::KEY_SIGNATURE), "");
    EXPECT_EQ(stored(Const::KEY_SKU), "chips_500") << "the sku stays until the next purchase";
    expectChecksLogged();
}

// The race of a stored purchase delivered again while a new one completes: the first is
// accepted, the second refused. Only the first purchase's own product is consumed; the second
// stays stored and is delivered before the next purchase.
TEST_F(StoreBilling, OnlyTheAcceptedPurchasesOwnProductIsConsumed) {
    startLobby();
    const auto first = store->buy("T1", "chips_100", std::to_string(UID));
    billing().storedPurchases().storeNewest({first.sku, first.record, first.signature},
                                            [](const std::string&) { return true; });
    pay.answer(Answer::REFUSE);
    pay.answerFor(first.record, Answer::ACCEPT);
    // The stored purchase's check is sent before the store is asked to buy.
    size_t checksBeforeBuying = 0;
    store->onCall = [&](const BillingStore::Call& call) {
        if (call.method == "makePurchase") checksBeforeBuying = poker().HttpService->getPendingCount();
    };
    order("chips_500", "T2");
    EXPECT_EQ(checksBeforeBuying, 1u);
    ASSERT_EQ(store->owned.size(), 2u);
    const auto second = store->owned[1];
    store->report();  // the new purchase completes while the first one's check is on the way
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.credited(), std::vector<std::string>{first.record});
    ASSERT_EQ(store->callsOf("consume").size(), 1u);
    EXPECT_EQ(store->callsOf("consume")[0].texts, std::vector<std::string>{"chips_100"});
    store->report();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"chips_100"});
    EXPECT_EQ(storedRecords(), std::set<std::string>{second.record});
    EXPECT_EQ(stored(Const::KEY_PURCHAS), second.record);
    EXPECT_EQ(stored(Const::KEY_SKU), "chips_500");

    // The next purchase: the refused one goes first, accepted now, and its product is consumed.
    pay.answer(Answer::ACCEPT);
    const size_t checks = checkedRecords().size();
    order("chips_100", "T3");
    ASSERT_TRUE(settleAll());
    auto sent = checkedRecords();
    ASSERT_GE(sent.size(), checks + 2);
    EXPECT_EQ(sent[checks], second.record);
    EXPECT_EQ(pay.credited().size(), 3u);
    EXPECT_EQ(std::multiset<std::string>(store->consumed.begin(), store->consumed.end()),
              (std::multiset<std::string>{"chips_100", "chips_500", "chips_100"}));
    EXPECT_TRUE(storedRecords().empty());
    EXPECT_EQ(stored(Const::KEY_PURCHAS_PENDING), "");
    expectChecksLogged();
}

TEST_F(StoreBilling, WhatTheCheckAnswersDecidesWhetherThePurchaseIsConsumed) {
    startLobby();
    struct Case {
        const char* body;
        bool consumed;
    } cases[] = {
        {R"({"ret":0,"info":[]})", true},   {R"({"ret":2,"info":[]})", true},   {R"({"ret":"2"})", true},
        {R"({"ret":1,"info":[]})", false},  {R"({"ret":3})", false},           {R"({"ret":-1})", false},
        {R"({"info":{"msg":"x"}})", false}, {"not json at all", false},         {R"([0, 2])", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HttpPeer::Reply reply;
        reply.body = c.body;
        pay.fixReply(reply);
        const std::string sku = "chips_" + std::to_string(++n);
        order(sku, "T" + std::to_string(n));
        const auto bought = store->owned.back();
        ASSERT_TRUE(settleAll());
        const bool consumed = !store->consumed.empty() && store->consumed.back() == sku;
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(storedRecords().count(bought.record), c.consumed ? 0u : 1u);
        EXPECT_FALSE(qz().ui->Loading->isVisible());
    }
}

// A consume report names no product: it ends only the purchases the backend accepted.
TEST_F(StoreBilling, AConsumeReportKeepsAPurchaseTheBackendHasNotAccepted) {
    startLobby();
    pay.answer(Answer::REFUSE);
    order("chips_500", "T1");
    store->report();
    ASSERT_TRUE(settle());
    const auto refused = store->owned[0];
    billing().onConsumeComplete_("ok");
    EXPECT_EQ(stored(Const::KEY_PURCHAS), refused.record);
    EXPECT_EQ(stored(Const::KEY_SIGNATURE), refused.signature);
    EXPECT_TRUE(store->callsOf("consume").empty());
}

// A check whose answer never comes (the backend credited it, the answer was lost): the time-out
// tip, nothing consumed, and the next purchase delivers it again; the backend, which has it
// already, answers 2 and it is consumed. Credited once.
TEST_F(StoreBilling, ACheckThatTimesOutKeepsThePurchaseForTheNextDelivery) {
    startLobby();
    pay.answerNext(Answer::HOLD);
    order("chips_500", "T1");
    store->report();
    const auto bought = store->owned[0];
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return !pay.credited().empty(); }));
    shell.headless().advance(engine::HttpClient::DEFAULT_TIMEOUT + 1);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tipShown("HTTP", "TIMEOUT"));
    EXPECT_TRUE(store->callsOf("consume").empty());
    EXPECT_EQ(storedRecords(), std::set<std::string>{bought.record});

    order("chips_100", "T2");
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(pay.answered(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(pay.credited().size(), 2u);
    EXPECT_EQ(std::multiset<std::string>(store->consumed.begin(), store->consumed.end()),
              (std::multiset<std::string>{"chips_500", "chips_100"}));
    EXPECT_TRUE(storedRecords().empty());
}

// The store reports one purchase twice (the delivery callback and then the purchase result): two
// checks, one credit, one consume; a second consume of the product could take a newer, unchecked
// purchase of it.
TEST_F(StoreBilling, APurchaseReportedTwiceIsCreditedAndConsumedOnce) {
    startLobby();
    store->buys = false;
    order("chips_500", "T1");
    const auto bought = store->buy("T1", "chips_500", std::to_string(UID));
    store->queue("setDeliveryMethod", bought.report());
    store->queue("setPurchaseCompleteCallback", bought.report());
    store->report();
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.answered(), (std::vector<int>{0, 2}));
    EXPECT_EQ(store->callsOf("consume").size(), 1u);
    store->report();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"chips_500"});
    EXPECT_TRUE(storedRecords().empty());
    // Reported again after its consume (a late answer of the store): checked, answered 2, and as
    // it is stored anew, consumed again only if the store still owns it.
    billing().doDelivery_(bought.report());
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(pay.credited().size(), 1u);
    EXPECT_TRUE(storedRecords().empty());
}

// The store consumes by product: an accepted purchase is not consumed while another purchase of
// the same product waits for its check, or the consume could take that one.
TEST_F(StoreBilling, NoConsumeWhileAnotherPurchaseOfTheProductWaitsForItsCheck) {
    startLobby();
    order("chips_500", "T1");
    store->report();
    const auto early = store->owned[0];
    ASSERT_TRUE(settleAll());
    ASSERT_EQ(store->consumed, std::vector<std::string>{"chips_500"});
    pay.answer(Answer::REFUSE);
    order("chips_500", "T2");
    store->report();
    const auto refused = store->owned[0];
    ASSERT_TRUE(settle());
    // The first purchase reported late: credited before, so answered 2.
    pay.answer(Answer::ACCEPT);
    billing().doDelivery_(early.report());
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.answered().back(), 2);
    EXPECT_EQ(store->callsOf("consume").size(), 1u);
    EXPECT_EQ(storedRecords(), (std::set<std::string>{early.record, refused.record}));
    EXPECT_EQ(store->owned.size(), 1u) << "the refused purchase is still the store's";
}

// Stopped between the report and the acceptance, and again between the acceptance and the
// consume: each time the store reports the purchase at its next setup, the backend credits it
// once, and the purchase goes after its consume.
TEST_F(StoreBilling, ARestartAtAnyStepNeitherLosesNorConsumesEarly) {
    startLobby();
    pay.answerNext(Answer::HOLD);
    order("chips_500", "T1");
    store->report();
    const auto first = store->owned[0];
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return !pay.credited().empty(); }));
    restart();  // the answer never reached the app
    EXPECT_EQ(stored(Const::KEY_PURCHAS), first.record);
    EXPECT_TRUE(store->callsOf("consume").empty());
    startLobby();  // the store reports the purchase it still owns
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.answered().back(), 2);
    ASSERT_EQ(store->callsOf("consume").size(), 1u);
    store->report();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"chips_500"});
    EXPECT_TRUE(storedRecords().empty());

    order("chips_100", "T2");
    store->report();
    const auto second = store->owned[0];
    ASSERT_TRUE(settle());  // accepted; the consume is asked for
    ASSERT_EQ(store->callsOf("consume").size(), 2u);
    restart();  // the consume never completed
    EXPECT_EQ(stored(Const::KEY_PURCHAS), second.record);
    startLobby();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(store->consumed, (std::vector<std::string>{"chips_500", "chips_100"}));
    EXPECT_TRUE(storedRecords().empty());
    EXPECT_EQ(pay.credited(), (std::vector<std::string>{first.record, second.record}));
    expectChecksLogged();
}

TEST_F(StoreBilling, PurchaseResultsShowTheirTipsAndStoreNothingOnFailure) {
    startLobby();
    struct Case {
        const char* text;
        const char* tip;
        std::pair<bool, std::string> result;
    } cases[] = {
        {"fail: canceled", "PURCHASE_CANCELED_MSG", {false, "canceled"}},
        {"failXXcanceled", "PURCHASE_CANCELED_MSG", {false, "canceled"}},
        {"fail:canceled", "PURCHASE_FAILED_MSG", {false, ""}},
        {"fail", "PURCHASE_FAILED_MSG", {false, ""}},
        {"failed: 7", "PURCHASE_FAILED_MSG", {false, ""}},
        {"{}", "PURCHASE_SUCCESS_MSG", {true, ""}},
        {"{not json", "PURCHASE_SUCCESS_MSG", {true, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qz().TopTipManager->clearTips();
        results.clear();
        billing().onPurchaseComplete_(c.text);
        EXPECT_TRUE(tipShown("MALL", c.tip)) << (tips().empty() ? "" : tips().back());
        EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{c.result}));
    }
    EXPECT_TRUE(peer.receivedCommand("Pay-checkOut").empty());
    EXPECT_EQ(stored(Const::KEY_PURCHAS), "");
    // A report that lacks a text is none, and so is "fail" from the load-products callback.
    billing().doDelivery_(R"({"sku":"chips_1","originalJson":"{}"})");
    billing().onLoadProductsComplete_("fail");
    EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
    EXPECT_EQ(stored(Const::KEY_PURCHAS), "");
}

TEST_F(StoreBilling, AFailedNativeCallIsLoggedWithItsMethodAndCountsAsNoAnswer) {
    for (int code : {-1, -2, -3, -4, -5, -6}) {
        SCOPED_TRACE(code);
        store->failures = {{"isSetupComplete", code}};
        log.lines.clear();
        qz().TopTipManager->clearTips();
        order("chips_500", "T1");
        EXPECT_TRUE(tipShown("MALL", "PURCHASE_FAILED_MSG"));
        EXPECT_TRUE(log.contains("isSetupComplete failed: " + std::to_string(code) + " (" +
                                 NativeBridge::StaticCall::reason(code) + ")"));
    }
    EXPECT_TRUE(store->callsOf("makePurchase").empty());
}

// The peer checks what the backend reads byte for byte, so a check the client wrote otherwise
// would fail here: the record not in Base64, the signature not URI-encoded (or with "%20" for a
// space), the gid as a text, the fields in another order.
TEST_F(StoreBilling, ThePeerRefusesACheckNotWrittenAsTheBackendReadsIt) {
    const auto p = store->buy("T1", "chips_500", std::to_string(UID));
    const std::string record64 = engine::Base64::encode(p.record);
    const std::string signature = PayCommands::uriEncoded(p.signature);
    std::string spaceAsHex = signature;
    spaceAsHex.replace(spaceAsHex.find('+', 1), 1, "%20");
    const Json bad[] = {
        {{"purchase", p.record}, {"signature", signature}, {"gid", GID}},
        {{"purchase", record64}, {"signature", p.signature}, {"gid", GID}},
        {{"purchase", record64}, {"signature", spaceAsHex}, {"gid", GID}},
        {{"purchase", record64}, {"signature", signature}, {"gid", std::to_string(GID)}},
        {{"purchase", record64}, {"signature", signature}, {"gid", GID + 1}},
        {{"signature", signature}, {"purchase", record64}, {"gid", GID}},
    };
    for (const auto& param : bad) PopupKit::request(this, {{"cmd", "Pay-checkOut"}, {"param", param}}, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.malformed().size(), std::size(bad));
    EXPECT_TRUE(pay.credited().empty());
    PopupKit::request(this, {{"cmd", "Pay-checkOut"}, {"param", InAppBillingPlugin::checkOutParams({p.sku, p.record, p.signature}, GID)}},
                      nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pay.credited(), std::vector<std::string>{p.record});
}

// The way a player meets it: a purchase the store completed while the app was gone (its report
// never arrived) is reported when the lobby starts the store after a guest login on a phone; the
// backend credits it and says so over the game server, and the lobby shows it and asks for the
// record again. With the failed-purchase push the player sees why instead.
TEST(StoreBillingRoad, APurchaseFromBeforeIsDeliveredWhenTheLobbyStartsTheStore) {
    for (std::optional<int> failure : {std::optional<int>(), std::optional<int>(601)}) {
        SCOPED_TRACE(failure.value_or(0));
        testsupport::LoginPeerFixture f({.platform = "android", .bootNow = false});
        testpeer::LobbyCommands::install(f.http);
        auto store = std::make_shared<BillingStore>();
        std::shared_ptr<testsupport::BridgeScript> script(std::shared_ptr<testsupport::BridgeScript>(), &f.shell.bridge());
        auto loginScript = f.loginBridge;
        Qz::nativeBridgeFactory = [script, loginScript, store] {
            return std::make_unique<testsupport::WithBillingClass<testsupport::LoginBridge>>(store, script, loginScript);
        };
        PayCommands pay(f.http, [&f](long long, int phpType, const Json& message) {
            f.game.send(SocketProtocol::SVR_PHP_MESSAGE, {{"msg", json::encode(message)}, {"phpType", phpType}});
        });
        pay.pushFailure(failure);
        const auto earlier = store->buy("T0", "chips_500", "1");
        f.loginBridge->googleAnswer = "player@example.com";
        f.shell.bridge().gameVersion = "1.0.2";  // no store update to offer
        f.boot();
        ASSERT_TRUE(f.shell.headless().tap("_guestButton"));
        ASSERT_TRUE(f.waitForLobby());
        ASSERT_TRUE(f.waitUntil([&] { return !store->queued.empty(); })) << "the lobby starts the store";
        ASSERT_TRUE(f.waitUntil([] { return poker().HttpService->getPendingCount() == 0; }));
        // The backend's record after the credit.
        Json credited = testpeer::LobbyCommands::userInfo();
        credited["money"] = 25000;
        f.http.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", credited}}));
        store->report();
        ASSERT_TRUE(f.waitUntil([&] { return !store->callsOf("consume").empty(); }));
        EXPECT_EQ(pay.credited(), std::vector<std::string>{earlier.record});
        const std::string told = PopupKit::text("MALL", failure ? "SURPLUS_NOT_ENOUGH" : "BUY_SUCCESS");
        ASSERT_TRUE(f.waitUntil([&] {
            auto shown = f.tips();
            return std::find(shown.begin(), shown.end(), told) != shown.end();
        }));
        if (!failure) {
            EXPECT_TRUE(f.waitUntil([] { return qz().PlayerManager->getMoney() == 25000; }));
        }
        store->report();
        EXPECT_EQ(store->consumed, std::vector<std::string>{"chips_500"});
        EXPECT_EQ(qz().GameState->getString(Const::KEY_PURCHAS), "");
    }
}

// On "linux" there is no billing class: a purchase ends with the failure tip and posts nothing.
TEST(StoreBillingOnDesktop, LinuxHasNoBillingClassAndWindowsSimulatesAStoreThatDeliversNothing) {
    for (const char* platform : {"linux", "windows"}) {
        SCOPED_TRACE(platform);
        HttpPeer peer;
        PayCommands pay{peer};
        testsupport::LogCapture log;
        settings::DEBUG = 5;
        testsupport::BootedApp shell(platform);
        poker().HttpService->setDefaultURL(peer.apiUrl());
        shell.enterBaseScene("HallScene");
        qz().TopTipManager->clearTips();
        bool ready = false;
        qz().PurchaseManager->setup(std::nullopt, [&](bool ok) { ready = ok; }, nullptr);
        qz().PurchaseManager->makePurchase(PurchaseManager::CHECKOUT, "chips_500", "T1");
        const bool windows = std::string(platform) == "windows";
        EXPECT_EQ(ready, windows);
        EXPECT_TRUE(tipShown("MALL", windows ? "PURCHASE_SUCCESS_MSG" : "PURCHASE_FAILED_MSG"));
        EXPECT_EQ(poker().HttpService->getPendingCount(), 0u);
        EXPECT_EQ(log.contains("no billing class on this platform"), !windows);
        shell.shutdown();
        EXPECT_TRUE(peer.receivedCommand("Pay-checkOut").empty());
    }
}

}  // namespace
