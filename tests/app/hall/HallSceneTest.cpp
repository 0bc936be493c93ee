// The lobby scene: what it builds, its entry sequence (once-per-login steps, the game-server
// connection, music, dots, the user refresh, the intro and the return entry), the launch
// notification's routing and its listeners.
#include <gtest/gtest.h>

#include "app/module/activity/ActivityPopup.h"
#include "app/module/hall/BottomManager.h"
#include "app/module/hall/HeaderManager.h"
#include "app/module/store/FirstPay.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/PointsMallPopup.h"
#include "app/popup/FeedbackPopup.h"
#include "app/popup/MessagePopup.h"
#include "app/hall/LobbyFixture.h"
#include "app/common/GameState.h"

using namespace rdv;
using namespace hallttest;

using HallSceneTest = LobbyFixture;

TEST_F(HallSceneTest, BuildsItsLayersUnderTheChipGamesLevelChooser) {
    auto& hall = enterLobby();
    EXPECT_EQ(app().name, "HallScene");
    EXPECT_EQ(app().gameId, 2000) << "the chooser of the chip game is open";
    EXPECT_EQ(constants().level, 0);
    EXPECT_EQ(qz().GameState->getInt("KEY_MY_GAME_ITEM_2000"), 1);
    const auto& layers = hall.nodes();
    // The scene may hold other children around these, so the six are looked for from leftNode on;
    // the ASSERT ends the test when fewer than six remain, before the slice is read.
    std::vector<std::string> order;
    for (const auto& child : hall.getChildren()) order.push_back(child->getName());
    auto left = std::find(order.begin(), order.end(), "leftNode");
    ASSERT_LE(left + 6, order.end());
    EXPECT_EQ(std::vector<std::string>(left, left + 6),
              (std::vector<std::string>{"leftNode", "topNode", "bottomNode", "gameListNode", "headerNode",
                                        "LobbyScene"}))
        << "the chooser lies above the layers";
    EXPECT_TRUE(layers.leftNode->isCascadeOpacityEnabled());
    EXPECT_EQ(hall.lobbyLayer(), hall.getChildByName("LobbyScene"));
    EXPECT_EQ(layers.bottomNode->getChildrenCount(), 7u);
    EXPECT_EQ(layers.headerNode->getChildrenCount(), 6u);
    // The player block shows the record.
    EXPECT_EQ(headless().labelText("name"), "Guest 1001");
    EXPECT_EQ(headless().labelText("gameCoin"), "20,000");
}

TEST_F(HallSceneTest, TheFirstEntryAfterTheLoginConnectsAndLogsInOnTheGameServer) {
    // This has to stand before the entry: the fixture leaves the address empty, and the first
    // entry uses it and clears IS_NEED_CONNECT_SERVER.
    player().setHallIP(hallAddress());
    // Any value other than 1 would do; it shows that the entry sets the index to 1 along with the
    // address it splits into IP and PORT.
    constants().ipindex = 3;
    enterLobby();
    EXPECT_FALSE(constants().IS_NEED_CONNECT_SERVER);
    EXPECT_EQ(constants().IP, "127.0.0.1");
    EXPECT_EQ(constants().PORT, std::to_string(server.port()));
    EXPECT_EQ(constants().ipindex, 1);
    // The connection and the login take several frames, so this waits for both; it also guarantees
    // that front() below has an element.
    ASSERT_TRUE(loggedIn());
    auto login = requests(P::CLI_LOGIN).front();
    EXPECT_EQ(login["uid"], 1001);
    EXPECT_EQ(login["token"], "srv-token");

    // A later entry of the same login keeps the link it has.
    enterLobby();
    headless().runFrames(3);
    EXPECT_EQ(server.connectionCount(), 1);
}

// On iOS each appearance of the lobby makes its own delegate the pay callback and has the store
// report the unfinished transactions again, whose receipts the lobby then hands to "Pay-iap".
TEST_F(HallSceneTest, EveryAppearanceOnIosTakesThePayReportsAndAsksForTheUnfinished) {
    settings::PLATFORM = "ios";
    // The backend refuses the receipt with ret 1, so the lobby does not finish the transaction
    // with the store and finishPays stays 0 below.
    peer.setReply("Pay-iap", testpeer::HttpPeer::Reply::json({{"ret", 1}}));
    for (int appearance = 1; appearance <= 2; ++appearance) {
        enterLobby();
        EXPECT_EQ(lobby->payDelegates, appearance);
        EXPECT_EQ(lobby->verifyPays, appearance);
    }
    lobby->reportPaid("chips_17");
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Pay-iap"), Json({{"receipt", lobby->unfinished.at(0).second}, {"id", "chips_17"},
                                        {"gid", constants().GID}}));
    EXPECT_EQ(lobby->finishPays, 0);
}

TEST_F(HallSceneTest, AnAddressThatIsNotHostAndPortConnectsNowhere) {
    // Three shapes that do not split into exactly two parts at the colon: nothing, a host without
    // a port, and a host and port followed by a further 7.
    for (const std::string& hallip : {std::string(""), std::string("127.0.0.1"), hallAddress() + ":7"}) {
        SCOPED_TRACE(hallip);
        // Both are put back for each round: an entry clears the flag for the rest of the login,
        // and without it the later addresses would not even be looked at.
        constants().IS_NEED_CONNECT_SERVER = true;
        constants().IP.reset();
        player().setHallIP(hallip);
        enterLobby();
        EXPECT_FALSE(constants().IS_NEED_CONNECT_SERVER) << "not tried again in this login";
        EXPECT_FALSE(constants().IP.has_value());
    }
}

TEST_F(HallSceneTest, OncePerLoginStepsRunOnTheFirstEntryOnly) {
    player().setIsNew(1);
    constants().imei = "imei-7";
    // The notifyid and the date of this record are what Push-uploadData sends, the first under the
    // name id; the target in "to" is not part of the upload.
    lobby->notifyId = R"({"to":"push","notifyid":"n-42","date":"2024-05-01"})";
    enterLobby();
    ASSERT_EQ(lobby->gcmAsks, 1);
    EXPECT_EQ(lobby->afEvents, (std::vector<std::pair<std::string, std::string>>{{"af_complete_registration", ""}}));
    EXPECT_TRUE(lobby->appleCalls.empty()) << "the desktop asks nothing of Apple's store";
    // The token comes later, as a phone's push service gives it.
    lobby->gcmCallback("push-token-1");
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Push-updateToken"),
              Json({{"gid", 2004}, {"pid", 3}, {"token", "push-token-1"}, {"imei", "imei-7"}}));
    EXPECT_EQ(paramOf("Push-uploadData"), Json({{"id", "n-42"}, {"date", "2024-05-01"}}));
    EXPECT_EQ(posted("User-info"), 0u) << "the login reply has just filled the record";
    // The first entry posts no User-info but leaves this flag raised, and the next entry does post
    // it: the count goes from 0 here to 1 below.
    EXPECT_TRUE(constants().IS_REFRESH_USERINFO);
    EXPECT_EQ(effectPlays("sounds/redorev/switchPage.ogg"), 0);

    enterLobby();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lobby->gcmAsks, 1);
    EXPECT_EQ(lobby->afEvents.size(), 1u);
    EXPECT_EQ(posted("Push-updateToken"), 1u);
    EXPECT_EQ(posted("Push-uploadData"), 1u);
    EXPECT_EQ(posted("User-info"), 1u) << "later entries refresh the record";
    EXPECT_EQ(effectPlays("sounds/redorev/switchPage.ogg"), 1);
    // Every entry tells the backend the language and asks for the configuration.
    EXPECT_EQ(posted("Rule-description"), 2u);
    EXPECT_EQ(posted("Config-load"), 2u);
}

TEST_F(HallSceneTest, NoTokenAndNoLaunchRecordSendNothing) {
    for (std::optional<std::string> record : {std::optional<std::string>{}, std::optional<std::string>{""},
                                             std::optional<std::string>{"not json"}}) {
        SCOPED_TRACE(record.value_or("none"));
        // Lowered again so that each round counts as a first entry; otherwise the second and third
        // records would not be tried.
        constants().isNeedRequestSignData = false;
        constants().isSendPush = false;
        lobby->notifyId = record;
        enterLobby();
        lobby->gcmCallback("");
        ASSERT_TRUE(settle());
        // The flags go up although nothing was sent, so the attempt is spent for this login and a
        // later entry does not repeat it.
        EXPECT_TRUE(constants().isNeedRequestSignData);
        EXPECT_TRUE(constants().isSendPush);
    }
    EXPECT_EQ(posted("Push-updateToken"), 0u);
    EXPECT_EQ(posted("Push-uploadData"), 0u);
    EXPECT_TRUE(lobby->afEvents.empty()) << "not a new user";
}

TEST_F(HallSceneTest, TheSwitchesAreAskedOnEveryEntryUntilAReplyIsApplied) {
    // A refusal leaves isGetConfig down, so the next entry asks again. Once the peer's normal
    // answers are installed the flag rises and the third entry asks nothing: two requests for
    // three entries.
    peer.setReply("Config-switchs", testpeer::HttpPeer::Reply::json({{"ret", 1}}));
    enterLobby();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(constants().isGetConfig);
    testpeer::LobbyCommands::install(peer);
    enterLobby();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(constants().isGetConfig);
    EXPECT_EQ(paramOf("Config-switchs")["field"], Json(HallController::switchNames()));
    enterLobby();
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Config-switchs"), 2u);
}

TEST_F(HallSceneTest, MusicPlaysOnlyWhileItIsSwitchedOn) {
    qz().GameState->putInt(Const::SET_MUSIC, 0);
    enterLobby();
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_FOREGROUND);
    EXPECT_EQ(musicStarts(), 0);

    // Zero meant off, both at the entry and on the return to the foreground; with 50 each of the
    // two starts the track once, so the running count goes 0, 1, 2.
    qz().GameState->putInt(Const::SET_MUSIC, 50);
    enterLobby();
    EXPECT_EQ(musicStarts(), 1);
    PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_FOREGROUND);
    EXPECT_EQ(musicStarts(), 2);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1) << "any positive setting plays at full volume";
    // Leaving the lobby stops it.
    rdv::poker().enterScene("app.scenes.LoginScene");
    headless().runFrames(2);
    // Either sign is enough: the last recorded call begins with stopMusic, or the engine plays
    // nothing any more.
    EXPECT_EQ(audio.calls.back().rfind("stopMusic", 0) == 0 || !audio.isMusicPlaying(), true);
}

TEST_F(HallSceneTest, TheAvatarIsTheGendersDefaultWithoutAnIcon) {
    struct Case {
        const char* icon;
        int gender;
        const char* picture;
    };
    // The text NULL counts as no icon, just as the empty one does. Gender 1 gives the man's
    // picture, while 2 and 0 both give the woman's.
    for (const Case& c : {Case{"NULL", 1, "resource/common/default_man.png"},
                          Case{"", 2, "resource/common/default_woman.png"},
                          Case{"NULL", 0, "resource/common/default_woman.png"}}) {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.gender));
        player().setIcon(c.icon);
        player().setGender(c.gender);
        auto& hall = enterLobby();
        auto picture = hall.ctx().bottomManager->headerImage()->getPicture();
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->getTexture());
        const std::string path = picture->getTexture()->getPath();
        EXPECT_NE(path.find(c.picture), std::string::npos) << path;
    }
}

TEST_F(HallSceneTest, TheFirstEntryOfAnInstallPlaysNoIntroAndTheNextOneDoes) {
    // This entry leaves KEY_FIRST_TO_HALL set, and the intro plays from the next one on; the test
    // therefore depends on the order of its two entries.
    auto& first = enterLobby();
    EXPECT_TRUE(qz().GameState->getBool(Const::KEY_FIRST_TO_HALL));
    // Resting heights, taken while nothing moves. The offsets of the second entry are measured
    // against them by index, so both bars must have the same children in the same order.
    std::vector<float> rest;
    for (const auto& child : first.nodes().bottomNode->getChildren()) {
        EXPECT_TRUE(child->isVisible()) << child->getName();
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << child->getName();
        rest.push_back(child->getPositionY());
    }

    auto& second = enterLobby();
    const auto& items = second.nodes().bottomNode->getChildren();
    ASSERT_EQ(items.size(), rest.size());
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), rest[0]) << "the backdrop never moves";
    // The items start 170 lower; frames later the logo is rising while the shop still waits its turn.
    for (size_t k = 1; k < items.size(); ++k) EXPECT_FLOAT_EQ(rest[k] - items[k]->getPositionY(), 170) << k;
    // Two frames are enough to start item 1 but not item 6: the items rise at different times, so
    // the one offset is already below 170 while the other is still exactly 170.
    headless().runFrames(2);
    EXPECT_LT(rest[1] - items[1]->getPositionY(), 170);
    EXPECT_FLOAT_EQ(rest[6] - items[6]->getPositionY(), 170);
    auto& header = *second.ctx().headerManager;
    EXPECT_TRUE(header.isNeedAnim());
    EXPECT_LT(header.icon(5)->getOpacity(), 60);
    EXPECT_LT(header.icon(5)->getScale(), 0.85f);
    headless().advance(1);
    for (size_t k = 1; k < items.size(); ++k) EXPECT_FLOAT_EQ(items[k]->getPositionY(), rest[k]) << k;
    for (const auto& child : items) EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(header.icon(5)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(header.icon(5)->getScale(), 1);
    EXPECT_EQ(second.nodes().leftNode->getOpacity(), 255);
}

TEST_F(HallSceneTest, BackFromATableIsAReturnEntry) {
    enterLobby();  // the install's first entry, without intro
    // These two stand for a visit to a table. The entry uses them up, lastGameId going to 0 and
    // hasEnterRoom to false, so the entry after it is an ordinary one again.
    constants().lastGameId = 12000;
    constants().hasEnterRoom = true;
    auto& hall = enterLobby();
    EXPECT_TRUE(hall.isEnterLobby());
    EXPECT_EQ(constants().lastGameId, 0);
    EXPECT_EQ(app().gameId, 2000) << "the chip game's chooser, whatever game the table was";
    EXPECT_FALSE(constants().hasEnterRoom) << "the chooser ran the after-table logic";
    const auto& bar = hall.nodes().bottomNode->getChildren();
    EXPECT_TRUE(bar[1]->isVisible()) << "no intro";
    EXPECT_EQ(bar[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hall.getChildByName("SpeakerLayer"), nullptr) << "no loudspeaker banner prepared";

    auto& next = enterLobby();
    EXPECT_FALSE(next.isEnterLobby());
    EXPECT_NE(next.getChildByName("SpeakerLayer"), nullptr);
}

TEST_F(HallSceneTest, TheLaunchNotificationOpensItsTargetUnlessTheQueueShowedIt) {
    struct Case {
        std::string record;
        std::vector<std::string> queued;
        std::string opens;        // the popup's node name, "" none
        bool enterRoom = false;  // EVT_ENTER_ROOM published
        bool emptied = true;      // hasShowPop emptied
    };
    // A target opens unless the queue has already shown its popup: giftcode and activity are held
    // back by activity, firstPay by firstPay, while sign does not block activity. A launch held
    // back in this way leaves hasShowPop as it was; in the other rows it is emptied, even where
    // the record is not JSON or names no target.
    const Case cases[] = {
        {R"({"to":"room","gameid":"12000"})", {"sign"}, "", true},
        {R"({"to":"room","gameid":""})", {"sign"}, ""},
        {R"({"to":"shop"})", {}, "MallPopup"},
        {R"({"to":"giftcode"})", {}, "ActivityPopup"},
        {R"({"to":"giftcode"})", {"activity"}, "", false, false},
        {R"({"to":"pointshop"})", {}, "PointsMallPopup"},
        {R"({"to":"feedback"})", {}, "FeedbackPopup"},
        {R"({"to":"activity","aid":"12"})", {"sign"}, "ActivityPopup"},
        {R"({"to":"activity","aid":"12"})", {"sign", "activity"}, "", false, false},
        {R"({"to":"activity"})", {}, ""},
        {R"({"to":"msg"})", {}, "MessagePopup"},
        {R"({"to":"firstPay"})", {}, "FirstPay"},
        {R"({"to":"firstPay"})", {"firstPay"}, "", false, false},
        {R"({"to":"push"})", {"notice"}, ""},
        {R"({"gameid":"2000"})", {"notice"}, ""},
        {"not json", {"notice"}, ""},
    };
    auto& hall = enterLobby();
    // Every reply of the entry in, the room list among them, and gold enough for any gold level:
    // the quick start that a room launch raises then asks for a table and opens nothing itself.
    ASSERT_TRUE(settle());
    player().setGold(100000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record + " after " + std::to_string(c.queued.size()) + " queued");
        // A popup left by the previous row would otherwise be taken for this row's result, as just
        // the top of the stack is looked at.
        qz().PopupManager->removeAllPopup();
        EventCounter events{EVENT_NAMES.EVT_ENTER_ROOM};
        lobby->notifyId = c.record;
        constants().hasShowPop = c.queued;
        // Called directly and not through the event bus; the routing does its work within the
        // call, so the result can be read without running a frame.
        hall.onEvtPush();
        auto top = topPopup<Panel>();
        EXPECT_EQ(top ? top->getName() : "", c.opens);
        EXPECT_EQ(events.count("EVT_ENTER_ROOM"), c.enterRoom ? 1u : 0u);
        if (c.enterRoom) {
            // The text "12000" in gameid arrives as a number under roomId; the empty gameid of the
            // next row raises no event at all.
            EXPECT_EQ(events.seen["EVT_ENTER_ROOM"][0], Json({{"roomId", 12000.0}}));
        }
        EXPECT_EQ(constants().hasShowPop.empty(), c.emptied);
    }
    // The activity centre opens at the launch's activity.
    qz().PopupManager->removeAllPopup();
    // The table compares popup names alone, so the id 12 taken from the text in aid is checked
    // apart.
    lobby->notifyId = R"({"to":"activity","aid":"12"})";
    constants().hasShowPop.clear();
    hall.onEvtPush();
    ASSERT_TRUE(topPopup<ActivityPopup>());
    EXPECT_EQ(topPopup<ActivityPopup>()->activityId(), 12);
}

TEST_F(HallSceneTest, TheDotsAndThePlayerBlockFollowTheirEvents) {
    auto& hall = enterLobby();
    auto& bottom = *hall.ctx().bottomManager;
    constants().isnew = true;
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
    EXPECT_TRUE(bottom.messageNew()->isVisible());
    // isnew and noticePoint both feed the message dot, and either one lights it. It goes out when
    // both are down: isnew false with noticePoint 0 hides it, and noticePoint 1 alone shows it
    // again.
    constants().isnew = false;
    constants().noticePoint = 0;
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
    EXPECT_FALSE(bottom.messageNew()->isVisible());
    constants().noticePoint = 1;
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
    EXPECT_TRUE(bottom.messageNew()->isVisible());

    constants().faqPoint = 1;
    PushCenter::pushEvent(EVENT_NAMES.EVT_FEEDBACK_NEW);
    EXPECT_TRUE(bottom.feedbackNew()->isVisible());
    constants().faqPoint = 0;
    PushCenter::pushEvent(EVENT_NAMES.EVT_FEEDBACK_NEW);
    EXPECT_FALSE(bottom.feedbackNew()->isVisible());

    player().setMoney(1234567);
    player().setName("Asha");
    PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
    EXPECT_EQ(headless().labelText("gameCoin"), "1,234,567");
    EXPECT_EQ(headless().labelText("name"), "Asha");

    // Despite its name the event makes the icon follow the flag: icon 1 is shown while isFirstPay
    // is true and hidden when it is false.
    constants().isFirstPay = true;
    PushCenter::pushEvent(EVENT_NAMES.HIDE_FIRSTPAY_POPUP_AND_BUTTON);
    EXPECT_TRUE(hall.ctx().headerManager->icon(1)->isVisible());
    constants().isFirstPay = false;
    PushCenter::pushEvent(EVENT_NAMES.HIDE_FIRSTPAY_POPUP_AND_BUTTON);
    EXPECT_FALSE(hall.ctx().headerManager->icon(1)->isVisible());

    // Gone with the scene.
    rdv::poker().enterScene("app.scenes.LoginScene");
    headless().runFrames(2);
    // No EventCounter is alive in this test, since its listeners would be counted as well; a count
    // of 0 thus says that the scene took its own listeners with it.
    for (auto event : {EVENT_NAMES.EVT_USERINFO_UPDATE, EVENT_NAMES.EVT_NEW, EVENT_NAMES.EVT_SYS_NOTICE,
                       EVENT_NAMES.EVT_PUSH, EVENT_NAMES.EVT_ENTER_ROOM, EVENT_NAMES.EVT_FEEDBACK_NEW})
        EXPECT_EQ(PushCenter::listenerCount(event), 0u) << event;
}
