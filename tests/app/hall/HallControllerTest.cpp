// The lobby controller: the switches, the configuration reply and the login popup queue.
#include <gtest/gtest.h>

#include "app/module/activity/ActivityPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/SignPopup.h"
#include "app/hall/LobbyFixture.h"
#include "app/common/GameState.h"
#include "app/manager/TopTipManager.h"

using namespace rdv;
using namespace hallttest;
using testpeer::HttpPeer;

namespace {

// The lobby entered, its own configuration and switches applied.
class HallControllerTest : public LobbyFixture {
protected:
    // The entry posts requests of its own, so they are all answered here before a test begins; a
    // count taken later then measures just what the test causes. The check is an EXPECT because
    // gtest's fatal ASSERT forms cannot stand in a constructor.
    HallControllerTest() {
        enterLobby();
        EXPECT_TRUE(settle());
        // The dialog's close and the queue's next step.
        peer.setReply("Sign-reward", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"money", 23000}}}}));
    }
    // Closes the top popup with the back key and lets the queue take its next step.
    void closeTop() {
        headless().pressBack();
        headless().advance(0.3);
    }
    // An empty name means either that the stack is empty or that its top is no Panel, since
    // topPopup() gives null in both cases.
    std::string topName() {
        auto top = topPopup<Panel>();
        return top ? top->getName() : "";
    }
};

Json loadReply(Json info) { return {{"ret", 0}, {"info", std::move(info)}}; }

}  // namespace

TEST_F(HallControllerTest, OnlyTheNumberOneTurnsASwitchOn) {
    auto& c = constants();
    // The rejected values are ones a looser comparison would take as on: the text 1, the boolean
    // true and the number 2. The float 1.0 equals 1 as a number and does turn its switch on.
    controller().setSwitch({{"winGrade", 1}, {"agency", "1"}, {"firstPay", 1}, {"activityIcon", 1.0}, {"chipTree", true},
                            {"isAlms", 2}, {"goldShow", "1"}, {"grade", 1}, {"pointshop", 1}});
    EXPECT_TRUE(c.isShowGradeWin);
    EXPECT_FALSE(c.isAgency) << "a text 1 is off";
    EXPECT_TRUE(c.isFirstPay);
    EXPECT_TRUE(c.isActivity);
    EXPECT_FALSE(c.isChipTree);
    EXPECT_FALSE(c.isAlms);
    EXPECT_TRUE(c.isPointShop);
    EXPECT_EQ(c.isGoldShow, "1") << "kept as sent";
    EXPECT_TRUE(c.isGetConfig);
    auto& header = *controller().ctx().headerManager;
    EXPECT_FALSE(header.btnGoldShow2()->isVisible()) << "the text does not open the gold tile";
    EXPECT_TRUE(header.btnGoldShow1()->isVisible());
    // The row is laid out again: the activity icon alone stands at the right edge.
    const float right = engine::Director::getInstance()->getWinSize().width;
    EXPECT_TRUE(header.icon(5)->isVisible());
    EXPECT_FLOAT_EQ(header.icon(5)->getPositionX(), right - 90);

    controller().setSwitch({{"goldShow", 1}});
    EXPECT_TRUE(header.btnGoldShow2()->isVisible());
    // firstPay was on a moment ago and this reply does not name it: an absent switch is turned off
    // rather than left as it was, so a partial reply does not merge with the previous one.
    EXPECT_FALSE(c.isFirstPay);
    controller().setSwitch(Json::object());
    EXPECT_EQ(c.isGoldShow, 0);
    // Cleared by hand so that the null case can be told from the empty object above, which reset
    // goldShow to the number 0.
    c.isGetConfig = false;
    controller().setSwitch(nullptr);
    EXPECT_FALSE(c.isGetConfig) << "no switches, nothing applied";
}

TEST_F(HallControllerTest, TheConfigurationReachesConstTheCachesAndTheDots) {
    auto& c = constants();
    auto& store = *qz().GameState;
    store.putString(Const::KEY_BROADCAST_INFO, R"({"old":"%s"})");
    const size_t rooms = posted("Room-getAllRoomList"), broadcasts = posted("Config-broadcast");
    // The gift version stored here equals the 7 in the reply and a catalogue lies beside it, so
    // nothing is fetched; the broadcast version 3 does lead to a fetch and is stored afterwards.
    store.putString(Const::KEY_GIFT_VERSION, "7");
    store.putString(Const::KEY_GIFT_INFO, R"({"1":{}})");
    const size_t gifts = posted("Gift-config");
    controller().parseConfig(loadReply({{"version", {{"broadcast", "3"}, {"gift", "7"}}},
                                        {"transfer", {{"moneyServiceFeePercent", "0.05"}}},
                                        {"goldFace", 25},
                                        {"fb", {{"fbIndex", "https://fans.example/page"}}},
                                        {"redPoint", {{"notice", 1}, {"faq", "1"}, {"message", "1"}, {"monthCard", 1}}},
                                        {"share", {{"winMoneyShare", 3}}}}));
    // Must be read before settle(): the reply to the fetch brings new templates, and from then on
    // the configuration holds bigWin.
    EXPECT_EQ(c.broadcastConfig, Json({{"old", "%s"}})) << "the stored templates until the fetch comes";
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Room-getAllRoomList"), rooms + 1);
    EXPECT_EQ(posted("Config-broadcast"), broadcasts + 1);
    EXPECT_EQ(posted("Gift-config"), gifts) << "the stored catalogue is current";
    EXPECT_EQ(store.getString(Const::KEY_BROADCAST_VERSION), "3");
    EXPECT_TRUE(c.broadcastConfig.contains("bigWin"));
    EXPECT_DOUBLE_EQ(c.SERVICE_FEE_PERCENT, 0.05);
    EXPECT_EQ(c.PRO_FEE, 40) << "absent: 40";
    EXPECT_EQ(c.GOLD_PRO_FEE, 25);
    EXPECT_EQ(c.fbIndex, "https://fans.example/page");
    EXPECT_EQ(c.noticePoint, 1);
    // Red points accept the text 1 as well as the number, unlike the switches: faq and message are
    // sent as text here and still light their dots.
    EXPECT_EQ(c.faqPoint, 1);
    EXPECT_TRUE(c.isnew);
    EXPECT_EQ(c.SHOP, 1);
    EXPECT_EQ(c.monthCard, 1);
    EXPECT_EQ(c.gameShareTimes, 3);
    auto& bottom = *controller().ctx().bottomManager;
    EXPECT_TRUE(bottom.messageNew()->isVisible());
    EXPECT_TRUE(bottom.feedbackNew()->isVisible());
    EXPECT_TRUE(bottom.spriteRight()->isVisible());
    EXPECT_GT(bottom.spriteRight()->getNumberOfRunningActions(), 0u) << "the shop swings";
    EXPECT_TRUE(controller().ctx().headerManager->almsNew()->isVisible());

    // A newer catalogue is fetched; a reply without versions fetches nothing.
    controller().parseConfig(loadReply({{"version", {{"gift", "8"}}}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Gift-config"), gifts + 1);
    EXPECT_EQ(store.getString(Const::KEY_GIFT_VERSION), "8");
    const size_t before = peer.receivedCount();
    controller().parseConfig(loadReply({{"face", 60}, {"redPoint", {{"notice", 0}, {"faq", 0}}}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.receivedCount(), before);
    EXPECT_EQ(c.PRO_FEE, 60);
    // goldFace was 25 after the first reply; its absence now brings back 40, while face 60 is
    // taken as sent. A missing fee falls to the default, not to the last value.
    EXPECT_EQ(c.GOLD_PRO_FEE, 40);
    EXPECT_TRUE(bottom.messageNew()->isVisible()) << "never hidden here";
    EXPECT_FALSE(bottom.feedbackNew()->isVisible());

    // A second lobby after a reply with red points swings the shop from the start.
    auto& next = enterLobby();
    EXPECT_GT(next.ctx().bottomManager->spriteRight()->getNumberOfRunningActions(), 0u);
}

TEST_F(HallControllerTest, AReplyThatIsNoSuccessAppliesNothing) {
    auto& c = constants();
    // 77 is neither the default 40 nor the 1 that the replies carry, so both an applied value and
    // a fallback to the default would be noticed.
    c.PRO_FEE = 77;
    const size_t before = peer.receivedCount();
    EventCounter events{EVENT_NAMES.EVT_PUSH};
    // A null, a text, a refusal with a full payload, a missing ret, a missing info and a null
    // info. The empty pop in the refusal would raise EVT_PUSH at once if it were read, which is
    // why that count is checked too.
    for (const Json& reply : {Json(), Json("text"), Json({{"ret", 1}, {"info", {{"face", 1}, {"pop", Json::array()}}}}),
                              Json({{"info", {{"face", 1}}}}), Json({{"ret", 0}}), Json({{"ret", 0}, {"info", nullptr}})})
        controller().parseConfig(reply);
    // Nor a reply that comes when the lobby is no longer running.
    app().name = "GoldLobbyScene";
    controller().parseConfig(loadReply({{"face", 1}, {"pop", Json::array()}}));
    app().name = "HallScene";
    ASSERT_TRUE(settle());
    EXPECT_EQ(c.PRO_FEE, 77);
    EXPECT_EQ(peer.receivedCount(), before);
    EXPECT_EQ(events.count("EVT_PUSH"), 0u);
}

TEST_F(HallControllerTest, TheLoginQueueShowsItsItemsInOrderThenRoutesTheLaunch) {
    EventCounter events{EVENT_NAMES.EVT_PUSH};
    constants().hasShowPop.clear();
    controller().parseConfig(loadReply({{"pop", Json::array({{{"name", "sign"}, {"param", {{"config", Json::array()}}}},
                                                            {{"name", "notice"}, {"param", {{"content", "Welcome back!"}}}},
                                                            {{"name", "lucky"}, {"param", Json::object()}},
                                                            {{"name", "activity"}, {"param", {{"id", 12}}}},
                                                            {{"name", "activity"}, {"param", Json::object()}},
                                                            {{"name", "firstPay"}}})}}));
    // The record is filled when the reply is parsed, with all the names in it: items that open
    // nothing and the repeated activity are listed too.
    EXPECT_EQ(constants().hasShowPop,
              (std::vector<std::string>{"sign", "notice", "lucky", "activity", "activity", "firstPay"}));
    // The sign item lacks its reward record and is skipped.
    EXPECT_EQ(topName(), "CommonPopup");
    EXPECT_EQ(headless().labelText("message"), "Welcome back!");
    closeTop();
    // One close took the queue past lucky as well, which put no popup on the stack; an item that
    // opens nothing does not hold up those behind it.
    ASSERT_EQ(topName(), "ActivityPopup");
    EXPECT_EQ(topPopup<ActivityPopup>()->activityId(), 12);
    closeTop();
    EXPECT_EQ(topName(), "FirstPay") << "the activity item without an id is skipped";
    EXPECT_EQ(events.count("EVT_PUSH"), 0u);
    closeTop();
    EXPECT_EQ(topName(), "");
    EXPECT_EQ(events.count("EVT_PUSH"), 1u);
    EXPECT_TRUE(constants().hasShowPop.empty()) << "the launch routing emptied it";
}

TEST_F(HallControllerTest, AnEmptyQueueRoutesTheLaunchAtOnceExceptForANewAccount) {
    EventCounter events{EVENT_NAMES.EVT_PUSH};
    // An empty array is a finished queue, so the routing event comes during the call, with no
    // frame run in between.
    controller().parseConfig(loadReply({{"pop", Json::array()}}));
    EXPECT_EQ(events.count("EVT_PUSH"), 1u);
    controller().parseConfig(loadReply({{"face", 40}}));
    EXPECT_EQ(events.count("EVT_PUSH"), 1u) << "a reply without pop leaves the queue alone";

    // The unknown item opens nothing, so the queue ends at once both times; with isCreate at 1
    // that end raises no EVT_PUSH, and the count stays at the 1 from before. The names are not
    // emptied either and pile up.
    player().setIsCreate(1);
    constants().hasShowPop.clear();
    const Json pop = {{"pop", Json::array({{{"name", "unknown"}}})}};
    controller().parseConfig(loadReply(pop));
    controller().parseConfig(loadReply(pop));
    EXPECT_EQ(events.count("EVT_PUSH"), 1u);
    EXPECT_EQ(constants().hasShowPop, (std::vector<std::string>{"unknown", "unknown"})) << "kept until logout";
}

TEST_F(HallControllerTest, TheQueueStopsWhenTheLobbyIsLeft) {
    EventCounter events{EVENT_NAMES.EVT_PUSH};
    controller().parseConfig(loadReply({{"pop", Json::array({{{"name", "notice"}, {"param", {{"content", "one"}}}},
                                                            {{"name", "notice"}, {"param", {{"content", "two"}}}}})}}));
    ASSERT_EQ(topName(), "CommonPopup");
    rdv::poker().enterScene("app.scenes.LoginScene");
    // Runs as long as the queue is given elsewhere to open its next item; checking earlier could
    // pass while the second notice was still on its way.
    headless().advance(0.3);
    EXPECT_EQ(app().name, "LoginScene");
    EXPECT_TRUE(qz().PopupManager->getPopups().empty()) << "no later item opened over the next scene";
    EXPECT_TRUE(constants().loginPop.empty());
    EXPECT_TRUE(constants().hasShowPop.empty());
    EXPECT_EQ(events.count("EVT_PUSH"), 0u);
}

TEST_F(HallControllerTest, ASignInMovesTheQueueOnOnceWithOrWithoutAReward) {
    EventCounter events{EVENT_NAMES.EVT_PUSH, EVENT_NAMES.EVT_SYS_NOTICE, EVENT_NAMES.EVT_USERINFO_UPDATE};
    Json config = Json::array();
    for (int day = 1; day <= 7; ++day) config.push_back({{"money", day * 1000}});
    const Json sign = {{"name", "sign"}, {"param", {{"reward_info", {{"num", 2}}}, {"config", config}}}};
    controller().parseConfig(loadReply({{"pop", Json::array({sign, {{"name", "notice"}, {"param", {{"content", "next"}}}}})}}));
    ASSERT_EQ(topName(), "SignPopup");
    ASSERT_TRUE(headless().tap("signBtn"));
    ASSERT_TRUE(settle());
    // The money in the reply is the new balance and not an addition: 20000 from the fixture
    // becomes 23000, not 43000.
    EXPECT_EQ(player().getMoney(), 23000);
    EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 1u);
    headless().advance(0.3);
    // The reward shows; the queue waits until it has gone.
    ASSERT_EQ(topName(), "GetRewardPopup");
    EXPECT_EQ(events.count("EVT_SYS_NOTICE"), 0u);
    ASSERT_TRUE(headless().tap("rewardButton"));
    headless().advance(0.3);
    EXPECT_EQ(events.count("EVT_SYS_NOTICE"), 1u);
    EXPECT_EQ(topName(), "CommonPopup");
    closeTop();
    EXPECT_EQ(events.count("EVT_PUSH"), 1u) << "once: the sign-in's close callback did not run";

    // Signed already today: a tip, and the queue goes on through the close.
    peer.setReply("Sign-reward", HttpPeer::Reply::json({{"ret", 1}}));
    // With ret 1 there is no reward popup to wait for, so closing the sign-in dialog moves the
    // queue on. The list holds just this item, and its end adds one EVT_PUSH to the one counted
    // earlier, making 2.
    controller().parseConfig(loadReply({{"pop", Json::array({sign})}}));
    ASSERT_TRUE(headless().tap("signBtn"));
    ASSERT_TRUE(settle());
    headless().advance(0.3);
    EXPECT_EQ(qz().TopTipManager->current()->text, PopupKit::text("SIGN", "GET"));
    EXPECT_EQ(topName(), "");
    EXPECT_EQ(events.count("EVT_PUSH"), 2u);
    EXPECT_EQ(player().getMoney(), 23000);
}
