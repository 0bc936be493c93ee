#include <gtest/gtest.h>

#include <vector>

#include "app/Qz.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/module/friend/FriendUtil.h"
#include "core/Poker.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;

namespace {

struct FriendFixture {
    testsupport::BootedApp shell;
    HttpPeer peer;
    std::vector<std::pair<Json, Json>> cards;

    FriendFixture() {
        poker().HttpService->setDefaultURL(peer.apiUrl());
        FriendUtil::openUserInfo = [this](const Json& info, const Json& type) { cards.emplace_back(info, type); };
    }
    ~FriendFixture() { FriendUtil::openUserInfo = nullptr; }
    bool waitForBackend() {
        return testsupport::runFramesUntil(shell.headless(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    std::string tip() const {
        const auto& current = qz().TopTipManager->current();
        return current ? current->text : "";
    }
};

}  // namespace

TEST(FriendUtil, OpensThePlayerCardWithTheDetailsBehindTheSpinner) {
    FriendFixture f;
    Json info = {{"uid", 2002}, {"name", "Mira"}, {"money", 5000}};
    f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", info}}));
    FriendUtil friends;
    friends.requestFriendDetailByMid(2002, 3);
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    ASSERT_EQ(f.cards.size(), 1u);
    EXPECT_EQ(f.cards[0].first, info);
    EXPECT_EQ(f.cards[0].second, 3);

    auto sent = f.peer.receivedCommand("User-info");
    ASSERT_EQ(sent.size(), 1u);
    Json param = Json::parse(sent[0].field("param"));
    EXPECT_EQ(param["other_uid"], 2002);
    EXPECT_EQ(param["fields"], FriendUtil::detailFields());
    EXPECT_EQ(FriendUtil::detailFields().size(), 17u);
}

TEST(FriendUtil, AFailedReplyTellsTheRequestFailedAndNoAnswerTellsTheTimeOut) {
    {
        FriendFixture f;
        f.peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 1}}));
        FriendUtil friends;
        friends.requestFriendDetailByMid(2002);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_TRUE(f.cards.empty());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(f.tip(), std::string(poker().LangUtil->getText("COMMON", "REQUEST_DATA_FAIL")));
    }
    {
        FriendFixture f;
        testsupport::RefusingPort nobody;
        poker().HttpService->setDefaultURL(nobody.url());
        FriendUtil friends;
        friends.requestFriendDetailByMid(2002);
        ASSERT_TRUE(f.waitForBackend());
        EXPECT_TRUE(f.cards.empty());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(f.tip(), std::string(poker().LangUtil->getText("HTTP", "TIMEOUT")));
    }
}

TEST(FriendUtil, GoneBeforeItsReplyItOpensNothingAndTakesTheSpinnerWithIt) {
    FriendFixture f;
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}, {"info", {{"uid", 2002}}}});
    slow.delay = std::chrono::milliseconds(100);
    f.peer.setReply("User-info", slow);
    auto friends = std::make_unique<FriendUtil>();
    friends->requestFriendDetailByMid(2002);
    EXPECT_TRUE(qz().ui->Loading->isVisible());
    friends.reset();
    EXPECT_FALSE(qz().ui->Loading->isVisible());
    ASSERT_TRUE(f.waitForBackend());
    EXPECT_TRUE(f.cards.empty());
    EXPECT_EQ(f.tip(), "");
}
