#pragma once
// The headless harness with the card sheet loaded, as the application loads it at start.
#include <gtest/gtest.h>

#include "engine/SpriteFrameCache.h"
#include "support/HeadlessApp.h"

namespace cardtest {

struct CardSheetApp {
    testsupport::HeadlessApp app;
    std::shared_ptr<engine::Scene> scene;

    CardSheetApp() {
        EXPECT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("pokers.plist"));
        scene = app.runScene();
    }
};

}  // namespace cardtest
