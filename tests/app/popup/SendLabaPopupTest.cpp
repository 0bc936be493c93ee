// The loudspeaker popup against the local backend: the horn count, the history with its colours
// and taps, the input checks, and what each answer to a send shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/module/friend/FriendUtil.h"
#include "app/popup/LittleUserInfoPop.h"
#include "app/popup/SendLabaPopup.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;

namespace {

// Expected texts are read from the language table, so a reworded entry does not break a test.
std::string lang(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

// Sends a body exactly as given, for answers that are not JSON.
HttpPeer::Reply rawBody(std::string body) {
    HttpPeer::Reply reply;
    reply.body = std::move(body);
    return reply;
}

// A booted app whose default backend address is the local peer. Tests script the replies first and
// open the popup afterwards, because showing it sends the requests at once.
struct LabaFixture {
    testsupport::BootedApp shell;
    HttpPeer peer;

    LabaFixture() { poker().HttpService->setDefaultURL(peer.apiUrl()); }

    // The count sits under the key "1000", the props id as a string, though the request names it
    // as a number. It is taken as Json so that a test can send 3 as well as "2".
    void horns(Json count) {
        peer.setReply("User-propsNum", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"1000", std::move(count)}}}}));
    }
    void history(Json lines) {
        peer.setReply("Broadcast-sendLog", HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(lines)}}));
    }
    // Returns after the count and the history are settled. It uses EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    SendLabaPopupPtr open() {
        auto popup = std::make_shared<SendLabaPopup>();
        popup->show();
        EXPECT_TRUE(waitForBackend());
        return popup;
    }
    // Without an owner argument the pending count covers the requests of the whole service, so a
    // player card's own request is waited for too.
    bool waitForBackend() {
        return testsupport::runFramesUntil(shell.headless(),
                                           [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // The tip on screen and those waiting, in order.
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        const auto& tipper = *qz().TopTipManager;
        if (tipper.current()) all.push_back(tipper.current()->text);
        for (const auto& t : tipper.getQueue()) all.push_back(t.text);
        return all;
    }
    bool isOpen(const SendLabaPopupPtr& popup) const { return qz().PopupManager->hasPopup(popup).first; }
    // The small player cards the lines opened.
    size_t cards() const {
        size_t n = 0;
        // The cast gives null for a popup of another class, which is then not counted.
        for (const auto& entry : qz().PopupManager->getPopups())
            if (std::dynamic_pointer_cast<LittleUserInfoPop>(entry.popup)) ++n;
        return n;
    }
    // Works on the newest popup, so the loudspeaker popup has to be on top when this is called. A
    // failed tap ends this helper but not the test that called it.
    void send(const std::string& text) {
        shell.headless().runFrames(1);
        auto popup = std::dynamic_pointer_cast<SendLabaPopup>(qz().PopupManager->getPopups().back().popup);
        popup->getLabaInput()->setText(text);
        ASSERT_TRUE(shell.headless().tap("speakerSend"));
    }
};

}  // namespace

TEST(SendLabaPopup, SitsOnTheBottomOfTheScreenAndShowsTheHornCountOnceItArrives) {
    LabaFixture f;
    f.horns(3);
    f.history(Json::array());
    // Built by hand because open() waits for the replies, and the state before they arrive is
    // checked first.
    auto popup = std::make_shared<SendLabaPopup>();
    popup->show();
    EXPECT_TRUE(qz().ui->Loading->isVisible()) << "the history loads behind the spinner";
    EXPECT_EQ(popup->getNumberText()->getString(), "0");
    // The label already reads 0, but the count itself is still absent: "not arrived" and "none
    // left" are different states.
    EXPECT_FALSE(popup->getLabaNum());
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_EQ(popup->getLabaNum(), 3);
    EXPECT_EQ(popup->getNumberText()->getString(), "3");

    // A panel 407 high centred at 407 / 2 = 203.5 has its lower edge at 0, and 640 is the middle
    // of a width of 1280.
    EXPECT_EQ(popup->getPosition(), engine::Vec2(640, 407 / 2.f));
    EXPECT_FLOAT_EQ(popup->getScale(), 1) << "no show animation";
    const auto& entry = qz().PopupManager->getPopups().back();
    EXPECT_TRUE(entry.isModal);
    EXPECT_TRUE(entry.closeWhenTouchModel);
    EXPECT_EQ(popup->getLabaInput()->getBox()->getMaxLength(), 50);
    EXPECT_EQ(popup->getLabaInput()->getBox()->getPlaceHolder(), lang("SPEAKER", "EDITTIPS"));
    EXPECT_EQ(popup->getSendButton()->getLabel()->getString(), lang("COMMON", "SEND"));
    // The taps on history lines arrive through this event, so the popup has to listen while it is
    // open.
    EXPECT_TRUE(PushCenter::hasListener(SendLabaPopup::CLICK_EVENT, popup.get()));

    auto asked = f.peer.receivedCommand("User-propsNum");
    ASSERT_EQ(asked.size(), 1u);
    // The props id goes out inside a list, even for a single one.
    EXPECT_EQ(Json::parse(asked[0].field("param")), Json({{"propsId", {1000}}}));
    ASSERT_EQ(f.peer.receivedCommand("Broadcast-sendLog").size(), 1u);
}

TEST(SendLabaPopup, SendsTheTextAsTypedWithHornsLeftThenTipsAndCloses) {
    LabaFixture f;
    // A count sent as a string is accepted like a number.
    f.horns("2");
    f.history(Json::array());
    f.peer.setReply("Broadcast-send", HttpPeer::Reply::json({{"ret", 0}}));
    auto popup = f.open();
    f.send("  hello all ");
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(f.waitForBackend());
    f.shell.headless().advance(0.3);

    auto sent = f.peer.receivedCommand("Broadcast-send");
    ASSERT_EQ(sent.size(), 1u);
    // The spaces at both ends survive: the blank check looks at the text but does not trim what is
    // sent.
    EXPECT_EQ(Json::parse(sent[0].field("param")), Json({{"text", "  hello all "}}));
    EXPECT_EQ(f.tips(), std::vector<std::string>{lang("SPEAKER", "SEND_SUCCESS")});
    EXPECT_FALSE(f.isOpen(popup));
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_EQ(popup->getNumberText()->getString(), "2") << "the count shown is not changed by a send";
    // Closing must remove the listener although the test still holds the popup, so its destruction
    // cannot be what does it.
    EXPECT_FALSE(PushCenter::hasListener(SendLabaPopup::CLICK_EVENT, popup.get()));
}

TEST(SendLabaPopup, ABlankInputOrNoHornsShowsItsTipAndSendsNothing) {
    struct Case {
        const char* what;
        Json count;  // null: the count never arrives
        std::string input;
        const char* tipKey;
    };
    // The input is checked before the horns: with nothing typed and no count the tip is about the
    // empty input. A count that never arrived is treated like 0.
    const Case cases[] = {
        {"spaces only", 5, "    ", "INPUT_NOT_EMPTY"},
        {"white space of every kind", 5, " \t\n ", "INPUT_NOT_EMPTY"},
        {"nothing typed, no count either", nullptr, "", "INPUT_NOT_EMPTY"},
        {"no horns left", 0, "hi", "NO_LABA"},
        {"the count not arrived", nullptr, "hi", "NO_LABA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabaFixture f;
        // Without a scripted reply the popup never gets a usable count.
        if (!c.count.is_null()) f.horns(c.count);
        f.history(Json::array());
        // A send is set up to succeed, so one that slipped through would close the popup and show
        // another tip.
        f.peer.setReply("Broadcast-send", HttpPeer::Reply::json({{"ret", 0}}));
        auto popup = f.open();
        f.send(c.input);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_EQ(f.tips(), std::vector<std::string>{lang("SPEAKER", c.tipKey)});
        EXPECT_TRUE(f.peer.receivedCommand("Broadcast-send").empty());
        EXPECT_TRUE(f.isOpen(popup));
        EXPECT_FALSE(qz().ui->Loading->isVisible());
    }
}

TEST(SendLabaPopup, HistoryLinesInOrderInThePlayersOrTheSystemsColourAndAPlayersLineOpensTheCard) {
    LabaFixture f;
    f.horns(1);
    // Three kinds of line: a player's uid, the uid 0 of the system, and a record with neither name
    // nor uid.
    f.history({{{"name", "Ann"}, {"text", "hello"}, {"uid", 77}},
               {{"name", "System"}, {"text", "Maintenance at 5"}, {"uid", 0}},
               {{"text", "no name, no uid"}}});
    f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"uid", 77}, {"name", "Ann"}}}}));
    auto popup = f.open();

    const auto& cells = popup->getRecordListView()->getItems();
    ASSERT_EQ(cells.size(), 3u);
    struct Line {
        std::string text;
        engine::Color3B colour;
    };
    // The uid decides the colour, and a missing one counts as the system's. A missing name leaves
    // the brackets empty.
    const Line lines[] = {{"【Ann】: hello", SendLabaPopup::PLAYER_LINE_COLOR},
                          {"【System】: Maintenance at 5", SendLabaPopup::SYSTEM_LINE_COLOR},
                          {"【】: no name, no uid", SendLabaPopup::SYSTEM_LINE_COLOR}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->getContentSize(), engine::Size(1280, 62));
        auto label = std::dynamic_pointer_cast<engine::Label>(cells[i]->findByName("speakerRecordText"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), lines[i].text);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(lines[i].colour.r, lines[i].colour.g, lines[i].colour.b, 255));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f)) << "left-aligned";
        auto button = cells[i]->findByName("speakerRecordButton");
        ASSERT_TRUE(button);
        // The button is as large as the text, so the rest of the 1280 wide row is not part of it.
        EXPECT_EQ(button->getContentSize(), label->getContentSize());
    }

    // A system line asks for nobody; a player's line for that player.
    auto& app = f.shell.headless();
    // An empty vector is the button's own anchor point, converted here to screen coordinates. The
    // system line is tapped first, while no card covers the list.
    app.tapAt(cells[1]->findByName("speakerRecordButton")->convertToWorldSpaceAR({}));
    app.tapAt(cells[0]->findByName("speakerRecordButton")->convertToWorldSpaceAR({}));
    ASSERT_TRUE(f.waitForBackend());
    auto asked = f.peer.receivedCommand("User-info");
    // Two taps but one request, and it names 77, so the system line sent nothing.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Json::parse(asked[0].field("param"))["other_uid"], 77);
    EXPECT_EQ(f.cards(), 1u);
}

TEST(SendLabaPopup, AHistoryReplyThatIsNotAListAddsNothingAndStillHidesTheSpinner) {
    // Four ways to have no list: a body that does not decode, a refusal that still carries a list,
    // a success whose info is an object, and an HTTP error. The refusal shows that ret is checked
    // and not just the type of info.
    for (const HttpPeer::Reply& reply :
         {rawBody("not json"), HttpPeer::Reply::json({{"ret", 1}, {"info", Json::array()}}),
          HttpPeer::Reply::json({{"ret", 0}, {"info", {{"a", 1}}}}), HttpPeer::Reply::error(500)}) {
        SCOPED_TRACE(reply.body);
        LabaFixture f;
        f.horns(1);
        f.peer.setReply("Broadcast-sendLog", reply);
        auto popup = f.open();
        EXPECT_TRUE(popup->getRecordListView()->getItems().empty());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_TRUE(f.tips().empty());
    }
}

TEST(SendLabaPopup, ASendThatFailsSaysSoAndTheTimeOutsSayTheyTimedOut) {
    struct Case {
        const char* what;
        std::function<void(LabaFixture&)> script;
        // An empty list means that no tip may appear at all.
        std::vector<std::pair<const char*, const char*>> tips;  // section and key
    };
    // Declared before the cases because one of their lambdas holds a reference to it.
    testsupport::RefusingPort nobody;
    const Case cases[] = {
        {"a refusal", [](LabaFixture& f) {
             f.peer.setReply("Broadcast-send", HttpPeer::Reply::json({{"ret", -3}, {"msg", "too fast"}}));
         },
         {{"SPEAKER", "SEND_FAIL"}}},
        {"a reply that does not decode",
         [](LabaFixture& f) { f.peer.setReply("Broadcast-send", rawBody("<html>")); },
         {}},
        {"an error status", [](LabaFixture& f) { f.peer.setReply("Broadcast-send", HttpPeer::Reply::error(502)); }, {}},
        {"no answer in time (28)",
         [](LabaFixture& f) {
             HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
             // The reply comes after 30 seconds and the client gives up after 0.2, so the request
             // always ends as a time-out.
             slow.delay = std::chrono::seconds(30);
             f.peer.setReply("Broadcast-send", slow);
             poker().httpClient().setDefaultTimeout(0.2);
         },
         {{"HTTP", "TIMEOUT"}}},
        {"nobody there (7)", [&nobody](LabaFixture&) { poker().HttpService->setDefaultURL(nobody.url()); },
         {{"HTTP", "TIMEOUT"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabaFixture f;
        f.horns(4);
        f.history(Json::array());
        auto popup = f.open();
        // Applied after the popup has loaded, so the count of 4 is there and the fault hits the
        // send alone. Set earlier, the dead address or the short time-out would also affect the
        // first two requests.
        c.script(f);
        f.send("hello");
        EXPECT_TRUE(qz().ui->Loading->isVisible());
        f.shell.headless().advance(0.3);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        std::vector<std::string> expected;
        for (const auto& [section, key] : c.tips) expected.push_back(lang(section, key));
        // Compares the whole list, so a second tip for the same failure would be caught as well.
        EXPECT_EQ(f.tips(), expected);
        // A failed send leaves the popup open, where a successful one closes it.
        EXPECT_TRUE(f.isOpen(popup));
    }
}

TEST(SendLabaPopup, ShownAgainAfterItWasClosedItAsksAfreshAndItsLinesStillOpenTheCard) {
    LabaFixture f;
    f.horns(3);
    f.history({{{"name", "Ann"}, {"text", "hello"}, {"uid", 77}}});
    f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"uid", 77}}}}));
    auto popup = f.open();
    popup->hide();
    // Gives the closing a frame to take effect before the popup is looked for.
    f.shell.headless().runFrames(1);
    ASSERT_FALSE(f.isOpen(popup));

    // Differs from the first count of 3, so a label that kept its old value would be noticed.
    f.horns(5);
    popup->show();
    ASSERT_TRUE(f.waitForBackend());
    // The peer counts over both shows: one request of each kind per show makes two.
    EXPECT_EQ(f.peer.receivedCommand("User-propsNum").size(), 2u);
    EXPECT_EQ(f.peer.receivedCommand("Broadcast-sendLog").size(), 2u);
    EXPECT_EQ(popup->getNumberText()->getString(), "5");
    const auto& cells = popup->getRecordListView()->getItems();
    ASSERT_EQ(cells.size(), 1u) << "the latest lines, not the first show's twice";

    f.shell.headless().tapAt(cells[0]->findByName("speakerRecordButton")->convertToWorldSpaceAR({}));
    ASSERT_TRUE(f.waitForBackend());
    // Closing took the listener away, so showing the popup again has to add it back. One card, not
    // two, also means that it was added once.
    EXPECT_EQ(f.cards(), 1u) << "the tap on a line is heard again";
}
