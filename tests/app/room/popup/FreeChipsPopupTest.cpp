// The free-chips popup: which offer it shows for each state of the two, the claims it makes, the
// reward and the own balance at the table after a claim (through a balance message of its own on
// the bus, which the room takes like the server's), the task address of offer 2, and replies that
// change nothing.
#include <gtest/gtest.h>

#include "../RoomFixture.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/popup/FreeChipsPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/PopupLayout.h"
#include "app/support/UiKitFixture.h"
#include "core/util/JsonCodec.h"
#include "engine/ui/OpenUrl.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/InviteAndBonusCommands.h"

using namespace rdv;
using Offer = FreeChipsPopup::Offer;
using roomtest::ME;

namespace {

// Seconds to let pass after show(). The tests count on the offer request having been sent by then,
// so a shorter wait would leave them nothing to answer.
constexpr double OPENED = 0.35;

std::string text(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

// Builds an accepted offer reply. The entries of states are written over the defaults, so a key
// the caller passes wins. The default downloadUrl is the text "null", not a JSON null, and
// isTaskAddress() turns that text down.
Json offers(Json states) {
    Json info = {{"baseChip", 2000}, {"downloadUrl", "null"}, {"gMoney1", 5000}, {"gMoney2", 8000}};
    for (const auto& [key, value] : states.items()) info[key] = value;
    return {{"ret", 0}, {"info", info}};
}

// A bare room scene with the popup kit, whose HTTP service holds each request until answer() or
// failAll() settles it. Tests read the requests through sentSoFar() and not from the transport,
// whose list covers only the ones still held.
struct FreeChipsScreen {
    uitest::UiKitFixture f;
    // Declared after f because it is built from the director of f's app, and so it is also
    // destroyed before f.
    uitest::HeldHttpClient transport{f.app.director()};

    FreeChipsScreen() {
        f.runScene("RedorevRoomScene");
        poker().HttpService = std::make_unique<HttpService>(transport);
    }
    // The service was built on transport, a member of this object, so it has to go before the
    // members are destroyed.
    ~FreeChipsScreen() { poker().HttpService.reset(); }

    // Returns the popup with its offer request still unanswered. The offer's button and amount
    // appear once answer() has delivered a reply.
    std::shared_ptr<FreeChipsPopup> open() {
        auto popup = std::make_shared<FreeChipsPopup>();
        popup->show();
        f.app.advance(OPENED);
        return popup;
    }
    // Gives one and the same reply to every held request, so two pending claims both get it. The
    // requests are copied first, because the answered ones leave the transport's list and could
    // not be read afterwards.
    void answer(const Json& reply) {
        sentSoFar();
        transport.answerAll(json::encode(reply));
        // The transport's list starts from the beginning again, so the next request to copy is at
        // index 0. Keeping the old count would skip the requests that follow.
        recorded_ = 0;
        f.app.runFrames(2);
    }
    // Every request made so far, answered or not, as {cmd, param}.
    const std::vector<Json>& sentSoFar() {
        // Copies just the requests added since the last call. With one request started, the first
        // call stores it and sets recorded_ to 1, and a second call adds nothing until another
        // request starts.
        for (size_t i = recorded_; i < transport.started.size(); ++i) {
            Json r = Json::object();
            // The param field travels as JSON text and is decoded here, so tests compare it as an
            // object whatever the order of its keys. Other form fields are dropped.
            for (const auto& [k, v] : transport.started[i]->getFormValues())
                if (k == "cmd" || k == "param") r[k] = k == "param" ? json::decode(v) : Json(v);
            sent_.push_back(r);
        }
        recorded_ = transport.started.size();
        return sent_;
    }
    // Fails every held request with the given transfer code, with the same bookkeeping as
    // answer().
    void failAll(int code) {
        sentSoFar();
        transport.failAll(code);
        recorded_ = 0;
        f.app.runFrames(2);
    }

private:
    std::vector<Json> sent_;
    // Index of the first entry in transport.started that sent_ does not have yet.
    size_t recorded_ = 0;
};

// Null when there is no such node or it is no button, so tests also use it to ask whether a claim
// is on offer.
UIButton* claimButton(FreeChipsPopup& popup) { return dynamic_cast<UIButton*>(popup.findByName("claimBtn").get()); }
std::string labelOf(FreeChipsPopup& popup, const char* name) {
    auto* label = dynamic_cast<engine::Label*>(popup.findByName(name).get());
    return label ? label->getString() : "<none>";
}

}  // namespace

// Offer 1 is looked at first: money1 of 0 or 2 settles the result whatever money2 is, even when it
// is missing. Other values of money1 pass on to money2, where 0 and 2 mean the same for offer 2.
// Numbers may come as text, as in "0" and "2", and an empty info counts as finished.
TEST(FreeChipsPopup, TheFirstOfferThatHoldsIsShown) {
    struct Case {
        Json info;
        Offer offer;
    } cases[] = {
        {{{"money1", 0}, {"money2", 0}}, Offer::Claim1},   {{{"money1", "0"}}, Offer::Claim1},
        {{{"money1", 2}, {"money2", 0}}, Offer::Wait1},    {{{"money1", 1}, {"money2", 0}}, Offer::Claim2},
        {{{"money1", 1}, {"money2", "2"}}, Offer::Wait2},  {{{"money1", 1}, {"money2", 1}}, Offer::Finished},
        {{{"money1", 3}, {"money2", 7}}, Offer::Finished}, {Json::object(), Offer::Finished},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeChipsPopup::offerOf(c.info), c.offer) << c.info.dump();
    for (const char* none : {"", "null"}) EXPECT_FALSE(FreeChipsPopup::isTaskAddress(none)) << none;
    EXPECT_TRUE(FreeChipsPopup::isTaskAddress("https://tasks.example/offer"));
}

TEST(FreeChipsPopup, EachOfferShowsItsAmountAndItsButton) {
    struct Case {
        const char* name;
        Json reply;
        std::string amount;
        const char* caption;  // of section "COMMON"
        bool enabled;
    } cases[] = {
        {"offer 1 open", offers({{"money1", 0}, {"money2", 0}}), "X5,000", "CONFIRM", true},
        {"offer 1 later: offer 2 is not shown", offers({{"money1", 2}, {"money2", 0}}), "X5,000", "CONFIRM", false},
        {"offer 2 open without a task", offers({{"money1", 1}, {"money2", 0}}), "X8,000", "COLLECT", true},
        {"offer 2 open with a task",
         [] {
             Json r = offers({{"money1", 1}, {"money2", 0}});
             // Replaces the "null" of offers(). The address alone changes the caption from COLLECT
             // to DO_TASK; amount and state stay as in the case before.
             r["info"]["downloadUrl"] = "https://tasks.example/offer";
             return r;
         }(),
         "X8,000", "DO_TASK", true},
        {"offer 2 later", offers({{"money1", 1}, {"money2", 2}}), "X8,000", "COLLECT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so no popup or reply of an earlier case can influence the
        // next.
        FreeChipsScreen s;
        auto popup = s.open();
        s.answer(c.reply);
        EXPECT_EQ(labelOf(*popup, "amount"), c.amount);
        UIButton* claim = claimButton(*popup);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->getLabel()->getString(), text("COMMON", c.caption));
        EXPECT_EQ(claim->isEnabled(), c.enabled);
        EXPECT_TRUE(popup->findByName("baseChipTip")->isVisible());
        EXPECT_FALSE(popup->findByName("finished"));
        EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});
    }
    FreeChipsScreen s;
    auto popup = s.open();
    s.answer(offers({{"money1", 0}}));
    const std::string tip = labelOf(*popup, "baseChipTip");
    // The base chip of 2000 from offers() must appear grouped as 2,000, and the placeholder of the
    // language text must be gone.
    EXPECT_NE(tip.find("2,000"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("%s"), std::string::npos) << tip;
}

TEST(FreeChipsPopup, BothOffersDoneShowTheFinishedTextAndAnOkThatCloses) {
    FreeChipsScreen s;
    auto popup = s.open();
    s.answer(offers({{"money1", 1}, {"money2", 1}}));
    EXPECT_EQ(labelOf(*popup, "finished"), text("COMMON", "FINISH_GET"));
    EXPECT_FALSE(popup->findByName("baseChipTip")->isVisible());
    // The finished view has no claim button at all, not merely a disabled one.
    EXPECT_FALSE(popup->findByName("claimBtn"));
    s.f.tap(*popup->findByName("okBtn"));
    // Closing takes time, and the popup is expected to be off the stack after 0.3 seconds.
    s.f.app.advance(0.3);
    EXPECT_FALSE(s.f.popups->hasPopup(popup).first);
    EXPECT_EQ(s.sentSoFar().size(), 1u) << "closing asks for nothing";
}

TEST(FreeChipsPopup, RepliesThatAreRefusedOrEmptyChangeNothingOrLeaveTheContentEmpty) {
    FreeChipsScreen s;
    auto popup = s.open();
    ASSERT_EQ(s.sentSoFar().size(), 1u);
    EXPECT_EQ(s.sentSoFar()[0]["cmd"], "Grade-testMoneyInfo");
    EXPECT_FALSE(s.f.ui->Loading->isVisible()) << "no spinner for the offer";
    s.answer(offers({{"money1", 0}}));
    ASSERT_TRUE(claimButton(*popup));

    // A refused offer reply keeps what is shown.
    popup->updateConfig({{"ret", 1}, {"info", {{"money1", 1}, {"money2", 1}}}});
    // The refused reply holds 1 for both offers, which would lead to the finished view without a
    // claim button. The button still being there shows that ret was checked before info.
    EXPECT_TRUE(claimButton(*popup));
    // One without info clears it.
    popup->updateConfig({{"ret", 0}});
    EXPECT_TRUE(popup->content()->getChildren().empty());
    // A failed transfer shows nothing.
    popup->getConfig();
    // The first request was answered above, so the one that fails here is the request getConfig()
    // has just made.
    s.failAll(28);
    // A tip may be on screen or still waiting, so both places are checked.
    EXPECT_TRUE(s.f.tips->getQueue().empty());
    EXPECT_FALSE(s.f.tips->current());
}

TEST(FreeChipsPopup, EachTapOnTheClaimSendsAClaimAndARefusalKeepsThePopup) {
    FreeChipsScreen s;
    auto popup = s.open();
    s.answer(offers({{"money1", 0}}));
    s.f.tap(*claimButton(*popup));
    s.f.app.advance(0.2);
    // The first claim is still unanswered at this second tap, which shows that the button is not
    // locked while a claim is pending.
    s.f.tap(*claimButton(*popup));
    const Json claim = {{"cmd", "Grade-giveMoney"}, {"param", {{"type", "money1"}, {"gameid", 0}}}};
    // Three requests are the offer request from the opening and the two claims, at indexes 1 and
    // 2.
    ASSERT_EQ(s.sentSoFar().size(), 3u) << "two claims: the server decides";
    EXPECT_EQ(s.sentSoFar()[1], claim);
    EXPECT_EQ(s.sentSoFar()[2], claim);
    // Both held claims receive this refusal, and neither may close the popup.
    s.answer({{"ret", 3}});
    EXPECT_TRUE(s.f.popups->hasPopup(popup).first);
}

TEST(FreeChipsPopup, AClaimOfOfferTwoWithATaskOpensItsAddressAndCloses) {
    std::vector<std::string> opened;
    // The logger writes into the local list opened. The inner block ends the screen first, and the
    // logger is taken off before the list goes out of scope.
    engine::setOpenUrlLogger([&](const std::string& line) { opened.push_back(line); });
    {
        FreeChipsScreen s;
        auto popup = s.open();
        Json reply = offers({{"money1", 1}, {"money2", 0}});
        reply["info"]["downloadUrl"] = "https://tasks.example/offer";
        s.answer(reply);
        EXPECT_EQ(popup->agreementUrl(), "https://tasks.example/offer");
        s.f.tap(*claimButton(*popup));
        EXPECT_EQ(s.sentSoFar().back()["param"]["type"], "money2");
        // A claim without info gives no reward and no balance, but the address and the closing follow.
        s.answer({{"ret", 0}});
        s.f.app.advance(0.3);
        EXPECT_FALSE(s.f.popups->hasPopup(popup).first);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find("https://tasks.example/offer"), std::string::npos) << opened[0];

        // Without a task address ("null") the claim opens nothing.
        auto plain = s.open();
        s.answer(offers({{"money1", 1}, {"money2", 0}}));
        s.f.tap(*claimButton(*plain));
        s.answer({{"ret", 0}, {"info", {{"money", 100}}}});
        s.f.app.advance(0.3);
        EXPECT_FALSE(s.f.popups->hasPopup(plain).first);
        // The list is not emptied between the two popups, so 1 is still the address opened by the
        // first.
        EXPECT_EQ(opened.size(), 1u);
    }
    engine::setOpenUrlLogger(nullptr);
}

TEST(FreeChipsPopup, AClaimShowsTheRewardAndTheRoomTakesTheBalanceMessageForTheOwnSeat) {
    roomtest::RoomFixture room;
    testpeer::HttpPeer peer;
    testpeer::InviteAndBonusCommands::install(peer);
    poker().HttpService->setDefaultURL(peer.apiUrl());
    room.logIn({roomtest::player(501, 0), roomtest::player(ME, 2, RedorevConst::USER_SEAT, 20000)});
    auto& app = room.shell.headless();
    // A value the claim reply has no part in. Finding 4321 in the balance message shows that the
    // gold comes from the player's own record.
    qz().PlayerManager->setGold(4321);

    std::vector<Json> onTheBus;
    int tag = 0;
    // The address of tag identifies this listener for its removal at the end, which is needed
    // because the callback refers to locals of the test.
    PushCenter::addListener(
        SocketBase::EVT_PACKET_RECEIVED, [&](const Json& p) { onTheBus.push_back(p); }, &tag);
    auto popup = std::make_shared<FreeChipsPopup>();
    popup->show();
    app.advance(OPENED);
    // The replies come over a real connection here, so the test runs frames until the result is
    // there instead of advancing by a fixed time.
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return popup->findByName("claimBtn") != nullptr; }));
    app.tap("claimBtn");
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return !onTheBus.empty(); }));

    const long long after = testpeer::InviteAndBonusCommands::BALANCE_AFTER_CLAIM;
    // The room reads this message like a server packet, so it needs the command and the uid
    // besides the amounts. The money is the balance after the claim.
    EXPECT_EQ(onTheBus.front(), (Json{{"cmd", 8449}, {"uid", ME}, {"money", after}, {"gold", 4321}, {"safebox", 0}}));
    app.advance(0.3);
    bool rewardShown = false;
    // The whole stack is searched, so the check does not depend on where in it the reward popup
    // lies.
    for (const auto& entry : qz().PopupManager->getPopups())
        rewardShown |= dynamic_cast<GetRewardPopup*>(entry.popup.get()) != nullptr;
    EXPECT_TRUE(rewardShown) << "the reward for the chips of offer 1";
    EXPECT_FALSE(qz().PopupManager->hasPopup(popup).first);

    // The room's queue hands the message to its row like the server's own.
    room.passes(4);
    // Seeing the message on the bus does not yet mean the seat has changed. Its money is read only
    // after the passes above have let the room work through its queue.
    EXPECT_EQ(room.seats().getSeatByIndex(2)->getMoney(), after);
    PushCenter::removeListenersByTag(&tag);
}
