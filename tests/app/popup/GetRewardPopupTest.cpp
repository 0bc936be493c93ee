#include <gtest/gtest.h>

#include "app/common/Audio.h"
#include "app/popup/GetRewardPopup.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;
}

TEST(GetRewardPopup, ShowsASlotForEachAmountAboveZero) {
    UiKitFixture f;
    f.runScene();
    struct Case {
        Json money, points, gold, vip;
        std::vector<std::string> slots;
    };
    for (const Case& c : {Case{500, nullptr, nullptr, nullptr, {"money"}},
                          Case{"1200", 30, 250, 1000, {"money", "points", "gold", "vipMoney"}},
                          Case{0, -5, "250", nullptr, {"gold"}}, Case{nullptr, nullptr, nullptr, nullptr, {}}}) {
        auto popup = std::make_shared<GetRewardPopup>(c.money, c.points, c.gold, nullptr, nullptr, c.vip);
        EXPECT_EQ(popup->slots(), c.slots);
    }
    auto popup = std::make_shared<GetRewardPopup>(12500, nullptr, 250);
    popup->show();
    f.app.runFrames(1);
    EXPECT_EQ(f.app.labelText("moneyAmount"), "12,500");
    EXPECT_EQ(f.app.labelText("goldAmount"), "2.50");
}

TEST(GetRewardPopup, OpensWithoutDimmerOrAnimationSoundsAndClosesItselfAfterTenSeconds) {
    UiKitFixture f;
    f.runScene();
    int calls = 0;
    auto popup = std::make_shared<GetRewardPopup>(500, nullptr, nullptr, [&] { ++calls; });
    popup->show();
    ASSERT_EQ(f.popups->getPopups().size(), 1u);
    EXPECT_FALSE(f.popups->getPopups()[0].isModal);
    EXPECT_FLOAT_EQ(popup->getScale(), 1) << "no show animation";
    f.app.advance(0.15);
    EXPECT_EQ(f.played(AudioTable::REWARD), 0);
    f.app.advance(0.1);
    EXPECT_EQ(f.played(AudioTable::REWARD), 1);

    f.app.advance(9.6);
    EXPECT_TRUE(f.popups->isTopLevelPopUp(popup));
    EXPECT_EQ(calls, 0);
    f.app.advance(0.2 + GONE);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(calls, 1) << "the callback runs as it leaves";
    f.app.advance(11);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.played(AudioTable::REWARD), 1);
}

TEST(GetRewardPopup, TheButtonClosesItAndFollowsTheTarget) {
    UiKitFixture f;
    f.runScene();
    std::vector<Json> followed;
    GetRewardPopup::targetHandler = [&](const Json& target) { followed.push_back(target); };
    Json target = {{"tid", 7}};
    auto popup = std::make_shared<GetRewardPopup>(500, nullptr, nullptr, nullptr, target);
    popup->show();
    f.app.runFrames(1);
    f.tap(*popup->getButton());
    f.app.advance(GONE);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(followed, std::vector<Json>{target});

    auto plain = std::make_shared<GetRewardPopup>(500);
    plain->show();
    f.app.runFrames(1);
    f.tap(*plain->getButton());
    f.app.advance(GONE);
    EXPECT_FALSE(plain->getParent());
    EXPECT_EQ(followed.size(), 1u);
    GetRewardPopup::targetHandler = nullptr;
}
