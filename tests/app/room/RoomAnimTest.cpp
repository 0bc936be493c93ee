// The room's one-off effects on the manual clock: the you-win banner, the duel panel, the bubbles,
// the fold card backs and the seat-move arrows.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/PokerCard.h"

using namespace rdv;

namespace {

constexpr long long OPPO = 777;

// Times passed to advance add up within a test: a check made after steps of 0.32 and 0.5 looks at
// the effect 0.82 s after its start.
struct Anim : roomtest::RoomFixture {
    RoomAnimManager& anim() { return *ctx().animManager; }
    engine::Node& animLayer() { return *room->nodes.animNode; }
    void advance(double s) { shell.headless().advance(s); }
    // Collects the direct children of that name in child order. Effects that overlap share a name,
    // so the tests tell them apart by count and index.
    std::vector<engine::NodePtr> named(const engine::Node& parent, const std::string& name) {
        std::vector<engine::NodePtr> out;
        for (const auto& c : parent.getChildren())
            if (c->getName() == name) out.push_back(c);
        return out;
    }
    // Gives null once the panel has left the layer, which is how the end of a duel is checked.
    engine::NodePtr panel(const char* name) { return animLayer().getChildByName(name); }
};

Json duelist(long long uid, const char* nick, Json cards) {
    return {{"uid", uid}, {"cards", std::move(cards)}, {"userinfo", {{"nickName", nick}, {"icon", ""}, {"gender", 1}}}};
}

}  // namespace

// Counted from showYouWin, the banner has shrunk to scale 1 by 0.32 s, the shine is on at 0.82 s
// and off at 1.67 s, and the whole banner is still there at 4.67 s but gone at 4.82 s.
TEST(RoomAnim, TheWinBannerShrinksShinesAndGoes) {
    Anim f;
    auto& a = f.anim();
    EXPECT_FALSE(a.youWin->isVisible());
    a.showYouWin();
    EXPECT_TRUE(a.youWin->isVisible());
    EXPECT_FLOAT_EQ(a.youWin->getScale(), RoomAnimManager::BANNER_SCALE);
    EXPECT_TRUE(a.winLight->isVisible());
    f.advance(0.32);
    EXPECT_NEAR(a.youWin->getScale(), 1, 0.001);
    EXPECT_FALSE(a.winFrame->isVisible());
    f.advance(0.5);
    EXPECT_TRUE(a.winFrame->isVisible());
    f.advance(0.85);
    EXPECT_FALSE(a.winFrame->isVisible());
    EXPECT_TRUE(a.youWin->isVisible());
    f.advance(3.0);
    EXPECT_TRUE(a.youWin->isVisible());
    f.advance(0.15);
    EXPECT_FALSE(a.youWin->isVisible());
    EXPECT_FALSE(a.winLight->isVisible());
    // The hidden banner is back at its starting scale, ready for another showing.
    EXPECT_FLOAT_EQ(a.youWin->getScale(), RoomAnimManager::BANNER_SCALE);
}

TEST(RoomAnim, ATableClearDuringTheBannerHidesAllOfItAndSkipsTheShine) {
    Anim f;
    auto& a = f.anim();
    a.showYouWin();
    // Stops between the end of the shrinking (0.32 s) and the moment the shine is seen (0.82 s),
    // so the shine is still pending when the banner is hidden.
    f.advance(0.6);
    a.hideWin();
    EXPECT_FALSE(a.youWin->isVisible());
    EXPECT_FALSE(a.winLight->isVisible());
    for (auto& e : a.emitters) EXPECT_FALSE(e->isVisible());
    // Runs to 1.6 s after the first showing; the steps still pending at the hide must not bring
    // the frame or the emitters back.
    f.advance(1.0);
    EXPECT_FALSE(a.winFrame->isVisible());
    for (auto& e : a.emitters) EXPECT_FALSE(e->isVisible());

    // A banner shown again right after is not cut short by the first one's steps.
    a.showYouWin();
    // Now 5.6 s after the first showing and 4.0 s after the second. The first banner's own hide,
    // due before 4.82 s, would have struck about 3.2 s into the second if it had survived.
    f.advance(4.0);
    EXPECT_TRUE(a.youWin->isVisible());
    f.advance(0.9);
    EXPECT_FALSE(a.youWin->isVisible());
}

// The checks fall at 0.27, 0.42, 0.62, 0.75, 0.85, 1.05, 1.5, 1.85, 2.35 and 2.45 s: slide in,
// settle, shift, cards still closed, fanned, turned over, badge hidden, badge shown, panels
// present, panels gone. Changing one step moves all the later ones.
TEST(RoomAnim, TheDuelPanelsTimeline) {
    Anim f;
    f.anim().playVsAnim(duelist(roomtest::ME, "me", {0x11, 0x12, 0x13}), duelist(OPPO, "them", {0x21, 0x22, 0x23}),
                        roomtest::ME);
    auto me = f.panel("vsPanelMe");
    auto them = f.panel("vsPanelOppo");
    ASSERT_TRUE(me && them);
    EXPECT_FLOAT_EQ(me->getPositionX(), -480);
    EXPECT_FLOAT_EQ(them->getPositionX(), 480);
    EXPECT_EQ(me->getOpacity(), 0);

    // The panels overshoot to about 250 from the middle and then fall back to 264. This check
    // meets them near the turning point, hence the wider tolerance of 2.
    f.advance(0.27);
    EXPECT_NEAR(me->getPositionX(), -250, 2);
    EXPECT_NEAR(them->getPositionX(), 250, 2);
    EXPECT_EQ(me->getOpacity(), 255);
    f.advance(0.15);
    EXPECT_NEAR(me->getPositionX(), -264, 0.01);
    EXPECT_NEAR(them->getPositionX(), 264, 0.01);
    f.advance(0.2);
    EXPECT_NEAR(me->getPositionY(), 20, 0.01);
    EXPECT_NEAR(them->getPositionY(), -20, 0.01);

    // Fanned 56 apart around the panel centre, still face down.
    auto card = [](const engine::NodePtr& panel, int i) {
        return std::dynamic_pointer_cast<PokerCard>(panel->getChildByName("vsCard" + std::to_string(i)));
    };
    f.advance(0.13);
    EXPECT_TRUE(card(me, 0)->isBack());
    EXPECT_TRUE(card(them, 0)->isBack());
    f.advance(0.1);
    const float cx = me->getContentSize().width / 2;
    // The fans are offset by 20 to opposite sides: the own cards lie at 20 - 56 = -36, 20 and 20 +
    // 56 = 76, the opponent's at -76, -20 and 36.
    const float ownX[] = {-36, 20, 76}, oppoX[] = {-76, -20, 36};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(card(me, i)->getPositionX() - cx, ownX[i], 0.01) << i;
        EXPECT_NEAR(card(them, i)->getPositionX() - cx, oppoX[i], 0.01) << i;
    }
    f.advance(0.2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(card(me, i)->isBack()) << i;
        EXPECT_FALSE(card(them, i)->isBack()) << i;
    }

    // The loser's badge: the opponent's, since the player won.
    f.advance(0.45);
    EXPECT_FALSE(them->getChildByName("vsLose")->isVisible());
    f.advance(0.35);
    EXPECT_TRUE(them->getChildByName("vsLose")->isVisible());
    EXPECT_EQ(them->getChildByName("vsLose")->getOpacity(), 255);
    EXPECT_FALSE(me->getChildByName("vsLose")->isVisible());

    f.advance(0.5);
    // Looks the panel up again, because the pointer held in me keeps the node alive even after it
    // has left the layer.
    ASSERT_NE(f.panel("vsPanelMe"), nullptr);
    f.advance(0.1);
    EXPECT_EQ(f.panel("vsPanelMe"), nullptr);
    EXPECT_EQ(f.panel("vsPanelOppo"), nullptr);
}

TEST(RoomAnim, TheDuelBadgeGoesToTheLoserOrToNobody) {
    struct Case {
        long long winner;
        bool meLoses, themLose;
    };
    // A winner who is neither duelist (4242) leaves both badges hidden. Each case gets its own
    // room, so the lookup by name cannot find the panels of the case before.
    for (const Case c : {Case{OPPO, true, false}, Case{4242, false, false}}) {
        Anim f;
        // Without own cards known the own side stays face down.
        f.anim().playVsAnim(duelist(roomtest::ME, "me", Json::array()), duelist(OPPO, "them", {1, 2, 3}), c.winner);
        auto me = f.panel("vsPanelMe");
        auto them = f.panel("vsPanelOppo");
        // At 2.0 s the badge is fully in (1.85 s) and the panels have not yet gone (after 2.35 s).
        f.advance(2.0);
        EXPECT_EQ(me->getChildByName("vsLose")->isVisible(), c.meLoses) << c.winner;
        EXPECT_EQ(them->getChildByName("vsLose")->isVisible(), c.themLose) << c.winner;
        EXPECT_TRUE(std::dynamic_pointer_cast<PokerCard>(me->getChildByName("vsCard0"))->isBack());
        EXPECT_NE(me->getChildByName("vsAvatar")->getChildByName("vsHeader"), nullptr);
    }
}

TEST(RoomAnim, ABubbleKeepsItsImageSizeUnlessItsTextIsTooWide) {
    Anim f;
    // Without a position no bubble is made at all.
    f.anim().playOperMsg(RedorevRes::bet_bubble_bg, std::nullopt, "Chaal");
    EXPECT_EQ(f.room->getChildByName("operMsg"), nullptr);

    const float imageWidth = engine::Sprite::create(RedorevRes::bet_bubble_bg)->getContentSize().width;
    f.anim().playOperMsg(RedorevRes::bet_bubble_bg, engine::Vec2{0, -184}, "Ok");
    auto small = f.room->getChildByName("operMsg");
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->getContentSize().width, imageWidth);

    const std::string longText = "Side show requested by the player";
    f.anim().playOperMsg(RedorevRes::bet_bubble_bg, engine::Vec2{0, -184}, longText);
    // No time has passed since the first bubble, so both are on the room and the newer one comes
    // second.
    auto bubbles = f.named(*f.room, "operMsg");
    ASSERT_EQ(bubbles.size(), 2u);
    auto& wide = *bubbles[1];
    const float textWidth = wide.getChildByName("operMsgText")->getContentSize().width;
    // The premise of the case: were the text narrower than the image, the widening below would not
    // be tested. The bubble then takes the text's width plus 20.
    ASSERT_GT(textWidth + 20, imageWidth);
    EXPECT_FLOAT_EQ(wide.getContentSize().width, textWidth + 20);
    EXPECT_FLOAT_EQ(wide.getContentSize().height, RoomAnimManager::BUBBLE_HEIGHT);

    f.advance(3.05);
    EXPECT_TRUE(f.named(*f.room, "operMsg").empty());
}

TEST(RoomAnim, FoldCardBacksLieByTheSpotAndEachGoesAtTheEndOfItsFlight) {
    Anim f;
    f.anim().playFoldCardAnim(1, std::nullopt, 3);
    f.advance(0.1);
    f.anim().playFoldCardAnim(3, std::nullopt, 3);
    auto cards = f.named(f.animLayer(), "foldCard");
    ASSERT_EQ(cards.size(), 6u);
    const auto spot3 = RoomViewPosition::DeliverCardPosition[3];
    // The first three cards belong to the earlier fold and are already in flight, so only the
    // second fold's are compared with their spot: x, x + 10 and x + 20.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cards[3 + i]->getPositionX(), spot3.x + 10.f * i) << i;
    f.advance(0.26);
    // The first fold's three are gone 0.33 s after its start, the second's not yet.
    EXPECT_EQ(f.named(f.animLayer(), "foldCard").size(), 3u);
    f.advance(0.1);
    EXPECT_TRUE(f.named(f.animLayer(), "foldCard").empty());
}

TEST(RoomAnim, FoldAtTheRightEdgeLaysTheBacksLeftwards) {
    Anim f;
    f.anim().playFoldCardAnim(1, std::nullopt, 3);
    auto cards = f.named(f.animLayer(), "foldCard");
    ASSERT_EQ(cards.size(), 3u);
    const auto spot1 = RoomViewPosition::DeliverCardPosition[1];
    // Read before the clock moves, while the cards still lie at their start: x, x - 10 and x - 20,
    // the mirror of the order at spot 3.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(i)]->getPositionX(), spot1.x - 10.f * i);
}

TEST(RoomAnim, SeatMoveArrowsPulseTwiceAndGo) {
    Anim f;
    const engine::Vec2 seat = RoomViewPosition::SeatPosition[2];
    f.anim().playSeatMove(seat);
    auto arrows = f.named(f.animLayer(), "seatMoveArrow");
    ASSERT_EQ(arrows.size(), 4u);
    EXPECT_FLOAT_EQ(arrows[0]->getPositionX(), seat.x - 95);
    // At 0.52 s the first pulse is over, with the arrow hidden and back at its start. At 1.02 s it
    // shows again in the second pulse, and by 1.22 s all four are removed.
    f.advance(0.52);
    EXPECT_FALSE(arrows[0]->isVisible());
    EXPECT_FLOAT_EQ(arrows[0]->getPositionX(), seat.x - 95);
    f.advance(0.5);
    EXPECT_TRUE(arrows[0]->isVisible());
    f.advance(0.2);
    EXPECT_TRUE(f.named(f.animLayer(), "seatMoveArrow").empty());
}

TEST(RoomAnim, ATipChipFliesToTheDealerWhoThanksWithHerHeart) {
    Anim f;
    auto& dealer = *f.ctx().roomManager->dealerImg;
    // Kept so that the dealer's action under the same tag can be compared after the chip lands; a
    // different one means her idle action was replaced.
    auto idle = dealer.getActionByTag(RoomManager::DEALER_TAG);
    const engine::Vec2 from = RoomViewPosition::SeatPosition[2];
    const engine::Vec2 to{0, RoomViewPosition::TOP_EDGE - 90};
    f.anim().playSendChipAnimation(from, to, 100);
    auto chip = f.animLayer().getChildByName("tipChip");
    ASSERT_NE(chip, nullptr);
    f.advance(0.6);
    EXPECT_NE(chip->getPosition(), from);
    EXPECT_FALSE(f.anim().hiloHeartNode->isVisible());
    // At 1.25 s the chip is gone and the heart has just been made visible at opacity 0, so
    // visibility alone does not mean it can be seen. It has faded in by 1.8 s and is hidden again
    // by 2.9 s.
    f.advance(0.65);
    EXPECT_EQ(f.animLayer().getChildByName("tipChip"), nullptr);
    EXPECT_TRUE(f.anim().hiloHeartNode->isVisible());
    EXPECT_EQ(f.anim().hiloHeartNode->getOpacity(), 0);
    EXPECT_NE(dealer.getActionByTag(RoomManager::DEALER_TAG), idle);
    f.advance(0.55);
    EXPECT_GT(f.anim().hiloHeartNode->getOpacity(), 200);
    f.advance(1.1);
    EXPECT_FALSE(f.anim().hiloHeartNode->isVisible());
}
