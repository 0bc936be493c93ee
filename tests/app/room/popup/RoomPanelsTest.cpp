// The room's corner panels at a table: the menu and what its rows do, its sound switch, the table
// information, the hand rankings and the rules panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../RoomFixture.h"
#include "app/common/Const.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/popup/CardTypePopup.h"
#include "app/module/redorevroom/popup/RoomMenuPopup.h"
#include "app/module/redorevroom/popup/RoomTableInfoPopup.h"
#include "app/module/redorevroom/popup/RulePopup.h"
#include "app/popup/CommonPopup.h"
#include "app/manager/PopupManager.h"
#include "app/common/GameState.h"
#include "app/manager/SoundManager.h"

using namespace rdv;
using roomtest::RoomFixture;

namespace {

constexpr double FRAME = testsupport::HeadlessApp::FRAME;
// Past the menu's own entry and past the button's double-tap guard.
constexpr double SETTLED = 0.2;
// The corner panels' exit, and the hand rankings' slide.
constexpr double CORNER_GONE = 0.18 + 2 * FRAME;
// The two extra frames are slack, so that a check after the wait does not fall on the last step of
// the animation.
constexpr double SLID = 0.3 + 2 * FRAME;

// Expected texts come from the same language data the panels use, so rewording an entry does not
// break these tests.
std::string lang(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

// The inherited constructors let a test choose the game id, as in Table t(12000), which decides
// between a chip and a gold table.
struct Table : RoomFixture {
    using RoomFixture::RoomFixture;
    testsupport::HeadlessApp& app() { return shell.headless(); }
    // A reference to the manager's live list: its size and last entry change as popups open and
    // close, so read it again after each step.
    const std::vector<PopupManager::Entry>& stack() { return qz().PopupManager->getPopups(); }
    // Null both for an empty stack and for a top popup of another type, so one ASSERT on the
    // result covers both.
    template <class P>
    std::shared_ptr<P> top() {
        return stack().empty() ? nullptr : std::dynamic_pointer_cast<P>(stack().back().popup);
    }
    // The wait follows the tap even when nothing was hit, and the result tells whether the named
    // node took it. Use app().tap() where the state right after the tap matters.
    bool tap(const std::string& name) {
        const bool hit = app().tap(name);
        app().advance(SETTLED);
        return hit;
    }
    std::shared_ptr<RoomMenuPopup> openMenu() {
        if (!tap("menuBtn")) return nullptr;
        return top<RoomMenuPopup>();
    }
};

}  // namespace

TEST(RoomMenuPopup, StandsInTheTopLeftCornerAndATapBesideItClosesItWithItsAnimationRunningNothing) {
    // Each way of closing gets a table of its own, so the second pass starts from an untouched
    // room.
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "a tap beside it");
        Table t;
        auto menu = t.openMenu();
        ASSERT_TRUE(menu);
        EXPECT_FALSE(t.stack().back().isModal);
        // The panel's origin is its centre and y grows upwards. Half the width from the left and
        // half the height below 720 therefore put its edges flush with the corner.
        const engine::Vec2 centre = menu->convertToWorldSpace({0, 0});
        EXPECT_FLOAT_EQ(centre.x, RoomMenuPopup::WIDTH / 2);
        EXPECT_FLOAT_EQ(centre.y, 720 - RoomMenuPopup::HEIGHT / 2);
        EXPECT_FLOAT_EQ(menu->backGround()->getScale(), 1) << "the background has grown in";

        if (byBackKey) t.app().pressBack();
        else t.app().tapAt({900, 300});
        // Two frames are enough to see the scale drop below 1 while the panel is still in the
        // scene; the longer wait further down covers its removal.
        t.app().runFrames(2);
        EXPECT_TRUE(menu->getParent()) << "it shrinks away first";
        EXPECT_LT(menu->backGround()->getScale(), 1);
        t.app().advance(CORNER_GONE);
        EXPECT_FALSE(menu->getParent());
        EXPECT_EQ(menu->clickItem, 0);
        EXPECT_TRUE(t.stack().empty()) << "no row ran";
        // These two are the traces the rows leave: itemBtn1 shows the mask and itemBtn0 sets
        // lastGameId. Both untouched means that closing did not run a row.
        EXPECT_FALSE(t.room->chgTableMask->isVisible());
        EXPECT_EQ(qz().Const->lastGameId, 0);
    }
}

TEST(RoomMenuPopup, EachRowRunsTheScenesOperationAsTheMenuGoesAtOnce) {
    {
        SCOPED_TRACE("switch table, in a hand too: no question asked");
        Table t;
        // A static flag, set once the table is built and before the row is tapped, so the row's
        // operation finds a hand in progress.
        RedorevConst::isMeInGames = true;
        auto menu = t.openMenu();
        ASSERT_TRUE(t.tap("itemBtn1"));
        EXPECT_FALSE(menu->getParent()) << "a chosen row takes the menu away without its animation";
        EXPECT_TRUE(t.room->chgTableMask->isVisible());
        EXPECT_TRUE(t.stack().empty());
    }
    {
        SCOPED_TRACE("leave, in a hand: the question stands above the leaving menu");
        Table t(12000);
        RedorevConst::isMeInGames = true;
        auto menu = t.openMenu();
        // The question goes on the stack while the menu is still on it.
        ASSERT_TRUE(t.app().tap("itemBtn0"));
        // The tap above skipped the wrapper's 0.2 s wait, so a menu already gone here left without
        // its closing animation.
        EXPECT_FALSE(menu->getParent());
        // The question was pushed above the menu, so the leaving menu must take its own entry off
        // the stack and not simply the last one, or the question would vanish with it.
        auto question = t.top<CommonPopup>();
        ASSERT_TRUE(question);
        t.app().advance(0.4);
        EXPECT_EQ(t.app().labelText("message"), lang("REDOREV", "EXITTIPS"));
        // Still 0 while the question is open: the room is not left before the player answers.
        EXPECT_EQ(qz().Const->lastGameId, 0);
    }
    {
        SCOPED_TRACE("leave, out of a hand: at once");
        Table t(12000);
        t.openMenu();
        ASSERT_TRUE(t.tap("itemBtn0"));
        // The mark of having left: it takes the table's game id.
        EXPECT_EQ(qz().Const->lastGameId, 12000);
    }
    {
        SCOPED_TRACE("the hand rankings");
        Table t;
        t.openMenu();
        ASSERT_TRUE(t.tap("itemBtn2"));
        auto ranking = t.top<CardTypePopup>();
        ASSERT_TRUE(ranking);
        // The menu's entry is gone and the rankings are the one panel left.
        EXPECT_EQ(t.stack().size(), 1u);
        EXPECT_EQ(ranking->content()->getImageName(), RedorevRes::cardTypeBg);
    }
}

TEST(RoomMenuPopup, TheSoundSwitchStartsFromTheStoredVolumeAndStoresBothKeys) {
    Table t;
    auto& store = *qz().GameState;
    auto& sound = *qz().SoundManager;
    // The two settings disagree on purpose, effects at 0 and music at 50, so the state of the
    // switch shows which one it reads. They are stored before the menu opens because the switch
    // takes its state from them then.
    store.putInt(Const::SET_VOLUME, 0);
    store.putInt(Const::SET_MUSIC, 50);
    auto menu = t.openMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->soundSwitch()->isChecked()) << "the effects' setting decides";

    // While off, a tap on the off half switches it on.
    const auto& offHalf = *menu->soundSwitch()->getOffButton();
    const engine::Size half = offHalf.getContentSize();
    // Half the content size is the middle of the button in its own coordinates; the tap needs that
    // point in world coordinates.
    t.app().tapAt(offHalf.convertToWorldSpace({half.width / 2, half.height / 2}));
    t.app().advance(SETTLED);
    ASSERT_TRUE(menu->soundSwitch()->isChecked());
    // The fallback of -1 differs from both 0 and 50, so a key that was not written cannot pass for
    // a stored value.
    EXPECT_EQ(store.getInt(Const::SET_VOLUME, -1), 50);
    EXPECT_EQ(store.getInt(Const::SET_MUSIC, -1), 50);
    EXPECT_DOUBLE_EQ(sound.getSoundVolume(), 100) << "50 is full volume";
    EXPECT_TRUE(t.top<RoomMenuPopup>()) << "the switch leaves the menu open";

    // A static call that needs no menu. Switching off must reach both stored keys and both live
    // volumes, not just the effects.
    RoomMenuPopup::setSound(false);
    EXPECT_EQ(store.getInt(Const::SET_VOLUME, -1), 0);
    EXPECT_EQ(store.getInt(Const::SET_MUSIC, -1), 0);
    EXPECT_DOUBLE_EQ(sound.getSoundVolume(), 0);
    EXPECT_DOUBLE_EQ(sound.getMusicVolume(), 0);
}

TEST(RoomTableInfoPopup, ShowsTheTablesRulesInItsOwnMoneyAndAnyTapClosesIt) {
    struct Case {
        const char* what;
        int gameId;
        std::vector<std::string> values;
    };
    // Both tables get the same reply. Gold amounts are shown as hundredths with two decimals, so
    // 500 reads "5.00" and 1000000 reads "10,000.00", while chips stay whole. The limit of blinds
    // is a count and not money, so it is 4 in both.
    const Case cases[] = {
        {"a gold table", 12000, {"5.00", "4", "10,000.00", "100.00"}},
        {"a chip table", 2000, {"500", "4", "1,000,000", "10,000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table t(c.gameId);
        t.logIn({roomtest::player(roomtest::ME, 2)},
                {{"smallbet", 500}, {"maxBlindCount", 4}, {"potLimit", 1000000}, {"chaalLimit", 10000}});
        ASSERT_TRUE(t.tap("infoBtn"));
        auto info = t.top<RoomTableInfoPopup>();
        ASSERT_TRUE(info);
        EXPECT_FALSE(t.stack().back().isModal);
        // In the order of the panel's rows, since config(), rows() and the expected values are all
        // compared by the same index.
        const char* keys[] = {"BOOT_VALUE", "MAX_BLINDS", "POT_LIMIT", "CHAAL_LIMIT"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(info->config()[i], (RoomTableInfoPopup::Row{lang("REDOREV", keys[i]) + ": ", c.values[i]}));
            EXPECT_EQ(info->rows()[i]->getString(), info->config()[i].key + c.values[i]);
        }
        // Read once: a later entry reply changes an open panel nothing.
        t.logIn({roomtest::player(roomtest::ME, 2)}, {{"smallbet", 7}});
        EXPECT_EQ(info->config()[0].value, c.values[0]);

        // A tap on the panel itself closes it like one anywhere else.
        t.app().tapAt(info->convertToWorldSpace({0, 0}));
        t.app().advance(CORNER_GONE);
        EXPECT_FALSE(info->getParent());
    }
}

TEST(CardTypePopup, EachOpeningSlidesInFromBeyondTheLeftEdgeAndATapBesideItSlidesItOut) {
    Table t;
    // Called twice with no frame in between, so both panels are on the stack before either has
    // moved.
    t.room->openRulePop();
    auto first = t.top<CardTypePopup>();
    t.room->openRulePop();
    auto second = t.top<CardTypePopup>();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second) << "each opening is a panel of its own";
    EXPECT_FALSE(t.stack().back().isModal);
    // Half a width left of zero puts the right edge exactly on the screen's left edge. This must
    // be read before time advances, as the slide starts from here.
    EXPECT_FLOAT_EQ(second->getPositionX(), -CardTypePopup::WIDTH / 2) << "out of sight at first";
    t.app().advance(SLID);
    for (const auto& panel : {first, second}) {
        // At rest the left edge stands 15 from the screen's edge, and 360 is the middle of the 720
        // height.
        EXPECT_FLOAT_EQ(panel->getPositionX(), 15 + CardTypePopup::WIDTH / 2);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 360);
    }

    t.app().tapAt({1000, 360});
    t.app().runFrames(3);
    EXPECT_LT(second->getPositionX(), 15 + CardTypePopup::WIDTH / 2);
    EXPECT_TRUE(second->getParent()) << "it slides out before it goes";
    t.app().advance(SLID);
    EXPECT_FALSE(second->getParent());
    // One tap closes the topmost panel alone; the one opened before it stays.
    EXPECT_TRUE(first->getParent());
}

TEST(RulePopup, AShortPictureSitsAtTheTopAndATallOneScrollsOverItsWholeHeight) {
    Table t;
    struct Case {
        const char* picture;
        float height;  // of the picture
        float scrolled;
    };
    // The scrolled area is as tall as the picture but at least 450. The picture of 338 hangs from
    // the top with 450 - 338 = 112 free below it, and the one of 670 fills its area exactly.
    const Case cases[] = {{RoomTableInfoPopup::BG, 338, 450}, {RedorevRes::cardTypeBg, 670, 670}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // The panel is not shown here, so the constructor alone must have laid out the view and
        // the picture.
        auto rules = std::make_shared<RulePopup>(c.picture, 700);
        const auto& view = *rules->scrollView();
        EXPECT_FLOAT_EQ(view.getContentSize().height, RulePopup::VIEW_HEIGHT);
        EXPECT_FLOAT_EQ(view.getContentSize().width, 700);
        EXPECT_FLOAT_EQ(view.getInnerContainerSize().height, c.scrolled);
        auto picture = view.getInnerContainer()->getChildByName("content");
        ASSERT_TRUE(picture);
        EXPECT_FLOAT_EQ(picture->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(picture->getBoundingBox().getMaxY(), c.scrolled) << "its top is the area's top";
    }
}
