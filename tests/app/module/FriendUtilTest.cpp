/*
 * Runs the friend requests against a local HTTP peer inside a booted headless app. A test sets the
 * peer's reply, makes the call, lets frames run until no request is pending, and then reads what
 * the player would see (tips, small user cards, the loading spinner) and what parameters were
 * sent. The services are reached through the global poker() and qz(), so the fixture must exist
 * before a FriendUtil is made and used.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/friend/FriendUtil.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/LittleUserInfoPop.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;

namespace {

// The app is booted before the constructor's body runs, which is needed because that body points
// the app's HTTP service at the peer.
struct FriendFixture {
    testsupport::BootedApp shell;
    HttpPeer peer;

    FriendFixture() { poker().HttpService->setDefaultURL(peer.apiUrl()); }
    // Waits for the pending count to reach zero, not for one given reply, so several requests may
    // be started before a single wait.
    bool waitForBackend() {
        return testsupport::runFramesUntil(shell.headless(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // Joins the tip on show and those waiting, in the order the player meets them, so a test can
    // compare the full list at once.
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        const auto& tipper = *qz().TopTipManager;
        if (tipper.current()) all.push_back(tipper.current()->text);
        for (const auto& t : tipper.getQueue()) all.push_back(t.text);
        return all;
    }
    // No tip waits, and the one on show has run its time.
    void clearTips() {
        qz().TopTipManager->clearTips();
        // Clearing empties the queue but lets the current tip play on, so its time has to pass
        // too. The 2 s on top of the stay cover the slides in and out.
        shell.headless().advance(TopTipManager::DEFAULT_STAY_TIME + 2);
        shell.headless().runFrames(2);
        EXPECT_TRUE(tips().empty());
    }
    std::vector<std::shared_ptr<LittleUserInfoPop>> cards() const {
        std::vector<std::shared_ptr<LittleUserInfoPop>> found;
        for (const auto& entry : qz().PopupManager->getPopups())
            if (auto card = std::dynamic_pointer_cast<LittleUserInfoPop>(entry.popup)) found.push_back(card);
        return found;
    }
    // Gives a null Json if the command was never received, so a comparison with the expected
    // object fails instead of reading a missing entry. The parameters travel as JSON text in one
    // form field and are parsed back here.
    Json lastParam(const char* cmd) const {
        auto sent = peer.receivedCommand(cmd);
        return sent.empty() ? Json() : Json::parse(sent.back().field("param"));
    }
};

std::string friendText(const char* key) { return poker().LangUtil->getText("FRIEND", key).get<std::string>(); }

}  // namespace

TEST(FriendUtil, OpensTheSmallCardWithTheDetailsBehindTheSpinner) {
    FriendFixture f;
    Json info = {{"uid", 2002}, {"name", "Mira"}, {"money", 5000}};
    f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", info}}));
    FriendUtil friends;
    friends.requestFriendDetailByMid(2002, 1);
    // Read before any frame has run: the spinner must come up with the call itself and go when the
    // reply is handled.
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    auto cards = f.cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->info(), info);
    EXPECT_TRUE(cards[0]->avatarButton()) << "type 1 opens the full-size avatar";

    const Json param = f.lastParam("User-info");
    EXPECT_EQ(param["other_uid"], 2002);
    // The request names the fields it wants, and the list must match the class's own, 17 in
    // number.
    EXPECT_EQ(param["field"], FriendUtil::detailFields());
    EXPECT_EQ(FriendUtil::detailFields().size(), 17u);
}

// Each block has its own fixture, so a tip from one case cannot appear in the next. A ret of 1
// gives the general failure text, while a ret of 0 without info opens no card and says nothing.
TEST(FriendUtil, AFailedReplyTellsTheRequestFailedAnOkReplyWithoutInfoNothingAndNoAnswerTheTimeOut) {
    {
        FriendFixture f;
        f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 1}}));
        FriendUtil friends;
        friends.requestFriendDetailByMid(2002);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_TRUE(f.cards().empty());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(f.tips(), std::vector<std::string>{poker().LangUtil->getText("COMMON", "REQUEST_DATA_FAIL").get<std::string>()});
    }
    {
        FriendFixture f;
        f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}}));
        FriendUtil friends;
        friends.requestFriendDetailByMid(2002);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_TRUE(f.cards().empty());
        EXPECT_TRUE(f.tips().empty());
    }
    {
        // Two time-outs with no request between them tell once.
        FriendFixture f;
        testsupport::RefusingPort nobody;
        // Has to follow the fixture, whose constructor set the peer's address. Nothing accepts a
        // connection here, and the player is given the time-out text.
        poker().HttpService->setDefaultURL(nobody.url());
        FriendUtil friends;
        friends.onAgreeFriendBtnClicked(5, [] {});
        friends.onChangeFriendBtnClicked([](const Json&) {});
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(f.tips(), std::vector<std::string>{poker().LangUtil->getText("HTTP", "TIMEOUT").get<std::string>()});
    }
}

TEST(FriendUtil, GoneBeforeItsReplyItOpensNothingAndTakesTheSpinnerWithIt) {
    FriendFixture f;
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}, {"info", {{"uid", 2002}}}});
    // The delay keeps the reply on its way while the object is destroyed. Without it the test
    // could not be sure to cover a reply that finds its requester gone.
    slow.delay = std::chrono::milliseconds(100);
    f.peer.setReply("User-info", slow);
    auto friends = std::make_unique<FriendUtil>();
    friends->requestFriendDetailByMid(2002);
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    // Destroying the object must take down the spinner at once, since no reply handler will be
    // left to do it. The wait that follows lets the late reply arrive before cards and tips are
    // checked.
    friends.reset();
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_TRUE(f.cards().empty());
    EXPECT_TRUE(f.tips().empty());
}

// The friend-status replies: a request from the table (game id above 0), one from elsewhere (0)
// and an acceptance, for each ret the server gives.
TEST(FriendUtil, TheFriendStatusRepliesTellWhatTheServerDecided) {
    // The last three fields hold the text key of the expected tip, or nothing where the player is
    // told nothing. They differ in two rows: at ret 0 only the plain request gives a tip, and at
    // ret 9 an acceptance gets the general failure instead of the request limit.
    struct Case {
        const char* what;
        int ret;
        std::optional<std::string> tableRequest, plainRequest, accept;
    };
    const Case cases[] = {
        {"done", 0, std::nullopt, "ADD_FRIEND_SUCCESS", std::nullopt},
        {"own list full", 1, "FRIEND_LIMIT", "FRIEND_LIMIT", "FRIEND_LIMIT"},
        {"other list full", 2, "FRIEND_LIMIT_OTHER", "FRIEND_LIMIT_OTHER", "FRIEND_LIMIT_OTHER"},
        {"friends already", 3, "IS_FRIEND", "IS_FRIEND", "IS_FRIEND"},
        {"waiting", 4, "WAIT_REPLY", "WAIT_REPLY", "WAIT_REPLY"},
        {"too many requests", 9, "REQUEST_FRIEND_LIMIT", "REQUEST_FRIEND_LIMIT", "ADD_FRIEND_FAIL"},
        {"anything else", 7, "ADD_FRIEND_FAIL", "ADD_FRIEND_FAIL", "ADD_FRIEND_FAIL"},
    };
    FriendFixture f;
    qz().PlayerManager->setUid(1001);
    std::vector<Json> announced;
    // The listener writes to a local vector, so it is removed by its tag at the end of the test,
    // before that vector goes away.
    PushCenter::addListener(qz().eventNames.EVT_REDOREV_ADD_FRIEND, [&](const Json& e) { announced.push_back(e); }, &f);
    FriendUtil friends;
    auto tipOf = [](const std::optional<std::string>& key) {
        return key ? std::vector<std::string>{friendText(key->c_str())} : std::vector<std::string>{};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.peer.setReply("Friend-updateFriendStatus", HttpPeer::Reply::json({{"ret", c.ret}}));
        int done = 0;

        // One fixture serves all the cases, so tips left by the step before must be gone before
        // the next comparison.
        f.clearTips();
        announced.clear();
        // The uid is passed as the string "2002" and must reach the server as the number 2002. The
        // game id 2000 makes this a request from the table.
        friends.onAddFriendBtnClicked(Json("2002"), 2000, [&] { ++done; });
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_EQ(f.lastParam("Friend-updateFriendStatus"), (Json{{"fid", 2002}, {"status", 0}, {"gameid", 2000}}));
        EXPECT_EQ(f.tips(), tipOf(c.tableRequest));
        // At the table a success gives no tip; it is announced as an event naming both players
        // instead. Any other ret announces nothing.
        EXPECT_EQ(announced.size(), c.ret == 0 ? 1u : 0u);
        if (c.ret == 0) EXPECT_EQ(announced[0], (Json{{"fromuid", 1001}, {"touid", 2002}}));

        f.clearTips();
        friends.onAddFriendBtnClicked(2002, nullptr, [&] { ++done; });
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_EQ(f.lastParam("Friend-updateFriendStatus")["gameid"], 0) << "no game id is 0";
        EXPECT_EQ(f.tips(), tipOf(c.plainRequest));

        f.clearTips();
        friends.onAgreeFriendBtnClicked(2002, [&] { ++done; });
        ASSERT_TRUE(f.waitForBackend());
        // An acceptance sends status 1 and no game id, where a request sends status 0 with one.
        EXPECT_EQ(f.lastParam("Friend-updateFriendStatus"), (Json{{"fid", 2002}, {"status", 1}}));
        EXPECT_EQ(f.tips(), tipOf(c.accept));
        // Counts the three calls of this round whatever the ret was: a request or acceptance the
        // server turned down still calls back.
        EXPECT_EQ(done, 3) << "each callback after its reply";
    }
    PushCenter::removeListenersByTag(&f);
}

TEST(FriendUtil, ARefusalTellsNothingAndCallsBackOnlyWhenTheServerTookIt) {
    FriendFixture f;
    FriendUtil friends;
    int done = 0;
    // The failing ret comes first because the counter is kept across both rounds: it must still be
    // 0 after ret 3 and become 1 after ret 0. This is stricter than the other two calls, which
    // call back on any ret.
    for (int ret : {3, 0}) {
        f.peer.setReply("Friend-updateFriendStatus", HttpPeer::Reply::json({{"ret", ret}}));
        friends.onRefuseFriendBtnClicked(2002, [&] { ++done; });
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_EQ(f.lastParam("Friend-updateFriendStatus"), (Json{{"fid", 2002}, {"status", 2}}));
        EXPECT_EQ(done, ret == 0 ? 1 : 0) << ret;
    }
    EXPECT_TRUE(f.tips().empty());

    // Without a uid nothing is sent.
    const size_t sent = f.peer.receivedCommand("Friend-updateFriendStatus").size();
    friends.onRefuseFriendBtnClicked(nullptr, [&] { ++done; });
    friends.onAgreeFriendBtnClicked(nullptr, [&] { ++done; });
    friends.onAddFriendBtnClicked(nullptr, 0, [&] { ++done; });
    EXPECT_EQ(f.peer.receivedCommand("Friend-updateFriendStatus").size(), sent);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
}

// A body that is not JSON has no ret to judge by. The request's callback runs all the same, the
// acceptance's does not, and neither gives a tip. Both are sent before the one wait, so the
// spinner must be gone after the pair.
TEST(FriendUtil, AnUndecodableReplyTakesTheSpinnerAndStillEndsARequestButNotAnAcceptance) {
    FriendFixture f;
    HttpPeer::Reply garbage;
    garbage.body = "<html>";
    f.peer.setReply("Friend-updateFriendStatus", garbage);
    FriendUtil friends;
    int requested = 0, accepted = 0;
    friends.onAddFriendBtnClicked(2002, 0, [&] { ++requested; });
    friends.onAgreeFriendBtnClicked(2002, [&] { ++accepted; });
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    EXPECT_TRUE(f.tips().empty());
}

TEST(FriendUtil, TheListCallsHandTheirRepliesOnAndTheSearchItsText) {
    FriendFixture f;
    f.peer.setReply("Friend-search", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"uid", 7}}}}));
    f.peer.setReply("Friend-recommendList", HttpPeer::Reply::json({{"ret", 0}, {"info", Json::array({1, 2})}}));
    f.peer.setReply("Friend-applyList", HttpPeer::Reply::json({{"ret", 0}, {"info", Json::array({3})}}));
    f.peer.setReply("Config-load", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"face", 40}}}}));
    FriendUtil friends;
    std::string searched;
    Json recommended, applied, appliedAgain, config;
    // A standing callback that receives the applications besides the one passed with the call;
    // both must get the same reply.
    friends.onFriendMessageCallBack = [&](const Json& r) { appliedAgain = r; };
    // The search hands on the reply as raw text, which the test parses itself, while the other
    // calls pass parsed Json.
    friends.requestSearchFriend(7, [&](const std::string& text) { searched = text; });
    friends.onChangeFriendBtnClicked([&](const Json& r) { recommended = r; });
    friends.requestFriendMessage([&](const Json& r) { applied = r; });
    ASSERT_TRUE(f.waitForBackend());
    // Started only after the earlier replies are in. Their spinner would otherwise still be up,
    // and the check could not show that this call raises none.
    friends.getConfig([&](const Json& r) { config = r; });
    EXPECT_FALSE(qz().ui->Loading->isVisible()) << "the configuration loads without the spinner";
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_EQ(Json::parse(searched)["info"]["uid"], 7);
    EXPECT_EQ(f.lastParam("Friend-search"), (Json{{"fid", 7}}));
    EXPECT_EQ(recommended["info"], Json::array({1, 2}));
    EXPECT_EQ(applied["info"], Json::array({3}));
    EXPECT_EQ(appliedAgain, applied);
    EXPECT_EQ(config["info"]["face"], 40);
}
