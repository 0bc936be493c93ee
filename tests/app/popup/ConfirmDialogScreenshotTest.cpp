// The confirm dialog drawn over the first scene by the real renderer, written as a PNG for people
// to look at (build/<preset>/screenshots/confirm_dialog.png): the app boots into the login scene,
// where the back key opens the exit dialog.
#include <gtest/gtest.h>


#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/popup/CommonPopup.h"
#include "engine/Label.h"
#include "support/BootedApp.h"
#include "support/Screenshots.h"

using namespace rdv;

using testsupport::Rgb;

TEST(CommonPopup, ScreenshotOfTheExitDialogOverTheFirstScene) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();

    shell.headless().pressBack();
    shell.headless().advance(0.5);
    auto& popups = qz().PopupManager->getPopups();
    ASSERT_EQ(popups.size(), 1u);
    auto dialog = std::dynamic_pointer_cast<CommonPopup>(popups.back().popup);
    ASSERT_TRUE(dialog);
    shell.headless().director().drawScene();

    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/confirm_dialog.png"));

    // The dialog's body is drawn at the centre, 672 x 434, and the screen around it is dimmed.
    Rgb body = testsupport::pixelAt(renderer, 640, 300);
    Rgb outside = testsupport::pixelAt(renderer, 100, 100);
    EXPECT_GT(body.r + body.g + body.b, outside.r + outside.g + outside.b);
    Rgb ok = testsupport::pixelAt(renderer, 640 - 150 - 80, 356 - 217 + 68);
    EXPECT_GT(ok.r, ok.b) << "the yellow OK button on the left";
    Rgb cancel = testsupport::pixelAt(renderer, 640 + 150 + 80, 356 - 217 + 68);
    EXPECT_GT(cancel.g, cancel.r) << "the green cancel button on the right";
    engine::Label::setTextMeasurer(nullptr);
}
