// The code and e-wallet payment details drawn by the real renderer over the first scene, written
// and their payer forms, drawn by the real renderer over the first scene, written as PNGs for people
// to look at (build/<preset>/screenshots/codepay_detail.png, ovo_detail.png, codepay_form.png,
// ovo_form.png).
#include <gtest/gtest.h>

#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/module/store/CodePayDetailPopup.h"
#include "app/module/store/CodePayPopup.h"
#include "app/module/store/OvoPayPopup.h"
#include "app/module/store/OvoPayPopupDetail.h"
#include "engine/Label.h"
#include "support/BootedApp.h"
#include "support/Screenshots.h"

using namespace rdv;

TEST(PayDetailPopups, ScreenshotsOfTheOrderDetails) {
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    const Json info = {{"t_id", "T20261229001"}, {"name", "Budi"}, {"payMethod", "Alfamart"}, {"vaNumber", "8808123456"}};
    const std::pair<std::string, PanelPtr> popups[] = {
        {"codepay_detail", std::make_shared<CodePayDetailPopup>(Json{{"mode", 24}}, info)},
        {"ovo_detail", std::make_shared<OvoPayPopupDetail>(Json{{"mode", 31}}, info)},
        {"codepay_form", std::make_shared<CodePayPopup>(Json{{"mode", 30}, {"price", 15000}, {"currency", "IDR"}})},
        {"ovo_form", std::make_shared<OvoPayPopup>(Json{{"mode", 31}, {"price", 15000}, {"currency", "IDR"}})},
    };
    for (const auto& [file, popup] : popups) {
        popup->show();
        shell.headless().advance(0.5);
        shell.headless().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + file + ".png"));
        qz().PopupManager->removeAllPopup();
        shell.headless().advance(0.5);
    }
    engine::Label::setTextMeasurer(nullptr);
}
