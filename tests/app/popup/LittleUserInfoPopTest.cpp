// The small player card: its level rule, the gold line of a gold game, which friend button the
// record offers and what each does against the peer, the avatar by the record's login kind.
#include <gtest/gtest.h>

#include "app/common/Const.h"
#include "app/common/MoneyUtil.h"
#include "app/popup/CornerFixture.h"
#include "app/popup/LittleUserInfoPop.h"
#include "app/popup/UserHeader.h"
#include "testpeer/http/FriendCommands.h"

using namespace rdv;
using cornertest::CornerFixture;
using hallttest::EventCounter;
using Button = LittleUserInfoPop::FriendButton;

namespace {

// Tests run against a local peer whose friend commands are installed per test. They share one
// global, the game id function in MoneyUtil, which a test may replace.
class SmallCard : public CornerFixture {
protected:
    // The returned state is kept so that a test can script the result of a friend command before
    // triggering it.
    SmallCard() { friends = testpeer::FriendCommands::install(peer); }
    // currentGameId outlives the test, so a lambda left there would decide the gold line of later
    // cards. The body runs before the members are destroyed, so keptGame is still valid here.
    ~SmallCard() override { MoneyUtil::currentGameId = keptGame; }
    // Leaving out type passes a null Json, which gives a plain avatar without a button.
    std::shared_ptr<LittleUserInfoPop> open(Json info, Json type = nullptr) {
        auto card = std::make_shared<LittleUserInfoPop>(std::move(info), std::move(type));
        card->show();
        headless().advance(0.35);
        headless().runFrames(2);
        return card;
    }
    // Gives the parameters of the latest status change. With nothing sent it returns a null Json,
    // so a comparison fails cleanly instead of calling back() on an empty list.
    Json statusSent() const {
        auto sent = peer.receivedCommand("Friend-updateFriendStatus");
        return sent.empty() ? Json() : Json::parse(sent.back().field("param"));
    }
    std::shared_ptr<testpeer::FriendCommands::State> friends;
    // Copied while the fixture is constructed, before a test body can replace the function.
    std::function<int()> keptGame = MoneyUtil::currentGameId;
};

}  // namespace

TEST_F(SmallCard, TheLevelComesFromTheExperienceTable) {
    struct Case {
        long long exp;
        const char* text;
        double progress;
    };
    // Level 1 runs from 0 to 10, so 5 is 5 / 10 = 0.5. Exactly 10 already belongs to level 2 with
    // an empty bar. Level 60 is the last: from 720000 on the bar stays at 1.0.
    const Case cases[] = {{0, "LV.1", 0},       {5, "LV.1", 0.5},       {10, "LV.2", 0},    {15, "LV.2", 0.5},
                          {645000, "LV.60", 0}, {720000, "LV.60", 1.0}, {999999, "LV.60", 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        const auto level = LittleUserInfoPop::levelOf(c.exp);
        EXPECT_EQ(level.text, c.text);
        EXPECT_DOUBLE_EQ(level.progress, c.progress);
    }
    auto card = open({{"uid", 7}, {"exp", 5}});
    EXPECT_EQ(card->levelLabel()->getString(), "LV.1");
    EXPECT_DOUBLE_EQ(card->levelBar()->getValue(), 0.5);
}

TEST_F(SmallCard, TheGoldLineShowsOnlyInAGoldGameWithTheGoldDisplayOn) {
    EXPECT_TRUE(LittleUserInfoPop::showsGold(12000, 1));
    EXPECT_FALSE(LittleUserInfoPop::showsGold(12000, 0));
    EXPECT_FALSE(LittleUserInfoPop::showsGold(2000, 1));
    EXPECT_FALSE(LittleUserInfoPop::showsGold(10000, 1)) << "above 10000";
    constants().isGoldShow = 1;
    MoneyUtil::currentGameId = [] { return 2000; };
    // The display flag is already on, so the missing label comes from game 2000 alone.
    EXPECT_FALSE(open({{"uid", 7}, {"gold", 12345}})->goldLabel());
    MoneyUtil::currentGameId = [] { return 12000; };
    auto card = open({{"uid", 7}, {"gold", 1234567}});
    ASSERT_TRUE(card->goldLabel());
    EXPECT_EQ(card->goldLabel()->getString(), MoneyUtil::splitMoney(MoneyUtil::formatGold(1234567, true)));
}

TEST_F(SmallCard, TheRecordsRelationChoosesTheFriendButton) {
    struct Case {
        Json info;
        Button button;
    };
    // A missing "friend" differs from 0: the first offers no button, the second offers Add. For a
    // friend, fbFriend 1 takes Remove away while fbFriend 0 leaves it.
    const Case cases[] = {
        {Json::object(), Button::None},
        {{{"friend", 0}}, Button::Add},
        {{{"friend", 1}}, Button::Remove},
        {{{"friend", 1}, {"fbFriend", 1}}, Button::None},
        {{{"friend", 1}, {"fbFriend", 0}}, Button::Remove},
        {{{"friend", 2}}, Button::None},
    };
    for (const auto& c : cases) EXPECT_EQ(LittleUserInfoPop::friendButtonOf(c.info), c.button) << c.info.dump();
    auto stranger = open({{"uid", 7}, {"friend", 0}});
    EXPECT_TRUE(stranger->addFriendBtn());
    EXPECT_FALSE(stranger->removeFriendBtn());
}

TEST_F(SmallCard, AddingSendsARequestFromNoGameAndHidesTheButtonAfterTheReply) {
    // The uid is a string here and still goes out as the number 7.
    auto card = open({{"uid", "7"}, {"friend", 0}});
    card->onmyAddFriendBtnClicked();
    EXPECT_TRUE(card->addFriendBtn()->isVisible()) << "until the reply";
    ASSERT_TRUE(settle());
    EXPECT_EQ(statusSent(), (Json{{"fid", 7}, {"status", 0}, {"gameid", 0}}));
    EXPECT_FALSE(card->addFriendBtn()->isVisible());
    EXPECT_EQ(tips(), std::vector<std::string>{text("FRIEND", "ADD_FRIEND_SUCCESS")});
}

TEST_F(SmallCard, RemovingHidesTheButtonAtOnceAndTellsHowItWent) {
    // Created outside the loop, so it counts over both removals.
    EventCounter events({qz().eventNames.EVT_DELETE_FRIEND});
    for (int ret : {0, 5}) {
        SCOPED_TRACE(ret);
        friends->statusRet = ret;
        // Tips of the previous round would otherwise be compared with this round's single expected
        // one.
        clearTips();
        auto card = open({{"uid", 7}, {"friend", 1}});
        card->onRemoveFriendBtnClicked();
        EXPECT_FALSE(card->removeFriendBtn()->isVisible());
        ASSERT_TRUE(settle());
        // Unlike the request to add, this one carries no gameid, and the exact comparison would
        // fail on an extra key.
        EXPECT_EQ(statusSent(), (Json{{"fid", 7}, {"status", 3}}));
        EXPECT_FALSE(card->removeFriendBtn()->isVisible());
        EXPECT_EQ(tips(), std::vector<std::string>{text("FRIEND", ret == 0 ? "REMOVE_FRIEND_SUCCESS" : "REMOVE_FRIEND_FAIL")});
        card->hide();
        headless().runFrames(30);
    }
    // Two removals, one answered with 0 and one with 5, give a single event between them.
    EXPECT_EQ(events.count(std::string(qz().eventNames.EVT_DELETE_FRIEND)), 1u);
}

TEST_F(SmallCard, TheAvatarIsTheDefaultOfTheGenderWithoutAnIconAndTypeOneOpensItFullSize) {
    peer.setPicture("fb/7.png", testpeer::HttpPeer::png(64, 64));
    // The text "NULL" counts as having no icon, so the picture falls back to the one for gender 2.
    auto none = open({{"uid", 7}, {"icon", "NULL"}, {"gender", 2}});
    EXPECT_FALSE(none->avatarButton()) << "no type: a plain avatar";
    EXPECT_EQ(none->avatar()->getPicture()->getImageName(), AvatarLoader::fallbackPicture(2));

    auto facebook = open({{"uid", 7}, {"icon", peer.imageUrl("fb/7.png")}, {"lid", qz().Const->FACEBOOK_LOGIN}}, 1);
    // The picture is fetched over HTTP, so the test waits until the peer has been asked for it.
    ASSERT_TRUE(waitUntil([&] { return peer.countFor(std::string(testpeer::HttpPeer::IMAGE_PATH) + "fb/7.png") > 0; }));
    ASSERT_TRUE(facebook->avatarButton());
    ASSERT_TRUE(headless().tap("avatarBtn"));
    headless().runFrames(2);
    // The newest popup is last in the list, which is where the full-size view must be after the
    // tap.
    EXPECT_TRUE(std::dynamic_pointer_cast<UserHeader>(qz().PopupManager->getPopups().back().popup));
}
