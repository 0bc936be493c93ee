/*
 * Drives the gold lobby scene headlessly against a scripted HTTP peer and a game server, and
 * checks what a player would see and what goes over the wire. A test first puts its data in place
 * (stored room list, gold, canned replies, server address) and then enters the scene, because the
 * rows are built from what is there at that moment. Settling lets the requests of the entry
 * finish, after which the tests read labels, recorded requests and opened web pages. Taps go to
 * buttons by name, with roomBtn0 for the first row.
 */
#include <future>

#include <gtest/gtest.h>

#include "app/bars/BarsFixture.h"
#include "app/module/gold/UserInfoPopup.h"
#include "app/pokerUI/Panel.h"
#include "app/popup/FeedbackPopup.h"
#include "app/scenes/GoldLobbyScene.h"
#include "core/utils/PushCenter.h"
#include "support/Screenshots.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using barstest::BarsFixture;
using barstest::P;
using barstest::roomListOf;
using testpeer::HttpPeer;

namespace {

class GoldList : public BarsFixture {
protected:
    // The returned reference does not own the scene. A test that enters the list again has to use
    // the new scene, not a reference from an earlier entry.
    GoldLobbyScene& enterGoldList() {
        enter("app.scenes.GoldLobbyScene");
        auto* scene = dynamic_cast<GoldLobbyScene*>(headless().scene().get());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // Looks the current scene up at each call, so the row helpers below follow a re-entry by
    // themselves. It may be called only while the gold lobby is the current scene: for another
    // scene the cast gives null.
    GoldLobbyScene& scene() { return *dynamic_cast<GoldLobbyScene*>(headless().scene().get()); }
    template <class T>
    std::shared_ptr<T> topPopup() {
        // The newest popup is the last one on the stack. Null means either that nothing is open or
        // that the top popup is of another type, so one null check in a test covers both.
        const auto& stack = qz().PopupManager->getPopups();
        return stack.empty() ? nullptr : std::dynamic_pointer_cast<T>(stack.back().popup);
    }
    std::string column(size_t row, const char* name) {
        auto cell = scene().listView()->getItems().at(row);
        auto label = std::dynamic_pointer_cast<engine::Label>(cell->getChildren().at(0)->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    std::string buttonText(size_t row) { return scene().rows().at(row).button->getLabel()->getString(); }
    // The picture of the button's normal state tells the look, since the options keep the file
    // name it was built with.
    std::string buttonPicture(size_t row) { return scene().rows().at(row).button->options().normal; }
};

}  // namespace

TEST_F(GoldList, RowsShowTheStoredGoldLevelsInTheirOrderAndThenTheirOnlineCounts) {
    // The server's order, not sorted; the chip game's rows are not shown.
    storeRoomList(roomListOf(Json::array({{12002, 10000, 6, 100}, {12001, 1000, 5, 10}, {12003, 100000, 2, 1000}})));
    // A stored row is level, minimum entry, players, boot, with money in hundredths: {12002,
    // 10000, 6, 100} shows as 100.00 minimum, 6 players and 1.00 boot.
    auto& gold = enterGoldList();
    ASSERT_EQ(gold.listView()->getItems().size(), 3u);
    EXPECT_EQ(column(0, "name"), "Classic");
    EXPECT_EQ(column(0, "people"), "6 Players");
    EXPECT_EQ(column(0, "boot"), "\u20b9 1.00");
    EXPECT_EQ(column(0, "minEntry"), "\u20b9 100.00");
    EXPECT_EQ(column(1, "minEntry"), "\u20b9 10.00");
    EXPECT_EQ(column(2, "boot"), "\u20b9 10.00");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(column(i, "online"), "0") << "until the counts arrive";

    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Room-getAllRoomList"), 0u) << "a stored list is not fetched";
    ASSERT_EQ(posted("Room-getOnline"), 1u);
    EXPECT_EQ(paramOf("Room-getOnline"), Json({{"gid", 12000}}));
    // Counts are matched by level and not by row position: 12001 stands second in this list and
    // gets 128, the same count it gets as the first row in other tests.
    EXPECT_EQ(column(0, "online"), "64");
    EXPECT_EQ(column(1, "online"), "128");
    EXPECT_EQ(column(2, "online"), "9");
}

TEST_F(GoldList, EachRowLooksPlayableOnlyWhenTheGoldReachesItsMinimumEntry) {
    struct Case {
        // Kept as Json so that one table can hold a number, a text and a null, the forms a minimum
        // entry takes in these cases.
        Json leastTake;
        const char* button;
        const char* picture;
        const char* minEntry;
    };
    const Case cases[] = {
        {4999, "Play now", "resource/goldlobby/play_now.png", "\u20b9 49.99"},
        {5000, "Play now", "resource/goldlobby/play_now.png", "\u20b9 50.00"},  // exactly the balance
        {"5000", "Play now", "resource/goldlobby/play_now.png", "\u20b9 50.00"},
        {5001, "Add Cash", "resource/goldlobby/add_gold.png", "\u20b9 50.01"},
        {nullptr, "Add Cash", "resource/goldlobby/add_gold.png", "\u20b9 0.00"},  // no minimum entry
    };
    Json rows = Json::array();
    // The rows share one level, because the minimum entry alone is meant to make the difference
    // here.
    for (const auto& c : cases) rows.push_back({12001, c.leastTake, 5, 10});
    storeRoomList(roomListOf(rows));
    // The gold is set before the scene is made, since the button's look is decided when the row is
    // built and is not renewed by a later change of gold.
    player().setGold(5000);
    enterGoldList();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The dumped value names the failing case, and the quotes in the dump keep the text "5000"
        // apart from the number 5000.
        SCOPED_TRACE(cases[i].leastTake.dump());
        EXPECT_EQ(buttonText(i), cases[i].button);
        EXPECT_EQ(buttonPicture(i), cases[i].picture);
        EXPECT_EQ(column(i, "minEntry"), cases[i].minEntry);
    }
}

// Follows one scene through changes of gold to show that the decision is made at the tap,
// independent of the look. The list of table requests keeps growing through the test, so its size
// after each tap tells whether that tap sent one: 1, still 1, 2, 3, still 3.
TEST_F(GoldList, ATapAsksForATableOfItsLevelWhenTheGoldReachesItsMinimumAtTheMomentOfTheTap) {
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}, {12002, 10000, 5, 100}, {12003, nullptr, 5, 1000}})));
    player().setGold(1000);
    // The address has to be known before entering, because entering opens the link. Without it the
    // first tap would merely reconnect and ask for no table.
    pointAtServer();
    enterGoldList();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(settle());

    ASSERT_TRUE(headless().tap("roomBtn0"));
    // Two messages are expected in all: the login and then the table request.
    ASSERT_TRUE(server.waitForReceived(2));
    ASSERT_EQ(requests(P::CLI_GET_TABLEID).size(), 1u);
    const Json sent = requests(P::CLI_GET_TABLEID)[0];
    EXPECT_EQ(sent["uid"], 1001);
    EXPECT_EQ(sent["gameId"], 12000);
    // The game id is the key under which the room list holds the gold rows, while the level comes
    // from the tapped row.
    EXPECT_EQ(sent["level"], 12001);

    // Short of gold: the add-cash page, with the login token on its address.
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("roomBtn1"));
    // The page opens after the HTTP reply with its address has come, so the test waits for it
    // before looking at the request and the page.
    ASSERT_TRUE(waitUntil([&] { return !bars->pages.empty(); }));
    EXPECT_EQ(paramOf("ExchangeCash-addCash"), Json({{"gid", 2004}, {"typeLang", 0}}));
    EXPECT_EQ(bars->pages[0].address, peer.baseUrl() + "/web/addcash?token=tok1001");
    EXPECT_EQ(bars->pages[0].type, "2");
    EXPECT_EQ(bars->pages[0].title, "Add Cash");

    // A row without a minimum entry looks short of gold, yet lets the request through.
    headless().advance(0.2);
    EXPECT_EQ(buttonText(2), "Add Cash");
    ASSERT_TRUE(headless().tap("roomBtn2"));
    // Size 2 also proves that the tap on the second row sent no table request, as that would have
    // made it 3.
    ASSERT_TRUE(waitUntil([&] { return requests(P::CLI_GET_TABLEID).size() == 2; }));
    EXPECT_EQ(requests(P::CLI_GET_TABLEID)[1]["level"], 12003);

    // After a top-up the add-cash row asks for its table; the look stays as built.
    player().setGold(10000);
    // The new gold, 10000, equals the second row's minimum exactly, which is enough.
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("roomBtn1"));
    ASSERT_TRUE(waitUntil([&] { return requests(P::CLI_GET_TABLEID).size() == 3; }));
    EXPECT_EQ(requests(P::CLI_GET_TABLEID)[2]["level"], 12002);
    EXPECT_EQ(buttonText(1), "Add Cash");

    // And a "Play now" row tapped after the gold fell opens the add-cash page.
    player().setGold(999);
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("roomBtn0"));
    ASSERT_TRUE(waitUntil([&] { return bars->pages.size() == 2; }));
    // With 999 against a minimum of 1000 the tap must not ask for a table, so the count stays at
    // the three requests made before.
    EXPECT_EQ(requests(P::CLI_GET_TABLEID).size(), 3u);
}

// Plays the whole way from the tap over the server's answer to the room scene, with a server of
// its own that deals tables.
TEST_F(GoldList, TheGameServersTableTakesThePlayerToTheRoom) {
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}})));
    player().setGold(500000);
    // The dealer logs the player in and hands out the tables.
    testpeer::GameServer dealing;
    dealing.runDealer();
    pointAt(dealing);
    enterGoldList();
    // The tap must wait for the link, because a tap while it is down reopens it and sends no
    // request.
    ASSERT_TRUE(waitUntil([] { return qz().socket.GameSocket->isConnected(); }));
    ASSERT_TRUE(headless().tap("roomBtn0"));
    ASSERT_TRUE(waitUntil([] { return app().name == "RedorevRoomScene"; }));
    EXPECT_EQ(app().gameId, 12000);
    // The table number is the dealer's choice, so the test asks just for a positive one.
    EXPECT_GT(app().tid, 0);
}

TEST_F(GoldList, WhileTheLinkIsDownATapReopensItAndSendsNothing) {
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}})));
    // Exactly the minimum entry, so a lack of gold cannot be the reason why nothing is sent.
    player().setGold(1000);
    enterGoldList();  // no address: the link stays down
    ASSERT_FALSE(qz().socket.GameSocket->isConnected());
    // The address is given after the scene was entered, so that the tap is what brings the link
    // up.
    pointAtServer();
    ASSERT_TRUE(headless().tap("roomBtn0"));
    ASSERT_TRUE(loggedIn()) << "the tap reconnected";
    // A few more frames give a request that was kept back until the login a chance to show up.
    headless().runFrames(5);
    EXPECT_TRUE(requests(P::CLI_GET_TABLEID).empty());
}

TEST_F(GoldList, ButtonsIgnoreTapsWhileAPopupIsOpen) {
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}, {12002, 10000, 5, 100}})));
    // With 1000 gold the first row would ask for a table and the second would open the add-cash
    // page, so both outcomes of a row tap are covered.
    player().setGold(1000);
    pointAtServer();
    enterGoldList();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(settle());
    // A popup without closing strips or dimmer, so that the taps reach the scene's buttons.
    auto popup = std::make_shared<Panel>(engine::Size{200, 100}, std::nullopt, true);
    popup->showPanel_({.modal = false, .at = {640, 700}});
    for (const char* name : {"roomBtn0", "roomBtn1", "addCashBtn", "cashOutBtn", "backBtn", "headerBtn", "feedbackBtn"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(headless().tap(name));
        headless().advance(0.2);
    }
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requests(P::CLI_GET_TABLEID).empty());
    EXPECT_EQ(posted("ExchangeCash-addCash") + posted("ExchangeCash-kyc"), 0u);
    // One popup means that the avatar and feedback buttons opened nothing and that the panel
    // itself is still there.
    EXPECT_EQ(qz().PopupManager->getPopups().size(), 1u);
    EXPECT_EQ(app().name, "GoldLobbyScene");
    EXPECT_FALSE(popup->isClear);
}

// Holds the fetch reply back to see the scene before its rows exist, then lets it go and follows
// the list into the rows, the counts and the store.
TEST_F(GoldList, WithoutAStoredListTheListIsFetchedOnceAndItsRowsComeWithTheReply) {
    for (const char* stored : {"", "not json"}) {
        SCOPED_TRACE(stored);
        // The reply is held on the peer until the test lets it go, so that the rows are seen
        // empty before it however fast it would come.
        std::promise<void> release;
        // A shared future can be copied into the handler and waited on again, should the handler
        // run more than once.
        auto released = release.get_future().share();
        // Fulfils the promise at most once, because a second set_value would throw. The destructor
        // covers the early return of a failed ASSERT, so the handler is released on that path too;
        // after a normal call it does nothing.
        struct LetGo {
            std::promise<void>& p;
            bool done = false;
            void operator()() {
                if (!done) p.set_value();
                done = true;
            }
            ~LetGo() { (*this)(); }
        } letGo{release};
        const auto reply =
            HttpPeer::Reply::json({{"ret", 0}, {"info", roomListOf(Json::array({{12001, 1000, 5, 10}}))}});
        // The future and the reply are captured by value, since the handler stays with the peer
        // after this pass's locals are gone.
        peer.answerCommand("Room-getAllRoomList", [released, reply](const HttpPeer::ReceivedRequest&) {
            released.wait();
            return std::optional(reply);
        });
        qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, stored);
        // The peer's record grows over both passes, so the check is relative: a pass that starts
        // at 1 must end at 2.
        const size_t before = posted("Room-getAllRoomList");
        auto& gold = enterGoldList();
        // Ends as soon as the peer has the request, while the reply is still held. The empty rows
        // seen below are thus the state during a fetch.
        ASSERT_TRUE(waitUntil([&] { return peer.receivedCommand("Room-getAllRoomList").size() > before; }));
        headless().runFrames(3);
        EXPECT_TRUE(gold.rows().empty());
        letGo();
        ASSERT_TRUE(settle());
        EXPECT_EQ(posted("Room-getAllRoomList"), before + 1);
        ASSERT_EQ(gold.rows().size(), 1u);
        EXPECT_EQ(column(0, "online"), "128");
        // The fetched list is stored for the next visit.
        EXPECT_EQ(json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO))["list"]["12000"][0][0], 12001);
    }
}

TEST_F(GoldList, AFailedFetchLeavesTheListEmpty) {
    peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json({{"ret", 1}}));
    auto& gold = enterGoldList();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(gold.rows().empty());
    // The online counts are asked for once there is a list, so a failed fetch must not lead to
    // that request.
    EXPECT_EQ(posted("Room-getOnline"), 0u);
}

TEST_F(GoldList, OnlineCountsGoByLevelAndAFailedReplyKeepsThemAtZero) {
    // Two rows of one level show one count; a level the reply leaves out shows 0.
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}, {12001, 1000, 5, 10}, {12009, 1000, 5, 10}})));
    // A count may come as text or as a number, and the one for 12002, a level without a row, is
    // simply not used.
    peer.setReply("Room-getOnline", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"12001", "31"}, {"12002", 4}}}}));
    enterGoldList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(column(0, "online"), "31");
    EXPECT_EQ(column(1, "online"), "31");
    EXPECT_EQ(column(2, "online"), "0");
    // The label carries its row's level as its tag.
    EXPECT_EQ(scene().rows()[0].online->getTag(), 12001);

    HttpPeer::Reply notJson;
    notJson.body = "<html>";
    // Three ways to fail: a nonzero ret that still carries a count of 7, an HTTP error, and a body
    // that is not JSON. Entering anew makes new rows, so the earlier 31 cannot linger and 0 is the
    // starting value left in place.
    for (const auto& reply :
         {HttpPeer::Reply::json({{"ret", 2}, {"info", {{"12001", 7}}}}), HttpPeer::Reply::error(500), notJson}) {
        SCOPED_TRACE(reply.body);
        peer.setReply("Room-getOnline", reply);
        enterGoldList();
        ASSERT_TRUE(settle());
        EXPECT_EQ(column(0, "online"), "0");
    }
}

TEST_F(GoldList, ARowWithoutALevelTagsItsCountOneAndTakesTheCountOfOne) {
    // Checks the rule without a scene first: a row read from an empty array has the online key 1,
    // and the count 3 listed under "1" becomes the text "3".
    EXPECT_EQ(GoldLobbyScene::onlineText({{"1", 3}}, GoldRoom::read(barstest::goldMap(), Json::array()).onlineKey()),
              "3");
    storeRoomList(roomListOf(Json::array({Json::array({nullptr, 1000, 5, 10})})));
    peer.setReply("Room-getOnline", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"1", 3}}}}));
    enterGoldList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene().rows()[0].online->getTag(), 1);
    EXPECT_EQ(column(0, "online"), "3");
}

TEST_F(GoldList, TheBalanceShowsHundredthsWithGroupedThousandsAndFollowsTheRefresh) {
    player().setGold(123456789);
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Guest 1001"}, {"gold", 250050}}}}));
    auto& gold = enterGoldList();
    // Read before the reply is handled, so it is the local gold: 123456789 hundredths give
    // 1,234,567.89. After settling, the same label shows the server's 250050 as 2,500.50.
    EXPECT_EQ(gold.balanceLabel()->getString(), "1,234,567.89");
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("User-info"), 1u) << "entering refreshes the balances";
    EXPECT_EQ(gold.balanceLabel()->getString(), "2,500.50");
}

TEST_F(GoldList, CashOutOpensTheWithdrawPageAndBackGoesToTheLobby) {
    enterGoldList();
    ASSERT_TRUE(headless().tap("cashOutBtn"));
    ASSERT_TRUE(waitUntil([&] { return !bars->pages.empty(); }));
    EXPECT_EQ(paramOf("ExchangeCash-kyc"), Json({{"typeLang", 0}}));
    EXPECT_EQ(bars->pages[0].address, peer.baseUrl() + "/web/kyc?token=tok1001");
    // The page type tells the two cash pages apart: "1" for withdrawing here, "2" for adding cash
    // below.
    EXPECT_EQ(bars->pages[0].type, "1");
    EXPECT_EQ(bars->pages[0].title, "Withdraw");

    ASSERT_TRUE(headless().tap("addCashBtn"));
    ASSERT_TRUE(waitUntil([&] { return bars->pages.size() == 2; }));
    EXPECT_EQ(bars->pages[1].type, "2");

    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("backBtn"));
    headless().runFrames(1);
    EXPECT_EQ(app().name, "HallScene");
}

TEST_F(GoldList, TheAvatarOpensTheGoldProfileAndFeedbackIsTheGoldKind) {
    player().setGold(123456);
    enterGoldList();
    ASSERT_TRUE(headless().tap("headerBtn"));
    auto profile = topPopup<gold::UserInfoPopup>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(headless().labelText("uid"), "1001");
    EXPECT_EQ(headless().labelText("total"), "1,234.56");
    // Its withdraw link opens the cash-out page, as the list's own button does.
    ASSERT_TRUE(headless().tap("withdrawBtn"));
    ASSERT_TRUE(waitUntil([&] { return !bars->pages.empty(); }));
    EXPECT_EQ(bars->pages[0].type, "1");
    // The profile has to go first, because the scene's buttons ignore taps while a popup is open.
    qz().PopupManager->removeAllPopup();
    headless().advance(0.3);

    ASSERT_TRUE(headless().tap("feedbackBtn"));
    auto feedback = topPopup<FeedbackPopup>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->type(), FeedbackPopup::GOLD_FEEDBACK);
}

TEST_F(GoldList, PicturesWithWordsFollowTheLanguageStoredWhenTheSceneIsMade) {
    for (auto [language, suffix] : {std::pair{0, "_en.png"}, std::pair{1, "_india.png"}, std::pair{2, "_india.png"}}) {
        SCOPED_TRACE(language);
        // Stored before entering, because the scene picks its pictures while it is being made.
        qz().GameState->putInt(Const::KEY_LANGUAGE, language);
        enterGoldList();
        for (auto [button, stem] : {std::pair{"addCashBtn", "gold_add"}, std::pair{"feedbackBtn", "feedback"},
                                    std::pair{"cashOutBtn", "get_gold"}, std::pair{"backBtn", "lobby_back"}}) {
            auto found = std::dynamic_pointer_cast<UIButton>(headless().find(button));
            ASSERT_NE(found, nullptr) << button;
            EXPECT_EQ(found->options().normal, std::string("resource/goldlobby/") + stem + suffix);
        }
        // Changing the language afterwards leaves the scene as it was made.
        qz().GameState->putInt(Const::KEY_LANGUAGE, language == 0 ? 2 : 0);
        // The language was just switched to one with the other suffix (0 to 2, and 1 or 2 to 0),
        // so a scene that followed the change would show a different file name here.
        EXPECT_EQ(std::dynamic_pointer_cast<UIButton>(headless().find("backBtn"))->options().normal,
                  std::string("resource/goldlobby/lobby_back") + suffix);
    }
}

TEST_F(GoldList, LeavingDropsItsListenersAndALateCountReachesNoRow) {
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}})));
    // The lambda is called on the spot to build a reply with a delay. The 200 ms leave time to
    // enter the hall before the counts come in.
    peer.setReply("Room-getOnline", [] {
        auto reply = HttpPeer::Reply::json({{"ret", 0}, {"info", {{"12001", 5}}}});
        reply.delay = std::chrono::milliseconds(200);
        return reply;
    }());
    enterGoldList();
    enter("app.scenes.HallScene");
    for (const char* event : {GoldLobbyScene::KEY_UPDATE_DATA, GoldLobbyScene::KEY_UPDATE_ONLINE})
        EXPECT_EQ(PushCenter::listenerCount(event), 0u) << event;
    // Lets the delayed reply arrive with the hall on screen. The event pushed by hand afterwards
    // repeats the case directly, and passing means that neither one touches the rows that are
    // gone.
    ASSERT_TRUE(settle());
    PushCenter::pushEvent(GoldLobbyScene::KEY_UPDATE_ONLINE, {{"12001", 5}});
}

TEST_F(GoldList, ARoomListThatComesAfterLeavingIsStoredAndTouchesNoScene) {
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, "");
    // The delay makes the list arrive after the hall has been entered, so storing it cannot depend
    // on the scene that asked for it.
    peer.setReply("Room-getAllRoomList", [] {
        auto reply =
            HttpPeer::Reply::json({{"ret", 0}, {"info", roomListOf(Json::array({{12001, 1000, 5, 10}}))}});
        reply.delay = std::chrono::milliseconds(200);
        return reply;
    }());
    enterGoldList();
    enter("app.scenes.HallScene");
    ASSERT_TRUE(settle());
    EXPECT_EQ(app().name, "HallScene");
    EXPECT_TRUE(json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO)).is_object());
}

TEST_F(GoldList, ScreenshotOfTheListWithItsCountsAndBothButtonLooks) {
    // Written as build/<preset>/screenshots/gold_room_list.png for people to look at.
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(headless());
    storeRoomList(roomListOf(Json::array({{12001, 1000, 5, 10}, {12002, 10000, 5, 100}, {12003, 100000, 5, 1000},
                                          {12004, 500000, 3, 5000}})));
    // 250050 lies above the first three minimums and below the fourth, 500000, so the picture
    // shows three "Play now" buttons and one "Add Cash".
    player().setGold(250050);
    enterGoldList();
    ASSERT_TRUE(settle());
    // Makes sure that the counts are in the labels before the frame is drawn and saved.
    ASSERT_EQ(column(0, "online"), "128");
    headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/gold_room_list.png"));
    // The first row's "Play now" is green, the last row's "Add Cash" orange.
    const float buttonX = (1280 - GoldLobbyScene::LIST_WIDTH) / 2 + GoldLobbyScene::COLUMN_X[4] +
                          GoldLobbyScene::BUTTON_AFTER_ONLINE - 70;
    // The first row is sampled at y = 290 + 240 - 48 = 482. Rows are 96 apart and y grows upwards,
    // so the fourth one is at 482 - 288 = 194.
    testsupport::Rgb play = testsupport::pixelAt(renderer, buttonX, 290 + 240 - 48);
    testsupport::Rgb add = testsupport::pixelAt(renderer, buttonX, 290 + 240 - 48 - 3 * 96);
    EXPECT_GT(play.g, play.r) << "green";
    EXPECT_GT(add.r, add.b) << "orange";
    // The measurer is set for the label class as a whole and would outlast this test, so it is
    // cleared at the end.
    engine::Label::setTextMeasurer(nullptr);
}
