// The reward animation of the shared animations, on the UI kit alone.
#include <gtest/gtest.h>

#include <vector>

#include "app/anim/AnimManager.h"
#include "app/common/Audio.h"
#include "app/popup/GetRewardPopup.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {
constexpr double FRAME = testsupport::HeadlessApp::FRAME;
constexpr double GONE = 0.15 + 2 * FRAME;
}  // namespace

TEST(AnimManager, ASecondRewardClosesTheFirstPanelThenShowsItsOwnForTenSeconds) {
    std::vector<std::pair<std::string, double>> events;  // outlives the panels
    UiKitFixture f;
    f.runScene();
    AnimManager anim;
    auto at = [&](const char* what) { events.emplace_back(what, f.app.clock().now()); };
    double start = f.app.clock().now();

    anim.playMoneyAnimation(500, nullptr, nullptr, [&] { at("first gone"); });
    auto first = anim.moneyPop;
    ASSERT_TRUE(first);
    EXPECT_TRUE(f.popups->isTopLevelPopUp(first));
    f.app.advance(1);

    anim.playMoneyAnimation(nullptr, 30, nullptr, [&] { at("second gone"); }, nullptr, 200);
    auto second = anim.moneyPop;
    ASSERT_NE(second, first);
    EXPECT_EQ(second->boxes(), (std::vector<std::string>{"points"})) << "the VIP bonus shows nowhere";
    EXPECT_TRUE(f.popups->isTopLevelPopUp(second));
    EXPECT_TRUE(events.empty());
    f.app.advance(GONE);
    EXPECT_FALSE(first->getParent()) << "closed with its dismiss animation";
    EXPECT_FALSE(f.popups->hasPopup(first).first);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "first gone");
    f.app.advance(0.1);
    EXPECT_EQ(f.played(AudioTable::REWARD), 2) << "each panel sounds once it is on screen";

    // The second goes by itself ten seconds after it was made.
    f.app.advance(11.2 - (f.app.clock().now() - start));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "second gone");
    EXPECT_NEAR(events[1].second - start, 1 + 10 + 0.15, 3 * FRAME);
    EXPECT_TRUE(f.popups->getPopups().empty());

    // A reward after the last one went by itself opens a new panel and touches nothing else.
    anim.playMoneyAnimation(100);
    EXPECT_EQ(f.popups->getPopups().size(), 1u);
    EXPECT_EQ(events.size(), 2u);
}
