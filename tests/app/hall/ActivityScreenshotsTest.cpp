// The activity centre drawn by the real renderer over the lobby, against the peer's tabs,
// written as PNGs for people to look at (build/<preset>/screenshots/activity_*.png): the first
// tab's page with its server pictures and label, the gift-code page with its help bubble, a tier
// page, a lottery results page, a gold-win ranking with its prize table and the rule popup.
#include <gtest/gtest.h>

#include "app/hall/LobbyFixture.h"
#include "app/module/activity/ActivityHelpPop2.h"
#include "app/module/activity/ActivityPopup.h"
#include "support/Screenshots.h"
#include "testpeer/http/ActivityCommands.h"

using namespace rdv;
using namespace hallttest;

namespace {

class ActivityScreenshots : public LobbyFixture {
protected:
    static constexpr int PAGE_ID = 500;
    ActivityScreenshots() : renderer(testsupport::useRealRenderer(headless())) {
        auto state = std::make_shared<testpeer::ActivityCommands::State>();
        state->activities = testpeer::ActivityCommands::defaultActivities();
        state->details = testpeer::ActivityCommands::defaultDetails();
        state->codes = {testpeer::ActivityCommands::GOOD_CODE};
        state->codeHelp = {{"ruleTitle", "Gift codes"}, {"ruleContent", "Each code redeems once per player."}};
        const std::pair<int, int> pages[] = {{3, 3}, {6, 6}, {9, 9}};
        for (const auto& [type, rows] : pages) {
            state->activities.push_back({{"id", PAGE_ID + type}, {"title", "Type " + std::to_string(type)},
                                         {"type", type}, {"sort", 5 - type}});
            state->details[PAGE_ID + type] = testpeer::ActivityCommands::page(type, rows);
        }
        testpeer::ActivityCommands::install(peer, state);
        player().setImgUrl(peer.imageUrl(""));
        enterLobby();
        EXPECT_TRUE(settle());
    }
    ~ActivityScreenshots() override { engine::Label::setTextMeasurer(nullptr); }
    bool loaded() {
        return waitUntil([] {
            return poker().HttpService->getPendingCount() == 0 && qz().ImageLoader->getLoadingCount() == 0;
        });
    }
    std::shared_ptr<ActivityPopup> open(std::optional<int> id) {
        auto popup = std::make_shared<ActivityPopup>(id);
        popup->show();
        headless().advance(0.4);
        EXPECT_TRUE(loaded());
        headless().advance(0.1);
        return popup;
    }
    void save(const std::string& name) {
        headless().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/activity_" + name + ".png"));
    }

    engine::SdlRenderer& renderer;
};

}  // namespace

TEST_F(ActivityScreenshots, TheCentreOnItsFirstTab) {
    auto popup = open(std::nullopt);
    ASSERT_EQ(popup->tabs().size(), 7u);
    ASSERT_TRUE(popup->actionButton());
    save("first_tab");
    // The page's server picture stands right of the tabs.
    testsupport::Rgb page = testsupport::pixelAt(renderer, 640 + 105, 360 + 40);
    EXPECT_GT(page.b, page.r);
}

TEST_F(ActivityScreenshots, TheGiftCodePageWithItsHelp) {
    auto popup = open(-1);
    ASSERT_TRUE(popup->giftCodePage()->isVisible());
    popup->codeBox().setText("GIFT01");
    save("gift_code");
    ASSERT_TRUE(headless().tap("codeHelpBtn"));
    EXPECT_TRUE(loaded());
    headless().advance(0.4);
    ASSERT_TRUE(popup->ruleBubble());
    save("gift_code_help");
}

TEST_F(ActivityScreenshots, TheTierPageTheResultsAndTheRankingWithItsPrizeTable) {
    auto popup = open(PAGE_ID + 3);
    ASSERT_TRUE(popup->typeView(*popup->chosenTab()));
    save("type3_tiers");
    // The last tabs lie below the list's fold: chosen as a scrolled tap would.
    popup->gotoItemIndex(5);
    EXPECT_TRUE(loaded());
    headless().advance(0.1);
    save("type6_results");
    popup->gotoItemIndex(6);
    EXPECT_TRUE(loaded());
    headless().advance(0.1);
    save("type9_ranking");
    ASSERT_TRUE(headless().tap("ruleBtn"));
    headless().advance(0.4);
    ASSERT_TRUE(popup->rulePopup());
    save("type9_prize_table");
}

TEST_F(ActivityScreenshots, TheRulePopup) {
    auto rules = std::make_shared<ActivityHelpPop2>(
        Json{{"ruleTitle", "Recharge bonus"},
             {"ruleContent", "Recharge during the event and the bonus of the highest tier reached is added to your "
                             "chips. Each tier pays once."},
             {"type", 8}});
    rules->show();
    headless().advance(0.4);
    save("rule_popup");
}
