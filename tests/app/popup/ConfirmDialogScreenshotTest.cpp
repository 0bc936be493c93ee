// The confirm dialog drawn over the first scene by the real renderer, written as a PNG for people
// to look at (build/<preset>/screenshots/confirm_dialog.png): the app boots into the login scene,
// where the back key opens the exit dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Qz.h"
#include "app/popup/CommonPopup.h"
#include "engine/Label.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "support/BootedApp.h"

using namespace rdv;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(engine::SdlRenderer& r, float x, float y) {
    SDL_Surface* s = r.surface();
    int px = static_cast<int>(x), py = static_cast<int>(s->h - y);
    uint32_t v = static_cast<uint32_t*>(s->pixels)[py * (s->pitch / 4) + px];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

}  // namespace

TEST(CommonPopup, ScreenshotOfTheExitDialogOverTheFirstScene) {
    testsupport::BootedApp shell("linux", false);
    engine::Label::setTextMeasurer(std::make_shared<engine::TtfTextMeasurer>());
    auto owned = std::make_unique<engine::SdlRenderer>(1280, 720);
    engine::SdlRenderer& renderer = *owned;
    renderer.setLogger([](const std::string&) {});
    shell.headless().director().setRenderer(std::move(owned));
    shell.boot();

    shell.headless().pressBack();
    shell.headless().advance(0.5);
    auto& popups = qz().PopupManager->getPopups();
    ASSERT_EQ(popups.size(), 1u);
    auto dialog = std::dynamic_pointer_cast<CommonPopup>(popups.back().popup);
    ASSERT_TRUE(dialog);
    shell.headless().director().drawScene();

    std::string dir = std::string(REDOREV_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer.saveScreenshot(dir + "/confirm_dialog.png"));

    // The dialog's body is drawn at the centre, 672 x 434, and the screen around it is dimmed.
    Rgb body = pixel(renderer, 640, 300);
    Rgb outside = pixel(renderer, 100, 100);
    EXPECT_GT(body.r + body.g + body.b, outside.r + outside.g + outside.b);
    Rgb ok = pixel(renderer, 640 - 150 - 80, 356 - 217 + 68);
    EXPECT_GT(ok.r, ok.b) << "the yellow OK button on the left";
    Rgb cancel = pixel(renderer, 640 + 150 + 80, 356 - 217 + 68);
    EXPECT_GT(cancel.g, cancel.r) << "the green cancel button on the right";
    engine::Label::setTextMeasurer(nullptr);
}
