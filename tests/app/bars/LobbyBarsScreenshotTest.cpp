// The lobby's bars with every switch on and every dot lit, drawn by the real renderer in English
// and in Hindi and written for people to look at (build/<preset>/screenshots/lobby_bars.png and
// lobby_bars_india.png).
#include <gtest/gtest.h>

#include "app/bars/LobbyBarsFixture.h"
#include "support/Screenshots.h"
#include "app/common/GameState.h"

using namespace rdv;
using barstest::LobbyBarsFixture;
using testpeer::HttpPeer;

using LobbyBarsScreens = LobbyBarsFixture;

TEST_F(LobbyBarsScreens, ScreenshotsOfTheBarsWithEverySwitchOnInBothLanguages) {
    Json switches = testpeer::LobbyCommands::switchesInfo();
    for (const char* on : {"firstPay", "agency", "isAlms", "chipTree", "activityIcon", "goldShow"}) switches[on] = 1;
    peer.setReply("Config-switchs", HttpPeer::Reply::json({{"ret", 0}, {"info", switches}}));
    Json config = testpeer::LobbyCommands::configLoadInfo();
    config["redPoint"] = {{"notice", 0}, {"faq", 1}, {"message", 1}, {"monthCard", 1}};
    peer.setReply("Config-load", HttpPeer::Reply::json({{"ret", 0}, {"info", config}}));
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(headless());
    player().setMoney(1234567);
    qz().GameState->putBool(Const::KEY_FIRST_TO_HALL, true);

    for (auto [language, file] : {std::pair{0, "lobby_bars.png"}, std::pair{2, "lobby_bars_india.png"}}) {
        SCOPED_TRACE(file);
        qz().GameState->putInt(Const::KEY_LANGUAGE, language);
        constants().isGetConfig = false;
        enterSettled();
        headless().advance(1.5);  // the intro, and the shop's decoration part-way through its swing
        ASSERT_TRUE(header().icon(5)->isVisible());
        ASSERT_TRUE(bottom().messageNew()->isVisible());
        headless().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + file));
        // The activity icon's red at the right end of the row, the agent's green four places left.
        testsupport::Rgb activity = testsupport::pixelAt(renderer, 1190 - 30, 720 - 65);
        testsupport::Rgb agent = testsupport::pixelAt(renderer, 818 - 30, 720 - 65);
        EXPECT_GT(activity.r, activity.g + 40);
        EXPECT_GT(agent.g, agent.r + 20);
    }
    engine::Label::setTextMeasurer(nullptr);
}
