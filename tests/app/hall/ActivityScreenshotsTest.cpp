// The activity centre drawn by the real renderer over the lobby, against the peer's three tabs,
// written as PNGs for people to look at (build/<preset>/screenshots/activity_*.png): the first
// tab's page with its server pictures and label, and the gift-code page with its help bubble.
#include <gtest/gtest.h>

#include "app/hall/LobbyFixture.h"
#include "app/module/activity/ActivityPopup.h"
#include "support/Screenshots.h"
#include "testpeer/http/ActivityCommands.h"

using namespace rdv;
using namespace hallttest;

namespace {

class ActivityScreenshots : public LobbyFixture {
protected:
    ActivityScreenshots() : renderer(testsupport::useRealRenderer(headless())) {
        testpeer::ActivityCommands::install(peer);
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

TEST_F(ActivityScreenshots, TheCentreWithThreeTabs) {
    auto popup = open(std::nullopt);
    ASSERT_EQ(popup->tabs().size(), 3u);
    ASSERT_TRUE(popup->actionButton());
    save("three_tabs");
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
