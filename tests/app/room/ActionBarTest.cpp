// The action bar on the player's turn: what each button reads and offers for the turn's values,
// how the bar slides, and what the see button shows.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/popup/PopupKit.h"

using namespace rdv;

namespace {

// Resolves a key in the REDOREV text group, so the tests compare against the same source as the
// buttons and hold no literal wording.
std::string text(const char* key) { return PopupKit::text("REDOREV", key); }

// Drives the room's RoomManager directly, without messages from a table. Buttons are numbered from
// 1 as in operBtn: 1 folds, 2 is the show or side show, 3 bets and 4 raises.
struct Bar : roomtest::RoomFixture {
    RoomManager& bar() { return *ctx().roomManager; }
    UIButton& button(int k) { return *bar().operBtn[static_cast<std::size_t>(k)]; }
    std::string label(int k) { return button(k).getLabel()->getString(); }
    void advance(double s) { shell.headless().advance(s); }

    // The turn as the hand flow leaves it: the model holds the turn's amounts and permission.
    void turn(bool seen, long long blindBet, Json vsNum, std::optional<long long> chaalLimit) {
        // A new TableInfo replaces the whole previous one, so a limit set by an earlier turn()
        // does not linger. An empty chaalLimit means the table states none.
        RoomInfo::TableInfo info;
        info.chaalLimit = chaalLimit;
        model().setTableInfo(info);
        // The pack given to showOperBtn carries only isSeen and vsNum, so the turn's amounts must
        // be in the model before the bar is shown.
        model().calcMyCurRoundBetInfo(seen, blindBet);
        Json pack = {{"isSeen", seen}};
        // A null vsNum leaves the key out of the pack and the model's permission untouched, which
        // is a different case from sending 0.
        if (!vsNum.is_null()) {
            pack["vsNum"] = vsNum;
            // A vsNum of another type, such as the string "2", stays as it is in the pack while
            // the model gets permission 0.
            model().setShowPermission(vsNum.is_number() ? vsNum.get<int>() : 0);
        }
        bar().showOperBtn(pack);
        // Longer than the slide in, which has all four buttons on their spots by 0.67 s.
        advance(0.7);
    }
};

}  // namespace

TEST(ActionBar, TheRoomStartsWithTheBarHiddenAndTheShowButtonReadingSideShow) {
    Bar f;
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(f.button(k).isVisible()) << k;
    EXPECT_FALSE(f.bar().seeCardBtn->isVisible());
    EXPECT_EQ(f.label(1), text("FOLD"));
    EXPECT_EQ(f.label(2), text("SIDE_SHOW"));
    EXPECT_EQ(f.label(3), "");
    // The flag starts out false, and a turn at a table without a limit depends on this start value
    // to offer the raise.
    EXPECT_FALSE(f.bar().operBtn4ForceHide);
}

TEST(ActionBar, LabelsShowButtonAndRaiseFollowTheTurn) {
    struct Case {
        const char* name;
        bool seen;
        long long blind;
        Json vsNum;
        std::optional<long long> chaalLimit;
        const char* chaalKey;
        const char* chaal;
        const char* raise;
        bool raiseShown;
        const char* showLabel;
        bool showEnabled;
    };
    // A blind player bets the blind amount and a seen one twice that; the raise doubles the bet.
    // Blind 100 gives 100 and 200 unseen, 200 and 400 seen. The limit is inclusive: a raise of 400
    // is offered at 400 and hidden at 399. Only a numeric vsNum of 1 or 2 enables the show button,
    // and 2 alone renames it.
    const Case cases[] = {
        {"blind, no show", false, 100, 0, 12800, "BLIND", "100", "200", true, "SIDE_SHOW", false},
        {"seen, show", true, 100, 2, 12800, "CHAAL", "200", "400", true, "SHOW", true},
        {"seen, side show", true, 100, 1, 12800, "CHAAL", "200", "400", true, "SIDE_SHOW", true},
        {"raise equal to the limit", true, 100, 1, 400, "CHAAL", "200", "400", true, "SIDE_SHOW", true},
        {"raise one above the limit", true, 100, 1, 399, "CHAAL", "200", "400", false, "SIDE_SHOW", true},
        {"no vsNum", false, 2000, nullptr, 12800, "BLIND", "2,000", "4,000", true, "SIDE_SHOW", false},
        {"vsNum not a number", false, 100, "2", 12800, "BLIND", "100", "200", true, "SIDE_SHOW", false},
    };
    for (const auto& c : cases) {
        // A new room for each row, because the raise flag outlives a turn and would carry over
        // into the next row.
        Bar f;
        f.turn(c.seen, c.blind, c.vsNum, c.chaalLimit);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.label(3), text(c.chaalKey) + " " + c.chaal);
        EXPECT_EQ(f.label(4), text("RAISE") + " " + c.raise);
        EXPECT_EQ(f.button(4).isVisible(), c.raiseShown);
        EXPECT_EQ(f.label(2), text(c.showLabel));
        EXPECT_EQ(f.button(2).isEnabled(), c.showEnabled);
        EXPECT_TRUE(f.button(1).isVisible());
        EXPECT_TRUE(f.button(3).isVisible());
        EXPECT_EQ(f.bar().seeCardBtn->isVisible(), !c.seen);
    }
}

TEST(ActionBar, TheRaiseFlagKeepsItsValueWithoutALimitAndASeenRaiseAboveTheLimitGoesAtOnce) {
    Bar f;
    // No limit known: the flag stays as the room made it, so the raise is offered.
    f.turn(true, 10000, 1, std::nullopt);
    // The raise here is 40,000, four times the blind of 10,000, so it would be hidden under a
    // limit such as 12800.
    EXPECT_TRUE(f.button(4).isVisible());

    f.turn(true, 100, 1, 399);
    EXPECT_FALSE(f.button(4).isVisible());
    // A table without a limit leaves the last decision standing.
    f.turn(true, 1, 1, std::nullopt);
    // The raise is now only 4, yet it stays hidden, because the flag set against 399 is not
    // decided again without a limit.
    EXPECT_FALSE(f.button(4).isVisible());

    // Seeing during the turn: the labels switch at once, and a raise now above the limit goes at
    // once too (the server would refuse its tap without a word).
    f.turn(false, 50, 1, 400);
    // A known limit decides the flag afresh: the unseen raise is 100 against 400, so the button
    // comes back.
    EXPECT_TRUE(f.button(4).isVisible());
    // The amounts must be recalculated before updateBetBtnString, which is told only that the
    // player has seen. Blind 150 gives a bet of 300 and a raise of 600, above the limit of 400.
    f.model().calcMyCurRoundBetInfo(true, 150);
    f.bar().updateBetBtnString(true);
    EXPECT_EQ(f.label(3), text("CHAAL") + " 300");
    EXPECT_EQ(f.label(4), text("RAISE") + " 600");
    EXPECT_TRUE(f.bar().operBtn4ForceHide);
    EXPECT_FALSE(f.button(4).isVisible());
    EXPECT_TRUE(f.button(3).isVisible());

    // A raise still within the limit after seeing stays offered.
    f.turn(false, 50, 1, 12800);
    // Blind 50 once seen gives a raise of 200, well under 12800.
    f.model().calcMyCurRoundBetInfo(true, 50);
    f.bar().updateBetBtnString(true);
    EXPECT_TRUE(f.button(4).isVisible());
}

TEST(ActionBar, TheBarSlidesInRightMostFirstAndOutBelowTheEdge) {
    Bar f;
    RoomInfo::TableInfo info;
    info.chaalLimit = 12800;
    f.model().setTableInfo(info);
    f.model().calcMyCurRoundBetInfo(false, 100);
    // Called directly and not through turn(), which would run 0.7 s of engine time and skip the
    // start of the slide.
    f.bar().showOperBtn({{"vsNum", 0}, {"isSeen", false}});
    const float below = RoomViewPosition::BOTTOM_EDGE - RoomManager::BAR_LIFT;
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(f.button(k).getPositionY(), below) << k;
    // The buttons are staggered: at 0.27 s the fourth has arrived while the first is still more
    // than a unit below its spot.
    f.advance(0.27);
    const float spotY = RoomViewPosition::OperBtnPosition[0].y;
    EXPECT_NEAR(f.button(4).getPositionY(), spotY, 0.01);
    EXPECT_LT(f.button(1).getPositionY(), spotY - 1);
    f.advance(0.4);
    for (int k = 1; k <= 4; ++k) {
        // OperBtnPosition counts from 0 and the buttons from 1, hence k - 1.
        EXPECT_NEAR(f.button(k).getPositionX(), RoomViewPosition::OperBtnPosition[static_cast<std::size_t>(k - 1)].x, 0.01);
        EXPECT_NEAR(f.button(k).getPositionY(), spotY, 0.01) << k;
    }

    f.bar().hideOperBtn();
    f.advance(0.8);
    // Buttons stay visible while they slide out, so a visible button does not mean that the bar is
    // still offered.
    EXPECT_TRUE(f.button(1).isVisible());
    f.advance(0.85);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(f.button(k).isVisible()) << k;
        // Hidden buttons rest at the height from which the next slide in starts.
        EXPECT_NEAR(f.button(k).getPositionY(), below, 0.01) << k;
    }
}

TEST(ActionBar, TheSeeButtonOnEntryIntoARunningHandDependsOnTheSeenList) {
    Bar f;
    // The call carries no hand data, so the model's list of players who have seen decides alone,
    // and the second call gives a different answer for the same argument.
    f.bar().inGameReconnectInfo({});
    EXPECT_TRUE(f.bar().seeCardBtn->isVisible());
    f.model().markUserSeeCard(roomtest::ME);
    f.bar().inGameReconnectInfo({});
    EXPECT_FALSE(f.bar().seeCardBtn->isVisible());
}

TEST(ActionBar, NothingIsSentWithoutAConnection) {
    Bar f;
    // An unseen turn with vsNum 1 has all five controls on screen to be tapped.
    f.turn(false, 100, 1, 12800);
    // No game connection in this fixture: taps are harmless.
    for (const char* name : {"operBtn1", "operBtn2", "operBtn3", "operBtn4", "seeCardBtn"}) {
        EXPECT_TRUE(f.shell.headless().tap(name)) << name;
        f.advance(0.2);
    }
    // Taps alone do not take the bar away, even after the second of engine time that passes over
    // the five of them.
    EXPECT_TRUE(f.button(1).isVisible());
}

TEST(ActionBar, ALabelOfALargeAmountShrinksToItsButtonAndAShortOneKeepsItsSize) {
    Bar f;
    // The content width is the unscaled one, so it is multiplied by the scale before it is
    // compared with the button's width less a margin on both sides. The 0.01 allows for float
    // rounding.
    auto fits = [&](int k) {
        const auto& label = *f.button(k).getLabel();
        const float room = f.button(k).getContentSize().width - 2 * RoomManager::BAR_LABEL_MARGIN;
        return label.getContentSize().width * label.getScaleX() <= room + 0.01f;
    };
    // The last blind makes a bet of 6,400,000,000 and a raise of 12,800,000,000, beyond 32 bits.
    // No limit is given, so the raise button stays up too.
    for (long long blind : {100LL, 6400LL, 3'200'000'000LL}) {
        SCOPED_TRACE(blind);
        f.turn(true, blind, 1, std::nullopt);
        for (int k = 1; k <= 4; ++k) EXPECT_TRUE(fits(k)) << k;
    }
    EXPECT_LT(f.button(3).getLabel()->getScaleX(), 1.0f) << "\"Chaal 6,400,000,000\" would run over the edges";
    EXPECT_FLOAT_EQ(f.button(1).getLabel()->getScaleX(), 1.0f) << "the fold label fits as it is";
    // A short amount after a long one is drawn at its own size again.
    f.turn(false, 1, 1, std::nullopt);
    // The scale has to be worked out anew for each text; a scale kept from the long amount would
    // leave "1" tiny.
    EXPECT_FLOAT_EQ(f.button(3).getLabel()->getScaleX(), 1.0f);
}
