// The player record's backend calls against the local peer: what each command sends, what a reply
// does to the record and the stored caches, and what the player sees when the backend is slow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

namespace {

using namespace rdv;
using testing::HasSubstr;
using testing::Not;
using testpeer::HttpPeer;

// The %2B has to arrive as these three characters, in requests as well as in page addresses.
// Decoded once too often it would turn into a plus sign and the comparisons would fail.
constexpr const char* TOKEN = "tok-S3cret%2B42";

struct OpenedPage {
    std::string address, type, title;
};

// The scripted bridge, also recording the web pages it is asked to open.
class PageBridge : public testsupport::ScriptedBridge {
public:
    // The page list is shared with the test fixture, because the app owns the bridge and may
    // destroy it while the list is still being read.
    PageBridge(std::shared_ptr<testsupport::BridgeScript> script, std::shared_ptr<std::vector<OpenedPage>> pages)
        : ScriptedBridge(std::move(script)), pages_(std::move(pages)) {}
    void openURL(const std::string& address, const std::string& type, const std::string& title) override {
        // Nothing is opened; the call is only noted, in the order in which the pages were asked
        // for.
        pages_->push_back({address, type, title});
    }

private:
    std::shared_ptr<std::vector<OpenedPage>> pages_;
};

// The events the record's calls push, in order, with their payloads.
struct EventLog {
    std::vector<std::pair<std::string, Json>> events;
    EventLog() {
        // Listens to every known event name, so an unexpected event shows up as well. The
        // listeners hold this object's address, which also serves as their tag, so a log must stay
        // where it was created.
        for (auto name : EventNameTable::ALL)
            PushCenter::addListener(name, [this, name](const Json& a) { events.emplace_back(name, a); }, this);
    }
    // Without this the listeners would go on writing into a destroyed object when the next case
    // pushes an event.
    ~EventLog() { PushCenter::removeListenersByTag(this); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& e : events) n.push_back(e.first);
        return n;
    }
};

HttpPeer::Reply notJson(std::string body) {
    // Apart from the body the reply keeps its defaults, so the call fails on the content and not
    // on the HTTP status.
    HttpPeer::Reply reply;
    reply.body = std::move(body);
    return reply;
}

class PlayerManagerRefresh : public testing::Test {
protected:
    PlayerManagerRefresh() { start(); }

    // A fresh start of the app, logged in against the peer.
    void start() {
        // The old app goes first. Assigning the new one directly would build it while the old one
        // still lives, and the two would share the global services.
        shell.reset();
        // Passing false holds back the start until the bridge factory has been replaced below.
        shell = std::make_unique<testsupport::BootedApp>("linux", false);
        // The shell owns the script and outlives every bridge made from it.
        auto script = std::shared_ptr<testsupport::BridgeScript>(std::shared_ptr<void>(), &shell->bridge());
        auto pages = pages_;
        // Has to be in place before boot(), which makes the bridge. The lambda holds copies of
        // both pointers and not a reference to the fixture.
        Qz::nativeBridgeFactory = [script, pages] { return std::make_unique<PageBridge>(script, pages); };
        shell->boot();
        // The vector is emptied and not replaced, because the bridge just made holds a pointer to
        // this same one.
        pages_->clear();
        auto& http = *poker().HttpService;
        // Address and token belong to the service of this start, so each start() has to set them
        // again.
        http.setDefaultURL(peer.apiUrl());
        http.setDefaultParameter("token", TOKEN);
        auto& p = player();
        p.setUid(1001);
        p.setGid(7);
        p.setToken(TOKEN);
        // One id is a text on purpose: the room list test expects game 12000 to be matched like
        // the others.
        p.setGameList(Json::array({{{"gameid", 2000}}, {{"gameid", "12000"}}, {{"gameid", 3000}}}));
        // Put after boot, so it does not decide the language of this run. It comes back as
        // typeLang 2 in the language update and the web page requests.
        qz().GameState->putInt(Const::KEY_LANGUAGE, 2);
    }

    PlayerManager& player() { return *qz().PlayerManager; }
    testsupport::HeadlessApp& headless() { return shell->headless(); }
    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(headless(), done); }
    bool waitForAll() {
        // Zero means that every call has ended, whether with a reply, an error or a time-out.
        // Success has to be tested separately.
        return waitUntil([] { return poker().HttpService->getPendingCount() == 0; });
    }
    const std::vector<OpenedPage>& pages() const { return *pages_; }
    // Counts on the text of the tip. A second notice for the same burst would wait behind the
    // first, so looking at the visible tip alone would miss it.
    size_t timeoutTips() const {
        const std::string text = poker().LangUtil->getText("HTTP", "TIMEOUT");
        // The tip on screen and those waiting behind it.
        const auto& tips = *qz().TopTipManager;
        size_t n = tips.current() && tips.current()->text == text ? 1 : 0;
        for (const auto& tip : tips.getQueue()) n += tip.text == text ? 1 : 0;
        return n;
    }
    // The one request the peer got for a command.
    HttpPeer::ReceivedRequest only(const std::string& cmd) const {
        auto got = peer.receivedCommand(cmd);
        EXPECT_EQ(got.size(), 1u) << cmd;
        // The expectation above does not end the test, and front() on an empty list is undefined,
        // so an empty request is returned and the field checks after it fail in the ordinary way.
        return got.empty() ? HttpPeer::ReceivedRequest{} : got.front();
    }

    // Declared before the shell and therefore destroyed after it, so the app never outlives the
    // server it talks to. It also survives start(): replies set and requests received carry over
    // to the next app.
    HttpPeer peer;
    // The initializer runs before the constructor body, so the list already exists when start()
    // captures it.
    std::shared_ptr<std::vector<OpenedPage>> pages_ = std::make_shared<std::vector<OpenedPage>>();
    std::unique_ptr<testsupport::BootedApp> shell;
};

TEST_F(PlayerManagerRefresh, RecordRefreshSendsTheUidFillsTheRecordAndTellsTheScreensInOrder) {
    // ret as a numeric text counts as success for this command.
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", "0"},
                                                       {"info",
                                                        {{"name", "Asha"},
                                                         {"money", 8000},
                                                         {"point", "35"},
                                                         {"gold", 1250},
                                                         {"icon", "head/1001.png"},
                                                         {"vip", "3"},
                                                         {"gift", 17}}}},
                                                      true));
    // Has to exist before the reply comes in, or the events would be missed.
    EventLog log;
    player().requestUserInfo();
    ASSERT_TRUE(waitForAll());

    auto got = only("User-info");
    // Compared as text, so the order of the keys counts here and in the other param checks.
    EXPECT_EQ(got.field("param"), R"({"other_uid":1001})");
    EXPECT_EQ(got.field("token"), TOKEN);
    auto& p = player();
    EXPECT_EQ(p.getName(), "Asha");
    EXPECT_EQ(p.getMoney(), 8000);
    // point and vip came as texts, money and gold as numbers; the record turns them all into
    // numbers.
    EXPECT_EQ(p.getPoints(), 35);
    EXPECT_EQ(p.getGold(), 1250);
    EXPECT_EQ(p.getIcon(), "head/1001.png");
    EXPECT_EQ(p.getVip(), 3);
    EXPECT_EQ(p.getGiftId(), 17);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"EVT_USERINFO_UPDATE", "DICE_LOBBY_UPDATE", "POKDENG_LOBBY_UPDATE",
                                                     "MALL_UPDATE", "DICE_ROOM_UPDATE", "DUMMY_ROOM_UPDATE",
                                                     "POKDENG_ROOM_UPDATE"}));
    // mtype 1 marks a changed player record. The same two lobby events carry mtype 2 after a new
    // room list.
    EXPECT_EQ(log.events[1].second, Json({{"mtype", 1}}));
    EXPECT_EQ(log.events[2].second, Json({{"mtype", 1}}));
    // An event pushed without data reaches its listeners as an empty object, not as null.
    EXPECT_EQ(log.events[0].second, Json::object());
}

TEST_F(PlayerManagerRefresh, RecordRefreshWithoutABalanceSetsItToZero) {
    // Each field starts with a value that differs from its default, so a field the refresh skipped
    // would still show the old one.
    auto& p = player();
    p.setName("Old");
    p.setMoney(500);
    p.setPoints(9);
    p.setGold(300);
    p.setVip(2);
    p.setGiftId(4);
    // A balance left out, or one that is no number, is 0; every other field takes its default too.
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"gold", "n/a"}, {"point", 11}}}}));
    EventLog log;
    p.requestUserInfo();
    ASSERT_TRUE(waitForAll());

    EXPECT_EQ(p.getMoney(), 0);
    EXPECT_EQ(p.getGold(), 0);
    EXPECT_EQ(p.getPoints(), 11);
    EXPECT_EQ(p.getName(), "");
    EXPECT_EQ(p.getIcon(), "");
    EXPECT_EQ(p.getVip(), 0);
    EXPECT_EQ(p.getGiftId(), 0);
    // The same number of events as for a full reply: screens are told even when most fields fell
    // back to defaults.
    EXPECT_EQ(log.events.size(), 7u);
}

TEST_F(PlayerManagerRefresh, AFailedRecordRefreshChangesNothingAndShowsNothing) {
    struct Case {
        const char* what;
        HttpPeer::Reply reply;
    };
    // A ret of 0 is not enough; info must be there and be a table. The first rows carry a money of
    // 1, which would replace the 500 if the record took it.
    const Case cases[] = {
        {"ret other than 0", HttpPeer::Reply::json({{"ret", 1}, {"info", {{"money", 1}}}})},
        {"no ret", HttpPeer::Reply::json({{"info", {{"money", 1}}}})},
        {"no info", HttpPeer::Reply::json({{"ret", 0}})},
        {"info not a table", HttpPeer::Reply::json({{"ret", 0}, {"info", "money"}})},
        {"not JSON", notJson("<html>busy</html>")},
        {"HTTP status", HttpPeer::Reply::error(500)},
    };
    // Set once before the loop, so a change made by one case would also fail the ones after it.
    auto& p = player();
    p.setName("Asha");
    p.setMoney(500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply("User-info", c.reply);
        // Created anew for each case, so it holds only the events of this one request.
        EventLog log;
        p.requestUserInfo();
        ASSERT_TRUE(waitForAll());
        EXPECT_EQ(p.getName(), "Asha");
        EXPECT_EQ(p.getMoney(), 500);
        EXPECT_TRUE(log.events.empty());
    }
    EXPECT_EQ(timeoutTips(), 0u);
    EXPECT_FALSE(qz().TopTipManager->isPlaying()) << "no tip at all";
}

// A room list in the server's form: levels are lists of columns, `map` gives each column's place.
Json roomList() {
    // Places in map count from 1. For the row 2001, 100, 1000, 1 the least_take at place 3 is
    // 1000, and for 12001 it is 250. Game 3000 has no levels at all, so there is nothing to read
    // for it.
    return {{"list",
             {{"2000", {{2001, 100, 1000, 1, {0, 50000}}, {2002, 500, 5000, 1, {50000, -1}}}},
              {"12000", {{12001, "2500", 250, 1, {0, -1}}}},
              {"3000", Json::array()}}},
            {"map", {{"level", 1}, {"baseChip", 2}, {"least_take", 3}, {"open", 4}, {"quick_range", 5}}}};
}

TEST_F(PlayerManagerRefresh, RoomListIsStoredFillsTheMinimumTakesAndTellsTheLobbies) {
    const Json list = roomList();
    peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json({{"ret", 0}, {"info", list}}));
    // A value of its own, to tell "left alone" from "set to a default".
    player().setRoomBankrupt(3000, 42);
    EventLog log;
    int called = 0;
    player().getRoomInfo([&] { ++called; });
    ASSERT_TRUE(waitForAll());

    EXPECT_EQ(only("Room-getAllRoomList").field("param"), R"({"gid":7})");
    // Decoded before comparing, so the test does not depend on how the stored text is laid out.
    EXPECT_EQ(json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO)), list);
    // Taken from the first level only: the second one would have given 5000.
    EXPECT_EQ(player().getRoomBankrupt(2000), 1000);
    EXPECT_EQ(player().getRoomBankrupt(12000), 250);
    EXPECT_EQ(player().getRoomBankrupt(3000), 42) << "a game without levels keeps its minimum take";
    EXPECT_EQ(called, 1);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"DICE_LOBBY_UPDATE", "POKDENG_LOBBY_UPDATE"}));
    EXPECT_EQ(log.events[0].second, Json({{"mtype", 2}}));
    EXPECT_EQ(log.events[1].second, Json({{"mtype", 2}}));
}

TEST_F(PlayerManagerRefresh, RoomListTakesOnlyTheNumberZeroAsSuccess) {
    // Just a marker: any write to the cache would replace it.
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, "earlier");
    for (const Json& ret : {Json("0"), Json(1), Json()}) {
        SCOPED_TRACE(ret.dump());
        Json reply = {{"info", roomList()}};
        // The null entry stands for a reply without ret, so the key is left out and not sent as
        // null.
        if (!ret.is_null()) reply["ret"] = ret;
        peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json(reply));
        EventLog log;
        int called = 0;
        player().getRoomInfo([&] { ++called; });
        ASSERT_TRUE(waitForAll());
        EXPECT_EQ(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO), "earlier");
        // No minimum was ever set in this test, so the default shows that the list was not used
        // for the takes either.
        EXPECT_EQ(player().getRoomBankrupt(2000), PlayerManager::DEFAULT_ROOM_BANKRUPT);
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(log.events.empty());
    }
}

// Uses a bare record without app or peer, since initRoomBankrupts works on the info handed to it.
TEST(PlayerManagerRoomBankrupts, OnlyAReadableFirstLevelSetsAGamesMinimumTake) {
    struct Case {
        const char* what;
        Json info;
        long long expected;
    };
    // Place 2 counted from 1, so the level {1, 700} yields 700, and the level {1} is too short to
    // have that column.
    const Json map = {{"least_take", 2}};
    const Case cases[] = {
        {"first level's column by its place", {{"list", {{"2000", {{1, 700}, {2, 900}}}}}, {"map", map}}, 700},
        {"a numeric text", {{"list", {{"2000", {{1, "800"}}}}}, {"map", map}}, 800},
        {"no rows for the game", {{"list", {{"2000", Json::array()}}}, {"map", map}}, 42},
        {"game missing from the list", {{"list", {{"12000", {{1, 5}}}}}, {"map", map}}, 42},
        {"no map", {{"list", {{"2000", {{1, 700}}}}}}, 42},
        {"column past the level's end", {{"list", {{"2000", {{1}}}}}, {"map", map}}, 42},
        {"column not a number", {{"list", {{"2000", {{1, "lots"}}}}}, {"map", map}}, 42},
        {"no list at all", Json::object(), 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerManager record;
        // The second game has no id. It is there in every case, and the pass over the games must
        // step past it without disturbing the first.
        record.setGameList(Json::array({{{"gameid", 2000}}, {{"name", "no id"}}}));
        // Set before the call, so 42 in the table means that the earlier value was kept.
        record.setRoomBankrupt(2000, 42);
        record.initRoomBankrupts(c.info);
        EXPECT_EQ(record.getRoomBankrupt(2000), c.expected);
    }
}

TEST_F(PlayerManagerRefresh, ConfigurationCachesAreStoredUnderTheirKeysWithTheVersionHanded) {
    const Json templates = {{"win", "%s won %s"}};
    const Json gifts = {{"17", {{"img", "gift/17.png"}, {"price", 100}}}};
    const Json goods = Json::array({{{"id", 1}, {"cost", 50}}});
    peer.setReply("Config-broadcast", HttpPeer::Reply::json({{"ret", 0}, {"info", templates}}));
    peer.setReply("Gift-config", HttpPeer::Reply::json({{"ret", "0"}, {"info", gifts}}));
    peer.setReply("Pointshop-getList", HttpPeer::Reply::json({{"ret", 0}, {"info", goods}}));
    auto& store = *qz().GameState;
    // Stored beforehand, because getGiftConfig() is called without a version below and must not
    // blank it.
    store.putString(Const::KEY_GIFT_VERSION, "g1");
    EventLog log;

    player().getBroadcastConfig("b7");
    player().getGiftConfig();  // no version: the stored one stays
    player().getPointsMallInfo("gold");
    ASSERT_TRUE(waitForAll());

    EXPECT_EQ(only("Config-broadcast").field("param"), "[]") << "an empty record is written as []";
    EXPECT_EQ(only("Gift-config").field("param"), "[]");
    EXPECT_EQ(only("Pointshop-getList").field("param"), R"({"method":"gold"})");
    EXPECT_EQ(json::decode(store.getString(Const::KEY_BROADCAST_INFO)), templates);
    EXPECT_EQ(store.getString(Const::KEY_BROADCAST_VERSION), "b7");
    // The templates are also kept in memory, so they can be used without decoding the store again.
    EXPECT_EQ(qz().Const->broadcastConfig, templates);
    EXPECT_EQ(json::decode(store.getString(Const::KEY_GIFT_INFO)), gifts);
    EXPECT_EQ(store.getString(Const::KEY_GIFT_VERSION), "g1");
    // The kind of goods is appended to the key, which gives each kind a cache of its own.
    EXPECT_EQ(json::decode(store.getString("KEY_POINTSMALL_INFOgold")), goods);
    // Only the points mall announces new goods; the other two replies are stored without an event.
    EXPECT_EQ(log.names(), std::vector<std::string>{"EVT_UPDATE_POINTS_GOODS"});
}

TEST_F(PlayerManagerRefresh, AFailedConfigurationReplyLeavesTheCachesAsTheyWere) {
    auto& store = *qz().GameState;
    store.putString(Const::KEY_BROADCAST_INFO, "b-old");
    store.putString(Const::KEY_GIFT_INFO, "g-old");
    for (const char* cmd : {"Config-broadcast", "Gift-config", "Pointshop-getList"})
        peer.setReply(cmd, HttpPeer::Reply::json({{"ret", -2}, {"info", {{"x", 1}}}}));
    EventLog log;
    // A new version is handed along although the reply will fail. Were it stored, the cache would
    // claim to be at b9 while still holding the old content.
    player().getBroadcastConfig("b9");
    player().getGiftConfig("g9");
    player().getPointsMallInfo("chip");
    ASSERT_TRUE(waitForAll());

    EXPECT_EQ(store.getString(Const::KEY_BROADCAST_INFO), "b-old");
    EXPECT_EQ(store.getString(Const::KEY_BROADCAST_VERSION), "");
    EXPECT_EQ(store.getString(Const::KEY_GIFT_INFO), "g-old");
    EXPECT_EQ(store.getString(Const::KEY_GIFT_VERSION), "");
    EXPECT_EQ(store.getString("KEY_POINTSMALL_INFOchip"), "");
    // The copy in memory is left alone as well, here still the empty object it had after the
    // start.
    EXPECT_EQ(qz().Const->broadcastConfig, Json::object());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PlayerManagerRefresh, EachCommandSendsItsParamAndHandsItsReplyToTheCaller) {
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"gift", 23}}}}));
    peer.setReply("Task-unclaimed", HttpPeer::Reply::json({{"ret", "0"}, {"info", {{"unclaimed", 2}}}}));
    peer.setReply("Grade-winGradeConfig", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"money", 1500}}}}));
    peer.setReply("Grade-reward", HttpPeer::Reply::json({{"ret", 0}}));
    peer.setReply("Activity-clickEvent", HttpPeer::Reply::json({{"ret", 0}}));
    peer.setReply("Config-switchs", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"isFirstPay", 1}}}}));
    peer.setReply("Share-invite", HttpPeer::Reply::json({{"ret", 3}, {"title", "Join"}}));
    peer.setReply("Rule-description", HttpPeer::Reply::json({{"ret", 0}}));

    Json gift, remark, switches, invite;
    int tasks = 0;
    auto& p = player();
    // The callback gets the value of gift alone and not the whole info table; getRemarkReward does
    // the same with money.
    p.requestUserInfoByField(55, {"gift"}, [&](const Json& g) { gift = g; });
    // Called without a value and only because unclaimed is above 0. A count of 0 stays silent, as
    // the next test shows.
    p.requestTaskNew([&] { ++tasks; });
    p.getRemarkReward([&](const Json& money) { remark = money; });
    p.gradeReward();
    p.uploadClickEvent("actLeftWindow", {{"id", 9}});
    p.getConfigByField({"isFirstPay", "isPointShop"}, [&](const Json& info) { switches = info; });
    // The spinner is checked right after this call, before any frame has run, so requestInvite
    // itself must have shown it.
    p.requestInvite("tree", [&](const Json& reply) { invite = reply; });
    EXPECT_TRUE(qz().ui->Loading->isVisible()) << "the share text is fetched behind the spinner";
    p.updateLang();
    ASSERT_TRUE(waitForAll());

    // Share-invite takes its gid from Const, while the room list request sends the record's own,
    // the 7 set in start().
    const std::string gid = std::to_string(qz().Const->GID);
    struct Sent {
        const char* cmd;
        std::string param;
    };
    const Sent sent[] = {
        {"User-infoByField", R"({"other_uid":55,"field":["gift"]})"},
        {"Task-unclaimed", "[]"},
        {"Grade-winGradeConfig", "[]"},
        {"Grade-reward", R"({"type":"winGrade"})"},
        {"Activity-clickEvent", R"({"type":"actLeftWindow","args":{"id":9}})"},
        {"Config-switchs", R"({"field":["isFirstPay","isPointShop"]})"},
        {"Share-invite", R"({"type":"tree","gid":)" + gid + "}"},
        {"Rule-description", R"({"typeLang":2})"},
    };
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.cmd);
        auto got = only(s.cmd);
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.field("param"), s.param);
        EXPECT_EQ(got.field("token"), TOKEN);
    }
    EXPECT_EQ(gift, 23);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(remark, 1500);
    EXPECT_EQ(switches, Json({{"isFirstPay", 1}}));
    // Unlike the other callbacks, this one receives the full reply even when ret is 3.
    EXPECT_EQ(invite, Json({{"ret", 3}, {"title", "Join"}})) << "the caller tests ret itself";
    // Gone again once the share text has arrived, although its ret was not 0.
    EXPECT_FALSE(qz().ui->Loading->isVisible());
}

TEST_F(PlayerManagerRefresh, CallbacksAreNotCalledForRepliesThatSayNothing) {
    // The request succeeds, but the field asked for is not in the info, so there is no value to
    // hand over.
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"icon", "x.png"}}}}));
    peer.setReply("Task-unclaimed", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"unclaimed", 0}}}}));
    // This command takes only the number 0.
    peer.setReply("Grade-winGradeConfig", HttpPeer::Reply::json({{"ret", "0"}, {"info", {{"money", 1500}}}}));
    // A successful ret without info counts as nothing to say, too.
    peer.setReply("Config-switchs", HttpPeer::Reply::json({{"ret", 0}}));
    int calls = 0;
    auto& p = player();
    p.requestUserInfoByField(55, {"gift"}, [&](const Json&) { ++calls; });
    p.requestTaskNew([&] { ++calls; });
    p.getRemarkReward([&](const Json&) { ++calls; });
    p.getConfigByField({}, [&](const Json&) { ++calls; });
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(calls, 0);
    // An empty list of fields is still sent as a list, so the backend sees the key in its usual
    // form.
    EXPECT_EQ(only("Config-switchs").field("param"), R"({"field":[]})");
}

TEST_F(PlayerManagerRefresh, ProfileRequestV2RunsOneAtATime) {
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Ravi"}}}}));
    auto& p = player();
    std::vector<std::string> answered;
    p.requestUserInfoByFieldV2(55, {"icon", "gender", "name", "lid"}, [&](const Json&) { answered.push_back("first"); });
    // Made while the first call is still pending. It is dropped and not queued: no request goes
    // out and its callback never runs.
    p.requestUserInfoByFieldV2(56, {"name"}, [&](const Json&) { answered.push_back("second"); });
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(answered, std::vector<std::string>{"first"});
    EXPECT_EQ(only("User-infoByField").field("param"), R"({"other_uid":55,"field":["icon","gender","name","lid"]})");

    // Once it has ended, failure or not, the next one goes out.
    peer.setReply("User-infoByField", HttpPeer::Reply::error(502));
    // The failed call does not run its callback, but it must free the slot, or the request for 58
    // would be dropped as well.
    p.requestUserInfoByFieldV2(57, {"name"}, [&](const Json&) { answered.push_back("failed"); });
    ASSERT_TRUE(waitForAll());
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Ravi"}}}}));
    p.requestUserInfoByFieldV2(58, {"name"}, [&](const Json&) { answered.push_back("third"); });
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "third"}));
    // The requests for 55, 57 and 58; the one for 56 never reached the peer.
    EXPECT_EQ(peer.receivedCommand("User-infoByField").size(), 3u);
}

TEST_F(PlayerManagerRefresh, CancellingTheProfileRequestV2DropsItsReplyAndLetsTheNextOneGo) {
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Ravi"}}}}));
    auto& p = player();
    std::vector<long long> answered;
    p.requestUserInfoByFieldV2(55, {"name"}, [&](const Json&) { answered.push_back(55); });
    // Cancelling frees the slot at once, without waiting for the reply, so the request for 56 may
    // follow in the same frame.
    p.cancelRequestUserInfoByFieldV2();
    p.requestUserInfoByFieldV2(56, {"name"}, [&](const Json&) { answered.push_back(56); });
    ASSERT_TRUE(waitForAll());
    // Only the second caller hears back, although the peer got both requests: cancelling silences
    // the reply and does not take back what was sent.
    EXPECT_EQ(answered, std::vector<long long>{56});
    EXPECT_EQ(peer.receivedCommand("User-infoByField").size(), 2u);
}

TEST_F(PlayerManagerRefresh, WebPagesOpenTheRepliedAddressWithTheTokenBehindIt) {
    peer.setReply("ExchangeCash-kyc",
                  HttpPeer::Reply::json({{"ret", 0}, {"info", {{"url", "https://pay.example/kyc?token="}}}}));
    peer.setReply("ExchangeCash-addCash",
                  HttpPeer::Reply::json({{"ret", 0}, {"info", {{"url", "https://pay.example/add?t="}}}}, true));
    // Shown by the test itself, to see that the reply hides it.
    qz().ui->Loading->show();
    player().requestExchangeCash();
    // The first call has to end before the second is made, so the order of the recorded pages is
    // fixed.
    ASSERT_TRUE(waitForAll());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    player().requestWebPay();
    ASSERT_TRUE(waitForAll());

    EXPECT_EQ(only("ExchangeCash-kyc").field("param"), R"({"typeLang":2})");
    EXPECT_EQ(only("ExchangeCash-addCash").field("param"), R"({"gid":7,"typeLang":2})");
    ASSERT_EQ(pages().size(), 2u);
    // The token goes behind the address exactly as it is, without being escaped again, so the
    // replied address must already end in the parameter's name and equals sign.
    EXPECT_EQ(pages()[0].address, std::string("https://pay.example/kyc?token=") + TOKEN);
    EXPECT_EQ(pages()[0].type, "1");
    EXPECT_EQ(pages()[0].title, poker().LangUtil->getText("COMMON", "WITHDRAW").get<std::string>());
    EXPECT_EQ(pages()[1].address, std::string("https://pay.example/add?t=") + TOKEN);
    EXPECT_EQ(pages()[1].type, "2");
    EXPECT_EQ(pages()[1].title, poker().LangUtil->getText("GOLD_LOBBY", "ADD_CASH").get<std::string>());
    // If the text were missing from the table, both sides of the comparison above could be empty
    // and still match.
    EXPECT_FALSE(pages()[1].title.empty());
}

TEST_F(PlayerManagerRefresh, AWebPageReplyWithoutAUsableAddressHidesTheSpinnerAndOpensNothing) {
    struct Case {
        const char* what;
        HttpPeer::Reply reply;
    };
    // The first row holds the text "null" and not a JSON null. The third shows that this command
    // wants the number 0, while the record refresh also takes "0".
    const Case cases[] = {
        {"url null", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"url", "null"}}}})},
        {"no url", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"msg", "kyc first"}}}})},
        {"ret as text", HttpPeer::Reply::json({{"ret", "0"}, {"info", {{"url", "https://pay.example/"}}}})},
        {"ret 1", HttpPeer::Reply::json({{"ret", 1}, {"info", {{"url", "https://pay.example/"}}}})},
        {"not JSON", notJson("oops")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply("ExchangeCash-kyc", c.reply);
        // Shown anew for each case, since the one before has just hidden it.
        qz().ui->Loading->show();
        player().requestExchangeCash();
        ASSERT_TRUE(waitForAll());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        // The list is never emptied between the cases, so a page opened by any of them stays
        // visible to the checks that follow.
        EXPECT_TRUE(pages().empty());
    }
}

// Calls of the record whose backend does not answer in time. The record keeps one notice for all
// of its calls: the calls the player waits for tell of the first failure of a burst; the
// background refreshes take their turn in the burst without telling.
TEST_F(PlayerManagerRefresh, TimedOutCallsTellThePlayerOncePerBurstAndOnlyForTheCallsTheyWaitFor) {
    using Call = std::function<void(PlayerManager&)>;
    // The calls take the record as a parameter and do not capture it, because start() replaces the
    // app, and the record with it, for each case.
    const Call userInfo = [](PlayerManager& p) { p.requestUserInfo(); };
    const Call task = [](PlayerManager& p) { p.requestTaskNew(nullptr); };
    const Call invite = [](PlayerManager& p) { p.requestInvite("tree", nullptr); };
    const Call cash = [](PlayerManager& p) { p.requestExchangeCash(); };
    const Call pay = [](PlayerManager& p) { p.requestWebPay(); };
    const Call lang = [](PlayerManager& p) { p.updateLang(); };
    const Call rooms = [](PlayerManager& p) { p.getRoomInfo(); };
    struct Case {
        const char* what;
        std::vector<Call> calls;  // sent 0.15 s apart; each times out 0.2 s after it was sent
        size_t tips;
        bool spinnerLeft;
    };
    // For the refresh followed by a web page, the calls go out at 0 and 0.15 s and fail at 0.2 and
    // 0.35 s. The refresh fails first and uses up the burst silently, so the web page says nothing
    // and the spinner stays. A language update sent at 0.30 s falls between the two failures and
    // opens a new burst, so the web page's failure at 0.35 s is told after all.
    const Case cases[] = {
        {"the share text alone", {invite}, 1, false},
        {"both web pages", {cash, pay}, 1, false},
        {"the record refresh first, then a web page", {userInfo, pay}, 0, true},
        {"the task check first, then the share text", {task, invite}, 0, true},
        {"a language update after both were sent starts a new burst", {userInfo, pay, lang}, 1, false},
        {"background calls alone", {userInfo, task, rooms}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app per case, because the notice of the last burst and the tips still queued would
        // otherwise count in the next one.
        start();
        HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
        // Far longer than the 0.2 s limit, so these calls can only end by timing out.
        slow.delay = std::chrono::seconds(30);
        for (const char* cmd : {"User-info", "Task-unclaimed", "Share-invite", "ExchangeCash-kyc", "ExchangeCash-addCash",
                                "Rule-description", "Room-getAllRoomList"})
            peer.setReply(cmd, slow);
        // Rule-description answers: its call only starts a burst.
        peer.setReply("Rule-description", HttpPeer::Reply::json({{"ret", 0}}));
        // Belongs to the client of the app just started, so it has to follow start() and come
        // before the first call.
        poker().httpClient().setDefaultTimeout(0.2);
        // Shown here whatever the calls do themselves. In these cases it is hidden exactly when a
        // failure is told to the player, so a silent burst leaves it on screen.
        qz().ui->Loading->show();
        for (const Call& call : c.calls) {
            call(player());
            headless().advance(0.15);
        }
        // Together with the last step of the loop this makes 0.45 s since the last call, well past
        // its limit of 0.2 s.
        headless().advance(0.3);
        ASSERT_TRUE(waitUntil([] { return poker().HttpService->getPendingCount() == 0; }));
        EXPECT_EQ(timeoutTips(), c.tips);
        EXPECT_EQ(qz().ui->Loading->isVisible(), c.spinnerLeft);
    }
}

TEST_F(PlayerManagerRefresh, AnErrorStatusIsNoTimeOutAndLeavesTheSpinnerToItsOwnLimit) {
    // 504 names a time-out at the gateway, but it is an answer that did arrive, so the player gets
    // no time-out notice.
    peer.setReply("ExchangeCash-addCash", HttpPeer::Reply::error(504));
    qz().ui->Loading->show();
    player().requestWebPay();
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(timeoutTips(), 0u);
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    // Just past the spinner's own limit, which runs without any help from the failed call.
    headless().advance(Loading::TIMEOUT + 0.1);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
}

TEST_F(PlayerManagerRefresh, ARecordGoneBeforeItsReplyIsNotTouched) {
    peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json({{"ret", 0}, {"info", roomList()}}));
    int called = 0;
    // A record of the test's own, because the one of the app lives as long as the app does.
    auto record = std::make_unique<PlayerManager>();
    record->setGameList(Json::array({{{"gameid", 2000}}}));
    record->getRoomInfo([&] { ++called; });
    // Destroyed while its request is still pending, so the reply arrives with no record left to
    // fill.
    record.reset();
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(called, 0);
    // The store outlives the record, yet it is not written either: the whole reply is dropped, not
    // only the part that fills the record.
    EXPECT_EQ(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO), "");
}

TEST_F(PlayerManagerRefresh, NoSecretOfTheseCallsReachesTheLogAtDebugLevel5) {
    // Starts capturing before the level is raised and the calls are made, so no line escapes the
    // check.
    testsupport::LogCapture log;
    settings::DEBUG = 5;
    // Holds the token the app sends as well as those the peer sends back, so both directions are
    // covered.
    const std::vector<std::string> secrets = {TOKEN, "reply-tok-77", "pw-hunter2", "fb-access-5", "sig-c0ffee"};
    // Replies that carry secrets of their own, as a careless backend might send them.
    const Json leaky = {{"token", "reply-tok-77"},
                        {"password", "pw-hunter2"},
                        {"access_token", "fb-access-5"},
                        {"sig", "sig-c0ffee"}};
    for (const char* cmd :
         {"User-info", "User-infoByField", "Task-unclaimed", "Grade-winGradeConfig", "Grade-reward", "Room-getAllRoomList",
          "Activity-clickEvent", "Pointshop-getList", "Config-broadcast", "Gift-config", "Config-switchs", "Share-invite",
          "Rule-description"})
        peer.setReply(cmd, HttpPeer::Reply::json({{"ret", 0}, {"info", leaky}, {"token", "reply-tok-77"}}));
    // The two web page commands need a usable url or no page would open, so they get replies of
    // their own.
    peer.setReply("ExchangeCash-kyc", HttpPeer::Reply::json(
                                          {{"ret", 0}, {"info", {{"url", "https://pay.example/?token="}, {"sig", "sig-c0ffee"}}}}));
    peer.setReply("ExchangeCash-addCash", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"url", "https://pay.example/?t="}}}}));

    auto& p = player();
    p.requestUserInfo();
    // A null callback is allowed for all of these calls, even when the reply would have something
    // to hand over.
    p.requestUserInfoByField(55, {"gift"}, nullptr);
    p.requestUserInfoByFieldV2(55, {"name"}, nullptr);
    p.requestTaskNew(nullptr);
    p.getRemarkReward(nullptr);
    p.gradeReward();
    p.getRoomInfo();
    p.uploadClickEvent("firstPayLogo");
    p.getPointsMallInfo("gold");
    p.getBroadcastConfig("1");
    p.getGiftConfig("1");
    p.getConfigByField({"isFirstPay"}, nullptr);
    p.requestInvite("tree", nullptr);
    p.requestExchangeCash();
    p.requestWebPay();
    p.updateLang();
    ASSERT_TRUE(waitForAll());

    // A request line and a reply line for each of the 16 calls.
    ASSERT_GE(log.lines.size(), 32u);
    for (const auto& line : log.lines)
        for (const auto& secret : secrets) EXPECT_THAT(line, Not(HasSubstr(secret)));
    // Shows that the token field is logged with its value masked and that the search above did not
    // succeed merely because the field was missing.
    EXPECT_TRUE(log.contains(R"("token":"******")"));
    // The page itself still gets the token: only the log is kept clean.
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_THAT(pages()[0].address, HasSubstr(TOKEN));
}

}  // namespace
