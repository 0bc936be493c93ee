// The middle of the table: the boot, the pot, the dealer button, the start countdown and the
// dealer's animations, driven on the manual clock.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/popup/PopupKit.h"

using namespace rdv;

namespace {

// The inherited constructors let a test choose the game id, as in Centre f(c.gameId); without one
// the fixture's default applies.
struct Centre : roomtest::RoomFixture {
    using RoomFixture::RoomFixture;
    RoomManager& centre() { return *ctx().roomManager; }
    void advance(double s) { shell.headless().advance(s); }
    // The expected text is built from the same two text entries around the number, so a change of
    // wording does not break the tests.
    std::string countdown(int n) {
        return PopupKit::text("REDOREV", "GAME_START_COUNTDOWN_FMT") + std::to_string(n) +
               PopupKit::text("REDOREV", "GAME_START_COUNTDOWN_FMT_1");
    }
    // middleBg is null until the first tip is shown, so it is tested before use.
    bool tipShown() { return centre().middleBg && centre().middleBg->isVisible(); }
};

}  // namespace

TEST(TableCentre, TheCountdownTicksEverySecondAndGoesAtZero) {
    Centre f;
    // A number sent as text is ignored: no tip is even created.
    f.centre().countDownTips("5");
    EXPECT_EQ(f.centre().middleBg, nullptr);

    f.centre().countDownTips(5);
    EXPECT_EQ(f.centre().middleTip->getString(), f.countdown(5));
    // The count starts at 5, so it reads 4 after one second and 1 after four; the fifth second
    // hides it.
    for (int n = 4; n >= 1; --n) {
        f.advance(1.0);
        ASSERT_TRUE(f.tipShown()) << n;
        EXPECT_EQ(f.centre().middleTip->getString(), f.countdown(n));
    }
    f.advance(1.0);
    EXPECT_FALSE(f.tipShown());

    // Zero is still shown for one tick, visible at 0.9 s and gone by 1.1 s.
    f.centre().countDownTips(0);
    EXPECT_EQ(f.centre().middleTip->getString(), f.countdown(0));
    f.advance(0.9);
    EXPECT_TRUE(f.tipShown());
    f.advance(0.2);
    EXPECT_FALSE(f.tipShown());

    // A new countdown replaces a running one instead of ticking beside it.
    f.centre().countDownTips(3);
    f.advance(0.5);
    f.centre().countDownTips(5);
    // The new countdown is measured from its own start: 4 after one second, 1 after four. The old
    // one, begun at 3, would have run out by then and hidden the tip, so the tip still showing
    // proves it was replaced.
    f.advance(1.0);
    EXPECT_EQ(f.centre().middleTip->getString(), f.countdown(4));
    f.advance(3.0);
    EXPECT_EQ(f.centre().middleTip->getString(), f.countdown(1));
    EXPECT_TRUE(f.tipShown());
}

TEST(TableCentre, ATimedMiddleTipHidesWhateverItShowsByThen) {
    Centre f;
    f.centre().tipsMiddle("pot limit", 2.0f);
    f.advance(1.0);
    // This tip has no time of its own and does not cancel the first one's timer, which still fires
    // 2.0 s after the first call; the check comes at 2.1 s.
    f.centre().tipsMiddle("still here");
    EXPECT_TRUE(f.tipShown());
    f.advance(1.1);
    EXPECT_FALSE(f.tipShown());
}

TEST(TableCentre, TheDealerButtonSlidesAtHandStartAndStaysForAnUnknownSeat) {
    Centre f;
    auto& d = *f.centre().dIcon;
    EXPECT_FALSE(d.isVisible());
    // Entry: in place at once (no own seat, so the spot is the seat).
    f.centre().enterRoomInfo({{"smallbet", 100}, {"dSeatId", 3}});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.getPosition(), RoomViewPosition::RDPosition[3]);
    EXPECT_EQ(f.model().getDSeatId(), 3);

    // Hand start with a new dealer: a 0.4 s slide from the last place.
    f.centre().updateDSeat(1, true);
    // Halfway through the slide the button is at neither end; at 0.42 s it has arrived.
    f.advance(0.2);
    EXPECT_NE(d.getPosition(), RoomViewPosition::RDPosition[1]);
    EXPECT_NE(d.getPosition(), RoomViewPosition::RDPosition[3]);
    f.advance(0.22);
    EXPECT_EQ(d.getPosition(), RoomViewPosition::RDPosition[1]);

    // Both -1 and an absent seat store -1 in the model but leave the button where it was, so its
    // place on screen and the model's seat can differ.
    for (auto seat : {std::optional<int>(-1), std::optional<int>()}) {
        f.centre().updateDSeat(seat, true);
        f.advance(0.5);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.getPosition(), RoomViewPosition::RDPosition[1]);
        EXPECT_EQ(f.model().getDSeatId(), -1);
    }
}

TEST(TableCentre, BootAndPotTexts) {
    struct Case {
        int gameId;
        long long boot;
        const char* bootText;
        long long pot;
        const char* potText;
    };
    // The game id decides the format. In game 2000 a boot of 1000 reads 1000.00, 10000 shortens to
    // 10.00k and the pot has no decimals. In game 10000 both amounts are divided by 100: 1000
    // reads 10.00 and 123456 reads 1,234.56.
    for (const Case& c : {Case{2000, 1000, "1000.00", 123456, "123,456"}, Case{2000, 10000, "10.00k", 5, "5"},
                          Case{10000, 1000, "10.00", 123456, "1,234.56"}}) {
        Centre f(c.gameId);
        SCOPED_TRACE(c.gameId);
        f.centre().updateSmallBet(c.boot);
        EXPECT_EQ(f.centre().blindText->getString(), c.bootText);
        f.centre().updateTotalPots(c.pot);
        EXPECT_TRUE(f.centre().potBg->isVisible());
        EXPECT_EQ(f.model().getTotalPots(), c.pot);
        auto label = std::dynamic_pointer_cast<engine::Label>(f.centre().potBg->getChildByName("potText"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.potText);
        // Clearing has to reset the model as well as hide the label, or the old pot would remain
        // in the model for the next hand.
        f.centre().clearTable();
        EXPECT_FALSE(f.centre().potBg->isVisible());
        EXPECT_EQ(f.model().getTotalPots(), 0);
    }
}

TEST(TableCentre, TheDealerSitsClearOfThePotBelowHer) {
    Centre f;
    // The pot is filled first so that its box is measured with the label in use. With y pointing
    // up, the dealer's lower edge must not be below the pot's upper edge.
    f.centre().updateTotalPots(300);
    const engine::Rect dealer = f.centre().dealerImg->getBoundingBox();
    const engine::Rect pot = f.centre().potBg->getBoundingBox();
    EXPECT_GE(dealer.getMinY(), pot.getMaxY()) << "the pot label lies over the dealer's figure";
}

TEST(TableCentre, AnEntryWithoutBootOrPotCountsOneAndShowsNoPot) {
    Centre f;
    f.centre().enterRoomInfo({{"dSeatId", 0}});
    // A missing boot falls back to 1, not 0, while a missing pot counts as 0 and stays hidden.
    EXPECT_EQ(f.model().getSmallBet(), 1);
    EXPECT_FALSE(f.centre().potBg->isVisible());
    EXPECT_EQ(f.model().getTotalPots(), 0);
}

TEST(TableCentre, TheThankYouAndTheTableKnockInterruptTheIdleLoopAndReturnToIt) {
    Centre f;
    auto& dealer = *f.centre().dealerImg;
    // The dealer's animations share one tag, so a different action under it means that one has
    // taken the place of another.
    auto idle = dealer.getActionByTag(RoomManager::DEALER_TAG);
    ASSERT_NE(idle, nullptr);
    f.centre().bank_head_anim();
    auto thanks = dealer.getActionByTag(RoomManager::DEALER_TAG);
    EXPECT_NE(thanks, idle);
    // Exactly one running action shows that the idle loop was stopped and does not play underneath
    // the thank-you.
    EXPECT_EQ(dealer.getNumberOfRunningActions(), 1u);
    f.advance(1.05);
    EXPECT_NE(dealer.getActionByTag(RoomManager::DEALER_TAG), thanks);

    // The knock: five frames twice at 0.06 s, then idle again.
    f.centre().bank_click_table_anim();
    auto knock = dealer.getActionByTag(RoomManager::DEALER_TAG);
    // Ten frames of 0.06 s last 0.6 s, so the knock still runs at 0.55 s and is over at 0.65 s.
    f.advance(0.55);
    EXPECT_EQ(dealer.getActionByTag(RoomManager::DEALER_TAG), knock);
    f.advance(0.1);
    EXPECT_NE(dealer.getActionByTag(RoomManager::DEALER_TAG), knock);
    // The action differing from the knock would also hold if nothing ran at all; this makes sure
    // that something has taken over.
    EXPECT_NE(dealer.getActionByTag(RoomManager::DEALER_TAG), nullptr);
}
