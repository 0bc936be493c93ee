// The popups the lobby opens: the not-enough-balance dialog in its two kinds, the close callbacks
// of the least-form feature popups however they close, the settings' update button, the message
// popup's event, and the store purchase check.
#include <gtest/gtest.h>

#include "app/module/activity/ActivityPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/MallUtil.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "app/popup/SettingPopup.h"
#include "app/popup/SignPopup.h"
#include "app/popup/UpdateWindow.h"
#include "app/hall/LobbyFixture.h"
#include "app/module/store/PurchaseManager.h"
#include "app/pokerUI/WidgetKit.h"

using namespace rdv;
using namespace hallttest;
using testpeer::HttpPeer;

namespace {

// Opens lobby popups over a running hall scene and checks what they show, what their buttons do
// and whom they tell when they close. The fixture enters the lobby and lets its first requests
// finish before a test body starts. A test then makes a popup, shows it, lets the clock run past
// the animation and taps widgets by name. The outcome is read from the popup stack, the label
// texts, the event counters, the lobby bridge or the requests the peer received. Where popups
// follow one another in a test, the stack is emptied or checked in between.
class LobbyPopups : public LobbyFixture {
protected:
    LobbyPopups() {
        enterLobby();
        EXPECT_TRUE(settle());
    }
    // Runs the clock far enough for a popup to finish coming in or going out. It doesn't wait for
    // the peer: a step that needs a reply calls settle() as well.
    void shown() { headless().advance(0.35); }
    // An empty name stands for no panel on top, so tests compare with "" to say that a popup has
    // gone.
    std::string topName() {
        auto top = topPopup<Panel>();
        return top ? top->getName() : "";
    }
};

}  // namespace

TEST_F(LobbyPopups, TheNotEnoughBalanceDialogSaysAndOffersByKindAndGame) {
    struct Case {
        int kind;
        // Json rather than a number, because the dialog has to take a number, a numeric string and
        // null alike.
        Json minTake;
        int gameId;
        std::string message;
        const char* left;
        const char* right;
    };
    const std::string warn = PopupKit::text("REDOREV", "WARN_NO_MONEY");
    // In the hall a given amount is written into the message with thousands separators, so "20000"
    // reads 20,000, and null falls back to the general warning. In a room the amount is ignored:
    // 500 still gives the warning. The game changes the right button in a room only: 2000 offers
    // the shop, 10000 and 12000 offer cash, while the hall offers the shop even for 12000.
    const Case cases[] = {
        {RoomListNoMoneyPopup::HallType, 1234567, 2000,
         PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_1") + "1,234,567" + PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_2"),
         "cancelBtn", "shopBtn"},
        {RoomListNoMoneyPopup::HallType, "20000", 12000,
         PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_1") + "20,000" + PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_2"),
         "cancelBtn", "shopBtn"},
        {RoomListNoMoneyPopup::HallType, nullptr, 12000, warn, "cancelBtn", "shopBtn"},
        {RoomListNoMoneyPopup::RoomType, nullptr, 2000, warn, "exitRoomBtn", "shopBtn"},
        {RoomListNoMoneyPopup::RoomType, 500, 12000, warn, "exitRoomBtn", "addCashBtn"},
        {RoomListNoMoneyPopup::RoomType, nullptr, 10000, warn, "exitRoomBtn", "addCashBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + json::encode(c.minTake) + " in " + std::to_string(c.gameId));
        // Set before the dialog is made, because the buttons are chosen in its constructor: their
        // names are read below before show().
        app().gameId = c.gameId;
        auto dialog = std::make_shared<RoomListNoMoneyPopup>(c.kind, c.minTake);
        EXPECT_EQ(dialog->leftBtn()->getName(), c.left);
        EXPECT_EQ(dialog->rightBtn()->getName(), c.right);
        dialog->show();
        shown();
        EXPECT_EQ(headless().labelText("message"), c.message);
        // 360 - 4 = 356, so the dialog rests slightly off the middle of the 720-high screen.
        EXPECT_EQ(dialog->getPositionY(), 720.f / 2 - 4);
        EXPECT_EQ(dialog->rightBtn()->findByName("coin") != nullptr, std::string(c.right) == "shopBtn");
        // Without this the next case could find the "message" label of the dialog before it.
        qz().PopupManager->removeAllPopup();
    }
}

TEST_F(LobbyPopups, TheDialogsButtonsCloseItOpenTheShopLeaveTheTableOrAddCash) {
    EventCounter events{EVENT_NAMES.EXIT_ROOM};
    app().gameId = 2000;
    std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::HallType, 100)->show();
    shown();
    ASSERT_TRUE(headless().tap("cancelBtn"));
    shown();
    EXPECT_EQ(topName(), "");

    // Made without arguments, the dialog still offers the shop button.
    std::make_shared<RoomListNoMoneyPopup>()->show();
    shown();
    ASSERT_TRUE(headless().tap("shopBtn"));
    shown();
    EXPECT_EQ(topName(), "MallPopup");
    EXPECT_EQ(qz().PopupManager->getPopups().size(), 1u) << "the dialog went first";
    qz().PopupManager->removeAllPopup();

    // At a table, Quit asks the room to leave and the dialog stays until the room goes.
    auto table = std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::RoomType);
    table->show();
    shown();
    ASSERT_TRUE(headless().tap("exitRoomBtn"));
    shown();
    EXPECT_EQ(events.count("EXIT_ROOM"), 1u);
    // Compares the pointer and not just the name, so a second dialog of the same type would fail
    // here.
    EXPECT_EQ(topPopup<RoomListNoMoneyPopup>(), table);
    qz().PopupManager->removeAllPopup();

    app().gameId = 12000;
    std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::RoomType)->show();
    shown();
    ASSERT_TRUE(headless().tap("addCashBtn"));
    // The cash request has to be answered before it is counted and before the dialog is expected
    // to be gone.
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("ExchangeCash-addCash"), 1u);
    shown();
    EXPECT_EQ(topName(), "");
}

TEST_F(LobbyPopups, CloseCallbacksRunOnceHoweverThePopupCloses) {
    using Make = std::function<PanelPtr(std::function<void()>)>;
    // The three constructors take different arguments, so each is wrapped in a maker that needs
    // the close callback alone. With four ways to close, the loops below make twelve rounds.
    const std::pair<const char*, Make> popups[] = {
        {"FirstPay", [](std::function<void()> cb) { return std::make_shared<FirstPay>(cb); }},
        {"ActivityPopup", [](std::function<void()> cb) { return std::make_shared<ActivityPopup>(std::nullopt, cb); }},
        {"SignPopup",
         [](std::function<void()> cb) { return std::make_shared<SignPopup>(Json{{"reward_info", {{"num", 0}}}}, cb); }},
    };
    enum class Way { BackKey, CloseMark, TapBeside, SceneChange };
    // The offer loads itself behind the spinner, which holds the back key while it shows.
    peer.setReply("Pay-firstPay", testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", {{"id", "first_1"}}}}));
    for (const auto& [name, make] : popups) {
        for (Way way : {Way::BackKey, Way::CloseMark, Way::TapBeside, Way::SceneChange}) {
            SCOPED_TRACE(std::string(name) + " closed by way " + std::to_string(static_cast<int>(way)));
            // A scene change leaves the app in the login scene, so the next round has to enter the
            // lobby again. The scene change round itself also starts from a fresh lobby.
            if (way == Way::SceneChange || app().name != "HallScene") enterLobby();
            int calls = 0;
            auto popup = make([&calls] { ++calls; });
            popup->show();
            shown();
            // The back key waits while a spinner turns (the activity list being asked for).
            ASSERT_TRUE(settle());
            switch (way) {
            case Way::BackKey: headless().pressBack(); break;
            case Way::CloseMark: ASSERT_TRUE(headless().tap("close")); break;
            // A point at the left edge, halfway up the screen, which lies outside the panel.
            case Way::TapBeside: headless().tapAt({8, 360}); break;
            case Way::SceneChange: rdv::poker().enterScene("app.scenes.LoginScene"); break;
            }
            shown();
            // Exactly one call: a way of closing that skips the callback fails, and so does one
            // that runs it both on the tap and on removal.
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(popup->isClear);
        }
    }
}

TEST_F(LobbyPopups, TheMessagePopupTellsTheScreensAsItLeaves) {
    EventCounter events{EVENT_NAMES.EVT_NEW};
    auto popup = std::make_shared<MessagePopup>();
    popup->show();
    shown();
    EXPECT_EQ(events.count("EVT_NEW"), 0u) << "no mail loaded, nothing recounted";
    popup->hide();
    shown();
    EXPECT_EQ(events.count("EVT_NEW"), 1u);
    // The same object is shown a second time, which proves that the event belongs to each hide and
    // not to the first one only.
    popup->show();
    shown();
    popup->hide();
    shown();
    EXPECT_EQ(events.count("EVT_NEW"), 2u);
}

TEST_F(LobbyPopups, TheSettingsUpdateButtonOpensTheStorePromptWhenTheGatewayOfferedOne) {
    constants().updatePack = {{"isShowUpdate", true}, {"force", 0}, {"content", "New tables"}, {"url", "https://store.example/app"}};
    auto popup = std::make_shared<SettingPopup>();
    popup->show();
    shown();
    // Checked before the tap, so that a button left hidden is told apart from a tap that opens
    // nothing.
    ASSERT_TRUE(popup->updateBtn()->isVisible());
    ASSERT_TRUE(headless().tap("updateBtn"));
    shown();
    EXPECT_TRUE(topPopup<UpdateWindow>());
}

TEST_F(LobbyPopups, AStorePurchaseIsFinishedOnceTheBackendHasIt) {
    settings::PLATFORM = "ios";
    MallUtil mall;
    // Pairs of the backend's ret and the finishes expected: 0 and 2 both finish the purchase, 1
    // leaves it unfinished.
    for (auto [ret, finishes] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(ret);
        peer.setReply("Pay-iap", HttpPeer::Reply::json({{"ret", ret}}));
        // The bridge's counter runs on through the loop, so each round looks at the difference.
        const int before = lobby->finishPays;
        mall.requestIospay("chips_100", "receipt-x");
        // The spinner must be up as soon as the call returns, before any reply has been handled.
        EXPECT_TRUE(qz().ui->Loading->isVisible());
        ASSERT_TRUE(settle());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(lobby->finishPays - before, finishes);
    }
    EXPECT_EQ(paramOf("Pay-iap"), Json({{"receipt", "receipt-x"}, {"id", "chips_100"}, {"gid", constants().GID}}));
    // Every plug-in made so far is started by the lobby; the desktop's never reports back.
    auto& purchases = *qz().PurchaseManager;
    purchases.initPayPlugin(PurchaseManager::CHECKOUT);
    // No plug-in exists for 7, and asking for one must leave the manager without an entry for it,
    // as checked below.
    purchases.initPayPlugin(7);
    EXPECT_TRUE(purchases.hasPayPlugin(PurchaseManager::CHECKOUT));
    EXPECT_FALSE(purchases.hasPayPlugin(7));
    bool reported = false;
    // The check follows at once, with no frames run between, so it shows that setup() doesn't call
    // back from within itself.
    purchases.setup(std::nullopt, [&](bool) { reported = true; }, nullptr);
    EXPECT_FALSE(reported);
}
