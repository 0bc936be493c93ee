// The road to a table: the quick start's level choice for the chip and the gold game, the level
// chooser's cards and taps, the table request on the game link, and the game server's answer
// taking the player into the table.
#include <gtest/gtest.h>

#include "app/module/gold/LobbyScene.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "app/hall/LobbyFixture.h"
#include "app/common/GameState.h"
#include "app/manager/TopTipManager.h"

using namespace rdv;
using namespace hallttest;

namespace {

// Rows as the backend sends them: level, least_take, quick_range, open, baseChip.
Json rowsOf(std::initializer_list<Json> rows) {
    // Starting from an explicit array keeps no rows an empty list and a single row a list holding
    // one row.
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(row);
    return list;
}

void storeRoomList(const Json& rows2000, const Json& rows12000) {
    // The map gives each column's place in a row, counted from 1: in {2001, 1000, {0, -1}, 1, 100}
    // least_take 2 finds 1000 and baseChip 5 finds 100. Both games are written on every call, so
    // nothing from an earlier list remains.
    Json info = {{"list", {{"2000", rows2000}, {"12000", rows12000}}},
                 {"map", {{"level", 1}, {"least_take", 2}, {"quick_range", 3}, {"open", 4}, {"baseChip", 5}}}};
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(info));
}

}  // namespace

// The lobby, logged in on the game server.
class TableRoad : public LobbyFixture {
protected:
    // Table requests travel over the game link, so the login must be through before a test sends
    // its first event.
    TableRoad() {
        player().setHallIP(hallAddress());
        enterLobby();
        EXPECT_TRUE(loggedIn());
        EXPECT_TRUE(settle());
    }
    // The level of every table request, once the link has carried them.
    std::vector<int> tableRequests(size_t atLeast = 0) {
        // The wait's result is not checked: on a timeout the levels that did arrive are returned,
        // and the caller's comparison reports the shortfall. With the default of 0 the condition
        // holds from the start.
        waitUntil([&] { return requests(P::CLI_GET_TABLEID).size() >= atLeast; });
        std::vector<int> levels;
        for (auto& r : requests(P::CLI_GET_TABLEID)) {
            EXPECT_EQ(r["uid"], 1001);
            levels.push_back(r["level"].get<int>());
        }
        return levels;
    }
    // Asked of the hall each time, because an event can put another chooser in place; a reference
    // kept across such an event may be stale.
    LobbyScene& chooser() { return *hall().lobbyLayer(); }
    std::string tip() const {
        const auto& tips = *qz().TopTipManager;
        return tips.current() ? tips.current()->text : "";
    }
    // The tips of this text on screen and waiting.
    size_t tipCount(const std::string& text) const {
        // The queue counts too, since a new tip may have to wait behind the one on screen.
        const auto& tips = *qz().TopTipManager;
        size_t n = tips.current() && tips.current()->text == text ? 1 : 0;
        for (const auto& t : tips.getQueue()) n += t.text == text;
        return n;
    }
};

TEST_F(TableRoad, TheQuickStartPicksItsLevelByTheBalance) {
    const Json chips = rowsOf({{2001, 1000, {0, -1}, 1, 100}, {2002, 20000, {0, -1}, 1, 1000}});
    // The bands leave out their lower end and include their upper one, and -1 means no upper end:
    // 100 falls in the first, 101 to 500 in the second, 501 and more in the third. The first row's
    // minimum of 50 decides whether the player may start at all.
    const Json gold = rowsOf({{12001, 50, {0, 100}, 1, 10}, {12002, 100, {100, 500}, 1, 100}, {12003, 500, {500, -1}, 1, 1000}});
    // A balance of 900 fits the second and the third range, but the third row has open 0, so 12002
    // is expected.
    const Json goldLastClosed = rowsOf({{12001, 0, {0, 100}, 1}, {12002, 100, {100, -1}, 1}, {12003, 500, {500, -1}, 0}});
    // Rows of two columns have no range to match, so the first row is taken, although 900 would
    // also cover the second row's minimum.
    const Json noRange = rowsOf({{12001, 0}, {12002, 100}});
    struct Case {
        int game;
        long long balance;
        Json rows;
        int level;            // the level asked for; 0: none
        const char* outcome;  // "" nothing else, "tip", "dialog"
    };
    const Case cases[] = {
        {2000, 999, chips, 0, "tip"},
        {2000, 1000, chips, 2001, ""},  // exactly the minimum is enough
        {2000, 5000000, chips, 2001, ""},  // the chip game always takes its first level
        {2000, 5000, Json::array(), 0, "tip"},
        {12000, 49, gold, 0, "dialog"},
        {12000, 50, gold, 12001, ""},  // in no band above 50: row 1
        {12000, 300, gold, 12002, ""},
        {12000, 500, gold, 12002, ""},  // the max is inclusive
        {12000, 501, gold, 12003, ""},
        {12000, 100, gold, 12001, ""},  // the min is exclusive
        {12000, 900, goldLastClosed, 12002, ""},
        {12000, 900, noRange, 12001, ""},
        {12000, 900, Json::array(), 0, "dialog"},
    };
    // Requests pile up on the server over the whole loop, so each case waits for the running total
    // and then looks at the last one.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " with " + std::to_string(c.balance) + " in " + json::encode(c.rows));
        // A dialog left from the case before would otherwise be found as this case's outcome.
        qz().PopupManager->removeAllPopup();
        // Tips can outlive a case, so only the increase is judged.
        const size_t tipsBefore = tipCount(PopupKit::text("REDOREV", "LESS_MONEY"));
        // The other game gets an empty list here and a zero balance below, so a choice made from
        // the wrong list or the wrong purse cannot pass.
        storeRoomList(c.game == 2000 ? c.rows : Json::array(), c.game == 2000 ? Json::array() : c.rows);
        player().setMoney(c.game == 2000 ? c.balance : 0);
        player().setGold(c.game == 2000 ? 0 : c.balance);
        PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", c.game}});
        // The game is set in every case, also where the balance is short and no request follows.
        EXPECT_EQ(app().gameId, c.game);
        if (c.level) {
            ++sent;
            auto levels = tableRequests(sent);
            ASSERT_EQ(levels.size(), sent);
            EXPECT_EQ(levels.back(), c.level);
            EXPECT_EQ(requests(P::CLI_GET_TABLEID).back()["gameId"], c.game);
        }
        EXPECT_EQ(tipCount(PopupKit::text("REDOREV", "LESS_MONEY")) - tipsBefore, std::string(c.outcome) == "tip" ? 1u : 0u);
        auto dialog = topPopup<RoomListNoMoneyPopup>();
        EXPECT_EQ(dialog != nullptr, std::string(c.outcome) == "dialog");
        if (dialog) {
            EXPECT_EQ(headless().labelText("message"), PopupKit::text("REDOREV", "WARN_NO_MONEY")) << "no amount";
        }
    }
    EXPECT_EQ(tableRequests().size(), sent) << "no request where the balance was short";
    // Nine of the cases are for game 12000, and each event counted, including the two that ended
    // in the dialog.
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_12000"), 9);
}

TEST_F(TableRoad, AnEventWithoutAGameStartsTheFirstGameAndAnUnknownGameNothing) {
    // The minimum of 0 rules out a short balance as the reason for a missing request.
    storeRoomList(rowsOf({{2001, 0, {0, -1}, 1}}), Json::array());
    for (Json event : {Json{{"roomId", 10000}}, Json{{"roomId", "x"}}}) PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, event);
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_10000"), 0);
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, Json::object());
    // The whole list is compared, so this one entry also shows that the two unknown games before
    // it asked for nothing.
    EXPECT_EQ(tableRequests(1), std::vector<int>{2001});
}

TEST_F(TableRoad, WithoutAStoredListTheGamesChooserOpensAndFetchesIt) {
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, "");
    auto before = hall().lobbyLayer();
    // Entering the lobby may already have fetched the list, so the count is taken just before the
    // event.
    const size_t fetches = posted("Room-getAllRoomList");
    // Plenty of gold, so the missing list alone keeps the request from going out.
    player().setGold(1000000);
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", 12000}});
    EXPECT_EQ(app().gameId, 12000);
    EXPECT_NE(hall().lobbyLayer(), before) << "a chooser of the game asked";
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Room-getAllRoomList"), fetches + 1);
    // The list's arrival does not take up the quick start again: the player has to choose from the
    // cards.
    EXPECT_TRUE(requests(P::CLI_GET_TABLEID).empty());
}

TEST_F(TableRoad, WhileTheLinkIsDownARequestReopensItAndSendsNothing) {
    storeRoomList(rowsOf({{2001, 0, {0, -1}, 1}}), Json::array());
    server.closeConnection();
    // The client must have noticed the closed link first; otherwise the event could still be
    // handled as if it were up.
    ASSERT_TRUE(waitUntil([] { return !qz().socket.GameSocket->isConnected(); }));
    // Taken after the close and before the event, so one more connection is the reopened one.
    const int connections = server.connectionCount();
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", 2000}});
    ASSERT_TRUE(server.waitForConnections(connections + 1));
    ASSERT_TRUE(waitUntil([] { return qz().socket.GameSocket->isConnected(); }));
    // A request held back until the link returned would get these frames to go out.
    headless().runFrames(5);
    EXPECT_TRUE(requests(P::CLI_GET_TABLEID).empty()) << "the player taps again once it is back";
}

TEST_F(TableRoad, CardsTakeTheirSlotFromTheirLevelNotTheirPlace) {
    struct Case {
        Json levels;
        std::map<int, int> slotOfLevel;
    };
    // In this game 2001, 2002 and 2003 belong to slots 1, 2 and 3, whatever their order. 2004 has
    // no slot and gets no card, and a level given twice still fills one slot.
    const Case cases[] = {
        {{2003, 2001, 2002}, {{2003, 3}, {2001, 1}, {2002, 2}}},
        {{2001, 2002, 2003, 2004}, {{2001, 1}, {2002, 2}, {2003, 3}}},
        {{2002, 2003, 2001, 2001}, {{2002, 2}, {2003, 3}, {2001, 1}}},
        {{2001, 2004, 2003}, {{2001, 1}, {2003, 3}}},  // slot 2 stays empty
    };
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(json::encode(c.levels));
        Json rows = Json::array();
        int baseChip = 100;
        for (const auto& level : c.levels) rows.push_back({level, 1000, {0, -1}, 1, baseChip *= 10});
        // The game has to be set before the list is shown, since it decides which levels have a
        // slot.
        app().gameId = 2000;
        chooser().showRoomConfigList(rows, {{"level", 1}, {"least_take", 2}, {"baseChip", 5}});
        std::set<int> slots;
        for (const auto& [level, slot] : c.slotOfLevel) slots.insert(slot);
        std::set<int> shown;
        for (const auto& [slot, button] : chooser().hallItemBtn()) shown.insert(slot);
        EXPECT_EQ(shown, slots);
        // The slot map alone would not reveal leftovers. In the third case four rows give three
        // slots, so there must be exactly three children.
        EXPECT_EQ(chooser().getChildrenCount(), slots.size()) << "the earlier cards went";
        for (const auto& [slot, button] : chooser().hallItemBtn()) {
            EXPECT_EQ(button->getName(), "hallItemBtn" + std::to_string(slot));
            // Slots stand 308 apart, with slot 2 at 155 left of the middle: slot 1 is at -463 and
            // slot 3 at +153 from it.
            EXPECT_FLOAT_EQ(button->getPositionX(), win.width / 2 - 155 + 308.f * static_cast<float>(slot - 2));
            EXPECT_FLOAT_EQ(button->getPositionY(), win.height / 2 - 80);
        }
    }
    // A card shows its base chip as a plain number, 0 without one.
    chooser().showRoomConfigList(rowsOf({{2002, 1000, {0, -1}, 1, 2500}, {2001, 10}}),
                                 {{"level", 1}, {"least_take", 2}, {"baseChip", 5}});
    auto chip = [&](int slot) {
        auto label = chooser().hallItemBtn().at(slot)->findByName("baseChip");
        return label ? std::static_pointer_cast<engine::Label>(label)->getString() : "";
    };
    EXPECT_EQ(chip(2), "2500");
    // The second row ends after its minimum, so the fifth column named by the map is not there and
    // the chip reads 0.
    EXPECT_EQ(chip(1), "0");
    EXPECT_NE(chooser().hallItemBtn().at(1)->findByName("gameItemAnim"), nullptr);
    // Without a map nothing changes; a game without levels shows no card.
    chooser().showRoomConfigList(rowsOf({{2003, 0}}), nullptr);
    // These two are the cards of the call before, slots 2 and 1; the new row for 2003 was not
    // drawn.
    EXPECT_EQ(chooser().hallItemBtn().size(), 2u);
    app().gameId = 12000;
    chooser().showRoomConfigList(rowsOf({{12001, 0}}), {{"level", 1}});
    EXPECT_TRUE(chooser().hallItemBtn().empty());
}

TEST_F(TableRoad, ATapOnACardAsksForItsTableWhenTheChipsReachItsMinimum) {
    app().gameId = 2000;
    chooser().showRoomConfigList(rowsOf({{2001, 1000, {0, -1}, 1, 100}, {2002, 20000, {0, -1}, 1, 1000}}),
                                 {{"level", 1}, {"least_take", 2}, {"baseChip", 5}});
    // Exactly the second card's minimum, which is enough; one chip less further down is not.
    player().setMoney(20000);
    ASSERT_TRUE(headless().tap("hallItemBtn2"));
    EXPECT_EQ(tableRequests(1), std::vector<int>{2002});
    EXPECT_EQ(requests(P::CLI_GET_TABLEID).back()["gameId"], 2000);

    // Short of the minimum: the dialog, with the minimum written in thousands.
    player().setMoney(19999);
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("hallItemBtn2"));
    auto dialog = topPopup<RoomListNoMoneyPopup>();
    ASSERT_TRUE(dialog);
    // The amount named is the card's full minimum of 20,000, not the single chip that is lacking.
    EXPECT_EQ(headless().labelText("message"), PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_1") + "20,000" +
                                                   PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_2"));
    // While a popup is open the cards take no taps.
    headless().advance(0.5);
    // Far above the first card's minimum of 1000, so only the open popup can hold this tap back.
    player().setMoney(50000);
    headless().tap("hallItemBtn1");
    headless().runFrames(5);
    // Still the one request from the first tap: neither the short balance nor the covered card
    // added another.
    EXPECT_EQ(tableRequests().size(), 1u);
}

TEST_F(TableRoad, TheGameServersTableEntersTheRoomOrTellsThereIsNone) {
    app().gameId = 2000;
    chooser().showRoomConfigList(rowsOf({{2001, 0, {0, -1}, 1, 100}}), {{"level", 1}, {"least_take", 2}});
    // The answer is set up before the tap that causes the request. A ret of 1 means no table, and
    // the player stays in the hall with a tip.
    server.onRequest(P::CLI_GET_TABLEID, [](testpeer::GameServer& s, const Json&) { s.send(P::SVR_GET_TABLE, {{"ret", 1}}); });
    ASSERT_TRUE(headless().tap("hallItemBtn1"));
    ASSERT_TRUE(waitUntil([this] { return tipCount(PopupKit::text("REDOREV", "STR_NOT_TABLE")) == 1; }));
    EXPECT_EQ(app().name, "HallScene");

    // Takes the place of the refusing answer. The game and level are echoed from the request, so
    // the table matches what the card asked for.
    server.onRequest(P::CLI_GET_TABLEID, [](testpeer::GameServer& s, const Json& r) {
        s.send(P::SVR_GET_TABLE,
               {{"ret", 0}, {"tid", 55}, {"gameId", r["gameId"]}, {"level", r["level"]}, {"ip", "127.0.0.1"}, {"port", 1}});
    });
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("hallItemBtn1"));
    // The request, its answer and the change of scene take several frames, so the new scene's name
    // is awaited, not read at once.
    ASSERT_TRUE(waitUntil([] { return app().name == "RedorevRoomScene"; }));
    EXPECT_EQ(app().gameId, 2000);
    EXPECT_EQ(app().tid, 55);
}

TEST_F(TableRoad, TheChooserFetchesAMissingListAndShowsItWhenItComes) {
    // Entering the first lobby may have stored a list; it is emptied so that the second lobby has
    // to fetch its own.
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, "");
    // The list comes a moment later than the lobby's first frame, whatever the link's speed.
    auto late = testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", testpeer::LobbyCommands::roomListInfo()}});
    late.delay = std::chrono::milliseconds(300);
    peer.setReply("Room-getAllRoomList", late);
    auto& fresh = enterLobby();
    // Checked before settling, while the delayed reply is still on its way, to show that the
    // chooser starts without cards.
    EXPECT_TRUE(fresh.lobbyLayer()->hallItemBtn().empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(fresh.lobbyLayer()->hallItemBtn().size(), 3u) << "the peer's three chip levels";
    // The quick start's listener goes with the lobby.
    rdv::poker().enterScene("app.scenes.LoginScene");
    headless().runFrames(2);
    // Two lobbies were entered in this test, the constructor's and this one, so zero means that
    // both took their listeners with them.
    EXPECT_EQ(PushCenter::listenerCount(EVENT_NAMES.EVT_ENTER_ROOM), 0u);
    EXPECT_EQ(PushCenter::listenerCount(LobbyScene::KEY_UPDATE_DATA), 0u);
}
