// The table invitation toast: where it shows and for how long, its avatar and light, and what its
// go button does with the stored room list and the player's chips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "core/http/ImageLoader.h"
#include "app/manager/SpeakerInvitePop.h"
#include "app/manager/SpeakerManager.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/scenes/BaseScene.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;

namespace {

// Margin in seconds around an expected moment, because the clock moves in frames and a step may
// end slightly late.
constexpr double SLACK = 0.05;

// Levels of the chip game: 2001 from 100 chips, 2002 from 5000; one level of the gold game.
Json roomList() {
    // The numbers in "map" are one-based columns of the rows in "list": {2002, 5000, 10} is level
    // 2002 with a least take of 5000 and a base chip of 10.
    return {{"list", {{"2000", {{2001, 100, 1}, {2002, 5000, 10}}}, {"12000", {{12001, 1000, 1}}}}},
            {"map", {{"level", 1}, {"least_take", 2}, {"baseChip", 3}}}};
}

// The level is a Json rather than an int so that a case can also send it as text, as "2002".
Json invitation(int gameid = 2000, Json level = 2002) {
    return {{"name", "Mira"}, {"tid", 555}, {"gameid", gameid}, {"msg", "Come and play"}, {"level", std::move(level)}};
}

// Boots an app and records each quick start that is announced, so a test can tell entering a table
// from being sent to a quick start. The listener captures this, so it has to be removed before the
// fixture's members go; the destructor body runs ahead of their destruction and does that.
struct InviteFixture {
    testsupport::BootedApp shell;
    std::vector<Json> quickStarts;
    int tag = 0;

    InviteFixture() {
        // The address of tag identifies this fixture's listener, so removal by tag in the
        // destructor finds it.
        PushCenter::addListener(
            EventNameTable::EVT_ENTER_ROOM, [this](const Json& p) { quickStarts.push_back(p); }, &tag);
    }
    ~InviteFixture() { PushCenter::removeListenersByTag(&tag); }

    SpeakerManager& speaker() { return *qz().SpeakerManager; }
    testsupport::HeadlessApp& headless() { return shell.headless(); }
    std::shared_ptr<BaseScene> enter(const std::string& name) { return shell.enterBaseScene(name); }
    // Returns whatever toast the manager holds after the call: a new one, the one already showing,
    // or null where none is allowed.
    SpeakerInvitePopPtr invite(const Json& data = invitation()) {
        speaker().showSpeakerInvite(data);
        return speaker().getSpeakerInvitePop();
    }
    size_t reports() {
        size_t n = 0;
        for (const auto& r : shell.bridge().umengReports) n += r == "KUmengReceivePlayInvite";
        return n;
    }
    // The cast yields null for any other kind of scene, so this is true only while a room scene is
    // running.
    bool atTable() { return dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get()) != nullptr; }
};

}  // namespace

TEST(SpeakerInvitePop, InTheLobbyItGrowsInPlaceAndShrinksAwayAfter8Seconds) {
    InviteFixture f;
    auto scene = f.enter("HallScene");
    auto pop = f.invite();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->getParent(), scene.get());
    EXPECT_EQ(pop->getLocalZOrder(), SpeakerManager::Z_ORDER);
    EXPECT_EQ(pop->getKind(), SpeakerInvitePop::HALLTYPE);
    EXPECT_EQ(pop->getPosition(), engine::Vec2(30, 720 - 230));
    EXPECT_EQ(pop->getBackGround()->getImageName(), std::string(ResTable::invite_bg1));
    EXPECT_EQ(pop->getBackGround()->getContentSize(), engine::Size(365, 100));
    EXPECT_EQ(pop->getBackGround()->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(pop->getBackGround()->getScale(), 0);
    f.headless().advance(0.15 + SLACK);
    EXPECT_FLOAT_EQ(pop->getBackGround()->getScale(), 1);

    // The second invitation names another level but is dropped, and the manager still holds the
    // first toast.
    EXPECT_EQ(f.invite(invitation(2000, 2001)), pop) << "one toast at a time";

    // This brings the clock to 0.2 + 7.75 = 7.95 s, just before the toast starts to leave.
    f.headless().advance(8 - 0.15 - 2 * SLACK);
    EXPECT_FLOAT_EQ(pop->getBackGround()->getScale(), 1);
    EXPECT_EQ(pop->getParent(), scene.get());
    // Now at 8.2 s, past the 0.15 s shrink that begins at 8 s.
    f.headless().advance(0.15 + 2 * SLACK);
    EXPECT_FLOAT_EQ(pop->getBackGround()->getScale(), 0);
    EXPECT_EQ(pop->getParent(), nullptr) << "gone after shrinking";
}

TEST(SpeakerInvitePop, ElsewhereItSlidesInFromTheRightEdgeAndOutAgainAfter8Seconds) {
    InviteFixture f;
    auto scene = f.enter("GoldLobbyScene");
    auto pop = f.invite();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->getKind(), SpeakerInvitePop::LOBBYTYPE);
    EXPECT_EQ(pop->getBackGround()->getImageName(), std::string(ResTable::invite_bg2));
    EXPECT_FLOAT_EQ(pop->getBackGround()->getScale(), 1);
    // It starts with its left side on the right edge of the 1280 wide screen, then moves 383 to
    // the left, to x = 897.
    EXPECT_EQ(pop->getPosition(), engine::Vec2(1280, 720 - 230));
    f.headless().advance(0.15 + SLACK);
    EXPECT_EQ(pop->getPosition(), engine::Vec2(1280 - 383, 720 - 230));

    f.headless().advance(8 - 0.15 - 2 * SLACK);
    EXPECT_FLOAT_EQ(pop->getPositionX(), 1280 - 383);
    // The slide out is shorter than the slide in, 0.1 s against 0.15 s, so it is over by 8.15 s.
    f.headless().advance(0.1 + 2 * SLACK);
    EXPECT_EQ(pop->getParent(), nullptr);

    // Taken away at once, after which another may come.
    auto second = f.invite();
    ASSERT_TRUE(second);
    // No time is advanced before the check, so hiding has to remove the toast in the call itself,
    // without the slide.
    f.speaker().hideSpeakerInvite();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(f.invite());
}

TEST(SpeakerInvitePop, NoToastAtTheTable) {
    InviteFixture f;
    auto table = f.enter("RedorevRoomScene");
    EXPECT_FALSE(f.invite());
    EXPECT_EQ(table->findByName("SpeakerInvitePop"), nullptr);
}

TEST(SpeakerInvitePop, AToastGoesWithItsSceneAndTheNextSceneMayShowAnother) {
    InviteFixture f;
    f.enter("GoldLobbyScene");
    // Held weakly, because a shared pointer here would keep the toast alive and the expiry check
    // below could not pass.
    std::weak_ptr<SpeakerInvitePop> first = f.invite();
    f.enter("HallScene");
    EXPECT_TRUE(first.expired());
    auto next = f.invite();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getKind(), SpeakerInvitePop::HALLTYPE);
    // The old toast's pending slide-out finds nothing; the new one keeps its own time.
    f.headless().advance(8.3);
    EXPECT_EQ(next->getParent(), nullptr);
}

// Each case sends one invitation and compares the picture shown once loading has finished. One
// peer serves the whole table, while the app is booted afresh for each case.
TEST(SpeakerInvitePop, TheAvatarIsTheInvitersPictureOrTheDefaultForTheGender) {
    HttpPeer peer;
    peer.setPicture("guest.png", HttpPeer::png(90, 90));
    peer.setPicture("fb.png", HttpPeer::png(90, 90));
    struct Case {
        const char* what;
        Json icon, lid, gender;
        std::string picturePath;  // requested from the peer, or empty
        bool defaultKept;
        std::string defaultPicture;
    };
    const std::string man(ResTable::Common_default_man), woman(ResTable::Common_default_woman);
    // Gender picks the default only when there is no icon to request. The last case has gender 2
    // but ends with the man's picture, because that is what stands in while a requested picture
    // loads.
    const Case cases[] = {
        {"no icon, a woman", nullptr, nullptr, 2, "", true, woman},
        {"no icon, a man", "", 2, 1, "", true, man},
        {"the text NULL", "NULL", 2, 2, "", true, woman},
        {"a guest's icon after the picture base", "guest.png", 2, 1, "/img/guest.png", false, ""},
        {"a Facebook icon is the address itself", "FB", 1, 2, "/img/fb.png", false, ""},
        {"a picture that does not load keeps the man's picture", "missing.png", 2, 2, "/img/missing.png", true, man},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InviteFixture f;
        f.enter("HallScene");
        qz().PlayerManager->setImgUrl(peer.baseUrl() + "/img/");
        Json data = invitation();
        // The peer's address is not known when the table is written, so "FB" is a marker that is
        // swapped here for the full picture address.
        data["icon"] = c.icon.is_string() && c.icon == "FB" ? Json(peer.imageUrl("fb.png")) : c.icon;
        data["lid"] = c.lid;
        data["gender"] = c.gender;
        // The peer keeps its request counts across cases, so only the increase belongs to this
        // one.
        const size_t before = c.picturePath.empty() ? 0 : peer.countFor(c.picturePath);
        auto pop = f.invite(data);
        ASSERT_TRUE(pop);
        // A default may show until a download ends, so the picture is judged only when the loader
        // is idle, which a failed load must reach as well.
        ASSERT_TRUE(testsupport::runFramesUntil(f.headless(), [] { return qz().ImageLoader->getLoadingCount() == 0; }));
        if (!c.picturePath.empty()) {
            EXPECT_EQ(peer.countFor(c.picturePath), before + 1);
        }
        const std::string shown = pop->getHeaderImage()->getPicture()->getImageName();
        if (c.defaultKept) {
            EXPECT_EQ(shown, c.defaultPicture);
        } else {
            // The name given to a downloaded picture is not pinned down; it only has to differ
            // from both defaults.
            EXPECT_NE(shown, man);
            EXPECT_NE(shown, woman);
        }
        ASSERT_TRUE(pop->getHeaderImage()->getFrame());
        EXPECT_EQ(pop->getHeaderImage()->getFrame()->getImageName(), std::string(ResTable::invite_circle));
    }
}

TEST(SpeakerInvitePop, TheGoButtonsLightRunsThroughTwelveFramesForEverUnderTheRaisedCaption) {
    InviteFixture f;
    f.enter("GoldLobbyScene");
    auto pop = f.invite();
    ASSERT_TRUE(pop);
    auto light = pop->getLight();
    EXPECT_EQ(light->getParent(), pop->getGoBtn().get());
    EXPECT_EQ(pop->getGoBtn()->options().normal, "image/popup/invitePlay/tr_btn.png");
    EXPECT_FALSE(pop->getGoBtn()->isSwallowTouches());
    EXPECT_EQ(light->getImageName(), "#speaker_invite_btn1.png");
    // At 12 frames a second, 3.5 frames lands in the middle of the fourth picture, half a frame
    // away from a change on either side.
    f.headless().advance(3.5 / 12);
    EXPECT_EQ(light->getImageName(), "#speaker_invite_btn4.png");
    f.headless().advance(1);
    EXPECT_EQ(light->getImageName(), "#speaker_invite_btn4.png") << "a second later it has gone round once";

    auto caption = light->getChildByName("inviteCaption");
    ASSERT_TRUE(caption);
    const Json raise = poker().StyleUtil->getAttr("InvitePlay", "BTNTEXTY");
    ASSERT_TRUE(raise.is_number());
    // The caption sits above the middle of the light by an offset from the style data, so the
    // expected height is computed from the same value rather than written out.
    EXPECT_FLOAT_EQ(caption->getPositionY(), light->getContentSize().height / 2 + raise.get<float>());
    EXPECT_EQ(std::static_pointer_cast<engine::Sprite>(caption)->getImageName(),
              std::string(ResTable::invite_enter_room));
}

// Runs goToRoom directly, without the button and its wait between taps. Each case checks the
// scene, the app's game and table ids, the quick start events and the report, so an outcome that
// does too much fails as well.
TEST(SpeakerInvitePop, AcceptingLooksUpTheInvitedLevelAndEntersTheTableWhenTheChipsReach) {
    enum Outcome { Table, QuickStart, Nothing };
    struct Case {
        const char* what;
        Json stored;  // null: no stored list
        int gameid;
        Json level;
        long long chips, gold;
        Outcome outcome;
    };
    // The rows still hold 5000 in the second column, but nothing names that column any more, so no
    // minimum applies and 0 chips are enough.
    Json withoutTake = roomList();
    withoutTake["map"].erase("least_take");
    const Case cases[] = {
        {"chips at the level's minimum take", roomList(), 2000, 2002, 5000, 0, Table},
        {"the level given as text", roomList(), 2000, "2002", 9000, 0, Table},
        {"chips short of it, however much gold", roomList(), 2000, 2002, 4999, 1000000, QuickStart},
        {"a level without a minimum take", withoutTake, 2000, 2002, 0, 0, Table},
        {"a level that is not listed", roomList(), 2000, 2009, 9000, 0, Nothing},
        {"the gold game's level", roomList(), 12000, 12001, 9000, 9000, Nothing},
        {"a game without rows", roomList(), 3000, 1, 9000, 0, Nothing},
        {"no stored room list", nullptr, 2000, 2002, 9000, 0, Nothing},
        {"a stored list that does not decode", "{not json", 2000, 2002, 9000, 0, Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InviteFixture f;
        f.enter("GoldLobbyScene");
        // Text is stored as it stands so that broken JSON reaches the decoder; an object is
        // encoded first, and null writes nothing, leaving the key unset.
        if (c.stored.is_string()) qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, c.stored.get<std::string>());
        if (c.stored.is_object()) qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(c.stored));
        qz().PlayerManager->setMoney(c.chips);
        qz().PlayerManager->setGold(c.gold);
        // Cleared so that ids found after accepting can only have been put there by it.
        app().gameId = 0;
        app().tid = 0;
        auto pop = f.invite(invitation(c.gameid, c.level));
        ASSERT_TRUE(pop);
        pop->goToRoom();
        // Gives a requested scene change a frame to take effect before the running scene is
        // examined.
        f.headless().runFrames(1);
        EXPECT_EQ(f.reports(), 1u) << "reported in every case";
        EXPECT_EQ(f.atTable(), c.outcome == Table);
        EXPECT_EQ(app().gameId, c.outcome == Table ? c.gameid : 0);
        EXPECT_EQ(app().tid, c.outcome == Table ? 555 : 0);
        if (c.outcome == QuickStart) {
            // The event carries 2000, the game's id, not the invited level 2002.
            EXPECT_EQ(f.quickStarts, std::vector<Json>{Json({{"roomId", 2000}})});
        } else {
            EXPECT_TRUE(f.quickStarts.empty());
        }
    }
}

TEST(SpeakerInvitePop, TheGoButtonTakesATapOnlyHalfASecondAfterTheLastOneItTook) {
    InviteFixture f;
    f.enter("GoldLobbyScene");
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(roomList()));
    // 10 chips are below the 5000 needed, so a tap that is taken announces a quick start and stays
    // in the lobby, where the button can be tapped again.
    qz().PlayerManager->setMoney(10);
    ASSERT_TRUE(f.invite());
    // Lets the 0.15 s slide in finish, so the button is at rest when tapped.
    f.headless().advance(0.2);

    ASSERT_TRUE(f.headless().tap("inviteGo"));
    EXPECT_EQ(f.quickStarts.size(), 1u);
    f.headless().advance(0.3);
    ASSERT_TRUE(f.headless().tap("inviteGo"));
    EXPECT_EQ(f.quickStarts.size(), 1u) << "too soon";
    // Now 0.5 s after the first tap but only 0.2 s after the refused one, so a refused tap must
    // not restart the wait.
    f.headless().advance(0.2);
    ASSERT_TRUE(f.headless().tap("inviteGo"));
    EXPECT_EQ(f.quickStarts.size(), 2u);
    // Three taps but two reports: a refused tap does not reach goToRoom's reporting.
    EXPECT_EQ(f.reports(), 2u);
}
