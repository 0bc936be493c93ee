// The reward panel on the UI kit alone: its boxes for each mix of amounts, the box texts, the
// button's label by target, the rays' end points, the light show's seed, the sound and the
// 10-second close with its callback.
#include <gtest/gtest.h>

#include <cmath>

#include "app/MyApp.h"
#include "app/common/Audio.h"
#include "app/popup/GetRewardPopup.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {
// Time for a closing panel to be taken out of its parent, with two frames to spare. Tests advance
// by this much before they look at getParent() or open the next panel.
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;
}

TEST(GetRewardPopup, ShowsABoxForEachAmountThatCountsAndItsText) {
    UiKitFixture f;
    f.runScene();
    // The Json columns follow the order money, points, gold, VIP. "boxes" lists the expected box
    // names from left to right, and a panel without an amount still has one box, named "".
    struct Case {
        const char* what;
        Json money, points, gold, vip;
        std::vector<std::string> boxes;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // Gold is counted in hundredths, so 250 reads +2.50. Thousands are grouped only when gold
    // stands alone: 100000 is +1,000.00 by itself but +1000.00 beside chips. An amount may come as
    // text ("30"), and null, zero and negative amounts get no box. The VIP bonus adds no box of
    // its own.
    const Case cases[] = {
        {"none", nullptr, nullptr, nullptr, nullptr, {""}, {{"emptyAmount", ""}}},
        {"chips alone, no separators", 12500, nullptr, nullptr, nullptr, {"money"}, {{"moneyAmount", "+12500"}}},
        {"points as text", nullptr, "30", nullptr, nullptr, {"points"}, {{"pointsAmount", "+30"}}},
        {"gold alone, grouped", nullptr, nullptr, 100000, nullptr, {"gold"}, {{"goldAmount", "+1,000.00"}}},
        {"chips and gold", 500, nullptr, 100000, nullptr, {"money", "gold"},
         {{"moneyAmount", "+500"}, {"goldAmount", "+1000.00"}}},
        {"points and gold", 0, 7, 250, nullptr, {"points", "gold"}, {{"pointsAmount", "+7"}, {"goldAmount", "+2.50"}}},
        {"all three and a VIP bonus", 500, 30, 250, 1000, {"money", "points", "gold"},
         {{"moneyAmount", "+500"}, {"pointsAmount", "+30"}, {"goldAmount", "+2.50"}}},
        {"chips with a VIP bonus: one chips box", 500, nullptr, nullptr, 200, {"money"}, {{"moneyAmount", "+500"}}},
        {"negative amounts never show", -5, -1, -100, nullptr, {""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two nulls between gold and VIP are the callback and the button's target, which play
        // no part in choosing the boxes.
        auto popup = std::make_shared<GetRewardPopup>(c.money, c.points, c.gold, nullptr, nullptr, c.vip);
        EXPECT_EQ(popup->boxes(), c.boxes);
        popup->show();
        f.app.runFrames(1);
        for (const auto& [name, text] : c.texts) EXPECT_EQ(f.app.labelText(name), text) << name;
        size_t pluses = 0;
        for (const auto& child : popup->getChildren()) pluses += child->getName() == "plus";
        // A plus stands between neighbouring boxes, so three boxes have two and a single box has
        // none. The list always holds at least one name, so the subtraction cannot wrap below
        // zero.
        EXPECT_EQ(pluses, c.boxes.size() - 1);
        // The panel must be gone before the next case, because labels are looked up by name and
        // two panels would both have a "moneyAmount".
        f.popups->removeAllPopup();
        f.app.advance(GONE);
    }
}

TEST(GetRewardPopup, TheButtonSaysWhereItLeads) {
    UiKitFixture f;
    const std::string ok = PopupKit::text("POPUPFRAME", "OK_LABEL");
    const std::string play = PopupKit::text("COMMON", "GO_PLAY");
    // Only a target with a "to" field changes the label: null and a bare "gameid" both give OK.
    // Any other value of "to", even an unknown one, gives the play label, except the address
    // target, which has its own.
    EXPECT_EQ(GetRewardPopup::buttonLabel(nullptr), ok);
    EXPECT_EQ(GetRewardPopup::buttonLabel(Json{{"gameid", 2000}}), ok);
    EXPECT_EQ(GetRewardPopup::buttonLabel(Json{{"to", "room"}}), play);
    EXPECT_EQ(GetRewardPopup::buttonLabel(Json{{"to", "elsewhere"}}), play);
    EXPECT_EQ(GetRewardPopup::buttonLabel(Json{{"to", "poinshopMsisdn"}}), play);
    EXPECT_EQ(GetRewardPopup::buttonLabel(Json{{"to", "poinshopAddress"}}), PopupKit::text("ACTIVITY", "WRITE_ADDRESS"));
    // The checks above compare table entries with each other; these two pin the words themselves,
    // so a changed or missing text shows up too.
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(play, "Play now");
}

TEST(GetRewardPopup, RaysEndAtTheScreensEdgeInTheirDirection) {
    const engine::Size screen{1280, 720};
    struct Case {
        float angle, x, y;
    };
    // Up and down reach the screen's height; a ray that would pass the width stops at it.
    for (const Case& c : {Case{35, 720 * std::tan(35 * 3.14159265f / 180), 720}, Case{57, 720 * std::tan(57 * 3.14159265f / 180), 720}, Case{80, 1280, 1280 / std::tan(80 * 3.14159265f / 180)},
                          Case{176, -720 * std::tan(176 * 3.14159265f / 180), -720},
                          Case{101, 1280, 1280 / std::tan(101 * 3.14159265f / 180)},
                          Case{321, 720 * std::tan(321 * 3.14159265f / 180), 720}}) {
        SCOPED_TRACE(c.angle);
        const engine::Vec2 end = GetRewardPopup::rayEnd(c.angle, screen);
        EXPECT_NEAR(end.x, c.x, 0.01);
        EXPECT_NEAR(end.y, c.y, 0.01);
    }
    EXPECT_LT(GetRewardPopup::rayEnd(101, screen).y, 0) << "101 degrees points down and right";
    EXPECT_LT(GetRewardPopup::rayEnd(245, screen).x, 0);
}

TEST(GetRewardPopup, TheLightShowIsSeededFromTheClocksSevenLowestDigitsReadUpwards) {
    UiKitFixture f;
    f.runScene();
    // Read before the panel is built and with no frame run in between, so both see the same clock
    // time and the seeds can be compared exactly.
    const double now = f.app.clock().wallTime();
    auto popup = std::make_shared<GetRewardPopup>(500);
    EXPECT_EQ(popup->seed(), std::stoul(MyApp::seedText(now, 7)));
    // The fraction is cut off and not rounded. 1735200123 read from its last digit is 3210025371,
    // of which the first seven digits are kept.
    EXPECT_EQ(MyApp::seedText(1735200123.75, 7), "3210025");
    popup->show();
    f.app.runFrames(1);
    size_t rays = 0, visible = 0;
    // A std::function and not a plain auto lambda, because it calls itself to go down through the
    // children. It adds to the counters outside it, so they must be set to zero before each walk.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (n.getName() == "ray") {
            ++rays;
            visible += n.isVisible();
            const float s = n.getScaleY();
            EXPECT_TRUE(s == 0.4f || s == 0.5f || s == 0.6f || s == 0.7f) << s;
        }
        for (const auto& c : n.getChildren()) walk(*c);
    };
    walk(*popup);
    EXPECT_EQ(rays, 12u);
    f.app.advance(1.2);
    visible = 0;
    rays = 0;
    walk(*popup);
    EXPECT_EQ(visible, 0u) << "each ray flew once and hid";
}

TEST(GetRewardPopup, OpensWithoutDimmerOrAnimationSoundsAndClosesItselfAfterTenSeconds) {
    UiKitFixture f;
    f.runScene();
    int calls = 0;
    // No amounts at all: the panel still opens, and the callback is the fourth argument.
    auto popup = std::make_shared<GetRewardPopup>(nullptr, nullptr, nullptr, [&] { ++calls; });
    popup->show();
    ASSERT_EQ(f.popups->getPopups().size(), 1u);
    EXPECT_FALSE(f.popups->getPopups()[0].isModal);
    EXPECT_FLOAT_EQ(popup->getScale(), 1) << "no show animation";
    EXPECT_EQ(f.app.labelText("rewardButton"), "OK");
    // The sound is played with a delay, at some point between 0.15 and 0.25 seconds after the
    // panel opens.
    f.app.advance(0.15);
    EXPECT_EQ(f.played(AudioTable::REWARD), 0);
    f.app.advance(0.1);
    EXPECT_EQ(f.played(AudioTable::REWARD), 1);

    // No tap beside it closes it: it covers the screen.
    f.app.tapAt({8, 360});
    // About 9.65 seconds have passed after this step, just short of the ten. The 0.4 further down
    // takes it to about 10.05, and GONE then leaves time for the panel to go.
    f.app.advance(9.4);
    EXPECT_TRUE(f.popups->isTopLevelPopUp(popup));
    EXPECT_EQ(calls, 0);
    f.app.advance(0.4 + GONE);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(calls, 1) << "the callback runs as it leaves";
    // Longer than another full ten seconds, so a timer that repeated would be caught running the
    // callback or the sound a second time.
    f.app.advance(11);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.played(AudioTable::REWARD), 1);
}

TEST(GetRewardPopup, TheBackKeyAndTheButtonCloseItAndRunTheCallbackOnce) {
    UiKitFixture f;
    f.runScene();
    // Each way of closing gets a fresh panel and its own counter, so neither pass can hide a
    // missing or doubled call in the other.
    for (bool byButton : {false, true}) {
        int calls = 0;
        auto popup = std::make_shared<GetRewardPopup>(500, nullptr, nullptr, [&] { ++calls; },
                                                      Json{{"to", "nowhere"}});
        popup->show();
        f.app.runFrames(1);
        if (byButton) f.tap(*popup->getButton());
        else f.app.pressBack();
        f.app.advance(GONE);
        EXPECT_FALSE(popup->getParent());
        EXPECT_EQ(calls, 1);
        // Runs past the moment at which the panel would have closed itself, which shows that the
        // pending close does not run the callback again after an early one.
        f.app.advance(11);
        EXPECT_EQ(calls, 1);
    }
}
