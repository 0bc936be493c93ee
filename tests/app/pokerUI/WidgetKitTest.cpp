/*
 * Checks that a reset replaces the loading spinners, hidden and with their pending timeout
 * dropped, while the login spinner stays the same object and stays visible.
 */
#include <gtest/gtest.h>

#include "app/Qz.h"
#include "app/pokerUI/WidgetKit.h"
#include "support/BootedApp.h"

using namespace rdv;

TEST(WidgetKit, ResetRenewsTheSharedSpinnersOfItsListAndLeavesTheLoginSpinnerShowing) {
    testsupport::BootedApp shell;
    auto& kit = *qz().ui;
    kit.Loading->show();
    kit.LoadingPanel->show();
    kit.LoginProgress->show();
    const rdv::LoginProgress* login = kit.LoginProgress.get();
    int panelTimeouts = 0;
    // Shows the panel a second time, now with a timeout callback, so that the 11 s after the reset
    // would reveal a timer that outlived it.
    kit.LoadingPanel->show(false, [&] { ++panelTimeouts; });

    kit.reset();
    EXPECT_FALSE(kit.Loading->isVisible());
    EXPECT_FALSE(kit.LoadingPanel->isVisible());
    EXPECT_EQ(shell.headless().find("LoadingPanel"), nullptr) << "the old spinners went with their objects";
    EXPECT_EQ(kit.LoginProgress.get(), login);
    EXPECT_TRUE(kit.LoginProgress->isVisible());
    shell.headless().advance(11);
    EXPECT_EQ(panelTimeouts, 0) << "nothing of the old state fires later";
    kit.Loading->show();
    EXPECT_TRUE(kit.Loading->isVisible());
}
