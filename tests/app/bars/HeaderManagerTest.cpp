// The lobby's header: the row's layout for every set of switches, the gold-game tile, the icons'
// taps, the pictures by language, the fade-in and the first-purchase sheet.
#include <gtest/gtest.h>

#include "app/bars/LobbyBarsFixture.h"
#include "app/module/activity/ActivityPopup.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/DailiMallPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/pokerUI/Panel.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "app/common/GameState.h"
#include "app/pokerUI/WidgetKit.h"

using namespace rdv;
using barstest::LobbyBarsFixture;
using testpeer::HttpPeer;

namespace {

// Icons by their place among the header's six.
enum { FIRSTPAY = 1, PROXY, ALMS, INVITE, ACTIVITY, POINTS };

// Tests change the switches in the shared constants and then tell the header to read them, since
// setting a switch alone moves and hides nothing.
class HeaderTest : public LobbyBarsFixture {
protected:
    void setSwitches(bool agency, bool alms, bool chipTree, bool activity) {
        auto& c = constants();
        c.isAgency = agency;
        c.isAlms = alms;
        c.isChipTree = chipTree;
        c.isActivity = activity;
    }
    // The order matters: the first call sets each icon's visibility from the switches, and the
    // second places the icons by the visibility it finds. Swapped, the row would be packed for the
    // previous switches.
    void layOut() {
        header().isShowTopIcons();
        header().initPositon();
    }
};

}  // namespace

// Lays the same header out again and again, so a layout must not depend on where the icons stood
// before.
TEST_F(HeaderTest, TheRowPacksTheVisibleIconsFromTheRightEdgeInEveryCombination) {
    enterSettled();
    // x of agent, month card, invite, activity on the 1280-wide screen; 0 for a hidden icon.
    struct Case {
        bool agency, alms, chipTree, activity;
        float agent, monthCard, invite, activityX;
    };
    // The 16 rows are all the combinations of four switches. Spots lie 124 apart (1190, 1066, 942,
    // 818) and are filled from the right with activity, invite, month card, agent. With agent and
    // activity alone, activity takes 1190 and the agent moves up to 1066.
    const Case cases[] = {
        {false, false, false, false, 0, 0, 0, 0},
        {false, false, false, true, 0, 0, 0, 1190},
        {false, false, true, false, 0, 0, 1190, 0},
        {false, false, true, true, 0, 0, 1066, 1190},
        {false, true, false, false, 0, 1190, 0, 0},
        {false, true, false, true, 0, 1066, 0, 1190},
        {false, true, true, false, 0, 1066, 1190, 0},
        {false, true, true, true, 0, 942, 1066, 1190},
        {true, false, false, false, 1190, 0, 0, 0},
        {true, false, false, true, 1066, 0, 0, 1190},
        {true, false, true, false, 1066, 0, 1190, 0},
        {true, false, true, true, 942, 0, 1066, 1190},
        {true, true, false, false, 1066, 1190, 0, 0},
        {true, true, false, true, 942, 1066, 0, 1190},
        {true, true, true, false, 942, 1066, 1190, 0},
        {true, true, true, true, 818, 942, 1066, 1190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "agency " << c.agency << " alms " << c.alms << " chipTree " << c.chipTree
                                        << " activity " << c.activity);
        setSwitches(c.agency, c.alms, c.chipTree, c.activity);
        layOut();
        const std::pair<int, float> expected[] = {
            {PROXY, c.agent}, {ALMS, c.monthCard}, {INVITE, c.invite}, {ACTIVITY, c.activityX}};
        for (auto [place, x] : expected) {
            EXPECT_EQ(header().icon(place)->isVisible(), x != 0) << place;
            // The x of a hidden icon is left unchecked, as it takes no spot in the row. The height
            // is checked for hidden icons as well.
            if (x != 0) {
                EXPECT_FLOAT_EQ(header().icon(place)->getPositionX(), x) << place;
            }
            EXPECT_FLOAT_EQ(header().icon(place)->getPositionY(), 720 - 65) << place;
        }
        // The points icon, always hidden, holds the rightmost spot and takes no place.
        EXPECT_FALSE(header().icon(POINTS)->isVisible());
        EXPECT_FLOAT_EQ(header().icon(POINTS)->getPositionX(), 1190);
        // The first-purchase icon never moves.
        EXPECT_FLOAT_EQ(header().icon(FIRSTPAY)->getPositionX(), 100);
        EXPECT_FLOAT_EQ(header().icon(FIRSTPAY)->getPositionY(), 720 - 185);
    }
}

TEST_F(HeaderTest, ALayoutReadsTheVisibilityOfItsMomentAndNeedsExactlySixIcons) {
    auto& hall = enterSettled();
    // With invite and activity on, activity has the rightmost spot at 1190 and invite the next one
    // at 1066.
    setSwitches(false, false, true, true);
    layOut();
    ASSERT_FLOAT_EQ(header().icon(INVITE)->getPositionX(), 1066);
    // Switched off later, the activity leaves its spot empty until the next layout.
    constants().isActivity = false;
    // Refreshing the visibility does not move anything; the invite slides into the free spot at
    // 1190 only when the layout runs again.
    header().isShowTopIcons();
    EXPECT_FLOAT_EQ(header().icon(INVITE)->getPositionX(), 1066);
    header().initPositon();
    EXPECT_FLOAT_EQ(header().icon(INVITE)->getPositionX(), 1190);

    // The layout counts the children of the header node, so one extra node of whatever kind is
    // enough to make it throw.
    hall.nodes().headerNode->addChild(engine::Node::create());
    try {
        header().initPositon();
        ADD_FAILURE() << "a seventh child was laid out";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "HeaderManager childNode length must equal to the length of posY");
    }
}

TEST_F(HeaderTest, TheGoldTileIsLiveOnlyWhileTheSwitchIsTheNumberOne) {
    enterSettled();
    // Both tiles lie at (1101, 280), measured from the middle of the 1280 by 720 screen. Since
    // they cover each other, exactly one of them may be visible.
    const engine::Vec2 tileAt(640 + 461, 360 - 80);
    EXPECT_EQ(header().btnGoldShow1()->getPosition(), tileAt);
    EXPECT_EQ(header().btnGoldShow2()->getPosition(), tileAt);
    // The type counts as well as the value: null, 2 and the text "1" leave the tile inert, and the
    // number 1 comes last to make it live.
    for (const Json& value : {Json(0), Json(), Json(2), Json("1"), Json(1)}) {
        SCOPED_TRACE(value.dump());
        constants().isGoldShow = value;
        header().isShowTopIcons();
        const bool live = value == Json(1);
        EXPECT_EQ(header().btnGoldShow2()->isVisible(), live);
        EXPECT_EQ(header().btnGoldShow1()->isVisible(), !live);
    }

    // The inert tile leads nowhere; the live one to the gold-room list, but not under a popup.
    constants().isGoldShow = 0;
    header().isShowTopIcons();
    ASSERT_TRUE(tapLater("btnGoldShow1"));
    headless().runFrames(2);
    EXPECT_EQ(app().name, "HallScene");
    constants().isGoldShow = 1;
    header().isShowTopIcons();
    auto popup = std::make_shared<Panel>(engine::Size{100, 100}, std::nullopt, true);
    popup->showPanel_({.modal = false, .at = {100, 100}});
    ASSERT_TRUE(tapLater("btnGoldShow2"));
    headless().runFrames(2);
    EXPECT_EQ(app().name, "HallScene");
    closeAllPopups();
    // The same tap now works, which shows that the open panel was what held it back before.
    ASSERT_TRUE(tapLater("btnGoldShow2"));
    headless().runFrames(2);
    EXPECT_EQ(app().name, "GoldLobbyScene");
}

TEST_F(HeaderTest, TheIconsOpenTheirPopupsAndReportWhatTheyShould) {
    enterSettled();
    // All four icons must be visible to be tapped, and the layout below gives them separate spots.
    setSwitches(true, true, true, true);
    constants().isFirstPay = true;
    layOut();

    ASSERT_TRUE(tapLater("firstpay"));
    EXPECT_NE(topPopup<FirstPay>(), nullptr);
    // The click report goes out as a request, so it has to be finished before its parameters are
    // read.
    ASSERT_TRUE(settle());
    // The empty argument table travels as the system writes an empty record: "[]".
    EXPECT_EQ(paramOf("Activity-clickEvent"), Json({{"type", "firstPayLogo"}, {"args", Json::array()}}));
    // Needed between the taps, because an icon opens nothing while another popup is on screen.
    closeAllPopups();

    ASSERT_TRUE(tapLater("proxyBtn"));
    EXPECT_NE(topPopup<DailiMallPopup>(), nullptr);
    closeAllPopups();

    ASSERT_TRUE(tapLater("activity"));
    auto activity = topPopup<ActivityPopup>();
    ASSERT_NE(activity, nullptr);
    EXPECT_FALSE(activity->activityId().has_value()) << "the first tab";
    EXPECT_EQ(shell.bridge().umengReports.back(), "KUmengActIconClick");
    closeAllPopups();

    // The month card clears its dot before the popup opens, so a later refresh keeps it hidden.
    constants().monthCard = 1;
    header().isShowTopIcons();
    ASSERT_TRUE(header().almsNew()->isVisible());
    ASSERT_TRUE(tapLater("alms"));
    EXPECT_NE(topPopup<AlmsPopup>(), nullptr);
    EXPECT_EQ(constants().monthCard, 0);
    EXPECT_FALSE(header().almsNew()->isVisible());
    // A refresh reads monthCard again. Had the tap hidden just the dot and left the value at 1,
    // the dot would come back here.
    header().isShowTopIcons();
    EXPECT_FALSE(header().almsNew()->isVisible());
    closeAllPopups();

    // No popup while one is open: the icons wait.
    auto popup = std::make_shared<Panel>(engine::Size{100, 100}, std::nullopt, true);
    popup->showPanel_({.modal = false, .at = {100, 100}});
    for (const char* icon : {"firstpay", "proxyBtn", "alms", "activity"}) {
        ASSERT_TRUE(tapLater(icon));
        // The one popup is the panel itself, so no icon has added its own.
        EXPECT_EQ(qz().PopupManager->getPopups().size(), 1u) << icon;
    }
}

TEST_F(HeaderTest, TheInviteSharesTheRepliesTextOnlyForACompleteSuccess) {
    enterSettled();
    setSwitches(false, false, true, false);
    layOut();
    struct Case {
        Json reply;
        // The expected shares as pairs of title and text; an empty list means that nothing may be
        // shared.
        std::vector<std::pair<std::string, std::string>> shares;
    };
    // The text is the description, a space and the url, so "Come" and "u" give "Come u". A missing
    // title is shared as an empty one, but a missing url stops the share, and so does a nonzero
    // ret even with complete info.
    const Case cases[] = {
        {{{"ret", 0}, {"info", testpeer::LobbyBarsCommands::inviteInfo()}},
         {{"Redorev", "Join me at the Redorev tables and we both get chips! https://invite.example/t/1001"}}},
        {{{"ret", 0}, {"info", {{"desc", "Come"}, {"url", "u"}}}}, {{"", "Come u"}}},
        {{{"ret", 0}, {"info", {{"desc", "Come"}}}}, {}},
        {{{"ret", 1}, {"info", testpeer::LobbyBarsCommands::inviteInfo()}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // The recorded shares pile up, so they are cleared to compare this case's alone.
        lobby->shares.clear();
        peer.setReply("Share-invite", HttpPeer::Reply::json(c.reply));
        ASSERT_TRUE(tapLater("newInvite"));
        // Looked at before settling, while the reply has not been handled yet; afterwards the
        // spinner must be gone.
        EXPECT_TRUE(qz().ui->Loading->isVisible()) << "the spinner stands for the request";
        ASSERT_TRUE(settle());
        EXPECT_FALSE(qz().ui->Loading->isVisible());
        EXPECT_EQ(paramOf("Share-invite"), Json({{"type", "tree"}, {"gid", constants().GID}}));
        EXPECT_EQ(lobby->shares, c.shares);
    }
}

TEST_F(HeaderTest, PicturesWithWordsFollowTheStoredLanguage) {
    enterSettled();
    // Language 0 comes again at the end to show that the pictures also change back from the Indian
    // set.
    for (auto [language, suffix] : {std::pair{0, ".png"}, std::pair{1, "_india.png"}, std::pair{2, "_india.png"},
                                    std::pair{0, ".png"}}) {
        SCOPED_TRACE(language);
        qz().GameState->putInt(Const::KEY_LANGUAGE, language);
        // Applies the stored language to the header that already stands, without entering the
        // lobby again.
        header().updateLanguage();
        for (auto [place, stem] : {std::pair{ALMS, "resource/hall/alms"}, std::pair{INVITE, "resource/hall/promote_icon"},
                                   std::pair{ACTIVITY, "resource/hall/act_icon"}}) {
            EXPECT_EQ(header().icon(place)->getNormalFile(), std::string(stem) + suffix);
        }
        // The live tile's title: one of its two pictures shows.
        int englishTitles = 0, indiaTitles = 0;
        for (const auto& child : header().btnGoldShow2()->getChildren()) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(child);
            // Children that are no sprites, are hidden or have no texture do not count, so the
            // sums below cover just the pictures on show.
            if (!sprite || !sprite->isVisible() || !sprite->getTexture()) continue;
            const std::string& path = sprite->getTexture()->getPath();
            englishTitles += path.find(HeaderManager::itemGoldTile) != std::string::npos;
            indiaTitles += path.find(HeaderManager::itemGoldTileIndia) != std::string::npos;
        }
        EXPECT_EQ(englishTitles, language == 0 ? 1 : 0);
        EXPECT_EQ(indiaTitles, language == 0 ? 0 : 1);
    }
}

TEST_F(HeaderTest, TheFadeInWishStaysOnceMadeAndTheAnimationBringsEveryIconIn) {
    enterSettled();
    header().resetPosition(true);
    // The second call asks for no animation, yet the wish of the first one stays in force.
    header().resetPosition(false);
    EXPECT_TRUE(header().isNeedAnim());
    // Relies on the enum running without gaps from FIRSTPAY, 1, to POINTS, 6.
    for (int place = FIRSTPAY; place <= POINTS; ++place) {
        EXPECT_EQ(header().icon(place)->getOpacity(), 0) << place;
        EXPECT_FLOAT_EQ(header().icon(place)->getScale(), 0.8f) << place;
    }
    header().playItemInAnim();
    // After 0.3 s the scale is back at 1 while the opacity is still rising; 0.15 s later, at 0.45
    // s in all, both are done.
    headless().advance(0.3);
    EXPECT_FLOAT_EQ(header().icon(ACTIVITY)->getScale(), 1) << "the scale ends first";
    EXPECT_LT(header().icon(ACTIVITY)->getOpacity(), 255);
    headless().advance(0.15);
    for (int place = FIRSTPAY; place <= POINTS; ++place) {
        EXPECT_EQ(header().icon(place)->getOpacity(), 255) << "hidden ones too: " << place;
        EXPECT_FLOAT_EQ(header().icon(place)->getScale(), 1) << place;
    }
}

TEST_F(HeaderTest, TheFirstPurchaseSheetIsHeldWhileALobbyHeaderExists) {
    // The cache belongs to the director and outlives the scenes, so it can show whether a header
    // that has gone took its sheet along.
    auto& frames = headless().director().getSpriteFrameCache();
    enterLobby();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(HeaderManager::FIRSTPAY_SHEET));
    // A lobby entered from a lobby: the new header is made before the old one goes.
    enterLobby();
    // The two headers overlap for a moment. If the old one dropped the sheet without regard to the
    // new one, the new lobby would be left without its pictures.
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(HeaderManager::FIRSTPAY_SHEET));
    poker().enterScene("app.scenes.GoldLobbyScene");
    headless().runFrames(1);
    // The gold lobby has no such header, so the sheet leaves the cache once the last lobby header
    // is gone.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(HeaderManager::FIRSTPAY_SHEET));
}
