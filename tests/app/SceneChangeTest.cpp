/*
 * Follows a scene change through popups, spinner and scene. enterScene clears the popups and hides
 * the spinner at once, the new scene runs from the next frame, and a popup shown later attaches to
 * that scene. RecordingPopup logs each clear hook together with the scene name of that moment,
 * which proves the order. The remaining tests cover unknown scene names, the names the factory
 * must know, and qz() entries computed on each read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/GameState.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/SceneFactory.h"
#include "app/pokerUI/Panel.h"
#include "app/scenes/HallScene.h"
#include "app/scenes/LoginScene.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "support/BootedApp.h"

using namespace rdv;
using testsupport::BootedApp;

namespace {

// Records, at its clear hook, which scene the app was in.
struct RecordingPopup : Panel {
    // The log belongs to the test and has to outlive the popup. Being a pointer, it lets several
    // popups write to one list in the order of their hooks.
    std::vector<std::string>* clears;
    explicit RecordingPopup(std::vector<std::string>* log) : Panel({400, 300}), clears(log) {}
    void onClearPopup() override { clears->push_back(app().name); }
};

}  // namespace

TEST(PokerEnterScene, RemovesEveryOpenPopupBeforeTheNewSceneIsMade) {
    BootedApp shell;
    std::vector<std::string> clears;
    std::vector<std::shared_ptr<RecordingPopup>> popups;
    for (int i = 0; i < 3; ++i) {
        // The vector holds its own reference to each popup, so their parents can still be checked
        // after the manager has dropped them.
        popups.push_back(std::make_shared<RecordingPopup>(&clears));
        popups.back()->show();
    }
    ASSERT_EQ(qz().PopupManager->getPopups().size(), 3u);
    // The third popup sits at 6 and the first of a fresh stack at 2, as checked at the end, which
    // fits a step of two per popup.
    EXPECT_EQ(popups[2]->getLocalZOrder(), 6);
    qz().ui->Loading->show();

    // No frame runs until the checks on popups, container and spinner are done, so all of that
    // clearing has to happen inside this call.
    poker().enterScene("app.scenes.HallScene");
    // Each popup's hook ran once, while the login scene was still the app's scene.
    EXPECT_EQ(clears, (std::vector<std::string>{"LoginScene", "LoginScene", "LoginScene"}));
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    // A reset container holds only its fresh touch catcher.
    ASSERT_EQ(qz().PopupManager->getContainer()->getChildren().size(), 1u);
    EXPECT_EQ(qz().PopupManager->getContainer()->getChildren()[0], qz().PopupManager->touchCatcher());
    for (auto& p : popups) EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_FALSE(qz().ui->Loading->isVisible());

    shell.headless().runFrames(1);
    ASSERT_NE(dynamic_cast<HallScene*>(shell.headless().scene().get()), nullptr);
    // Still three after the frame: the old scene's departure must not run the hooks a second time.
    EXPECT_EQ(clears.size(), 3u);

    // The next popup shows on the new scene, at the bottom of a fresh stack.
    auto next = std::make_shared<RecordingPopup>(&clears);
    next->show();
    // The container was reset during the change; showing a popup is what puts it under the scene
    // now running.
    EXPECT_EQ(qz().PopupManager->getContainer()->getParent(), shell.headless().scene().get());
    EXPECT_EQ(next->getLocalZOrder(), 2);
}

TEST(PokerEnterScene, PopupsOfAReplacedSceneGoWithItWithoutTheirHooks) {
    BootedApp shell;
    std::vector<std::string> clears;
    auto popup = std::make_shared<RecordingPopup>(&clears);
    popup->show();
    // A direct change, not through enterScene of poker.
    shell.headless().director().replaceScene(engine::Scene::create());
    shell.headless().runFrames(1);
    EXPECT_TRUE(clears.empty());
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    EXPECT_EQ(qz().PopupManager->getContainer()->getParent(), nullptr);
}

TEST(MyAppEnterScene, AnUnknownModuleNameIsAnErrorForTheGlobalHandler) {
    BootedApp shell;
    auto before = shell.headless().scene();
    // Scheduled so that the failure happens inside a frame, where it ends up as an error text at
    // the bridge instead of reaching the test body.
    engine::Director::getInstance()->getScheduler().scheduleOnce(
        [](float) { poker().enterScene("app.scenes.NoSuchScene"); }, &shell, 0);
    shell.headless().runFrames(2);
    ASSERT_EQ(shell.bridge().umengErrors.size(), 1u);
    // rfind with start position 0 answers 0 only when the text begins with this message. Whatever
    // follows the line break is left open.
    EXPECT_EQ(shell.bridge().umengErrors[0].rfind("module 'app.scenes.NoSuchScene' not found\n", 0), 0u);
    EXPECT_EQ(shell.headless().scene(), before);
}

TEST(SceneFactory, AnswersEverySceneThatIsEnteredByName) {
    // Scenes are reached by these strings, so the compiler cannot notice a renamed module; this
    // list does.
    for (const char* name : {"app.scenes.LoginScene", "app.scenes.HallScene", "app.scenes.GoldLobbyScene",
                             "app.module.redorevroom.RedorevRoomScene", "app.scenes.ErrorScene"})
        EXPECT_TRUE(SceneFactory::has(name)) << name;
}

TEST(Qz, ComputedEntriesAreReadAfreshEachTime) {
    BootedApp shell;
    auto first = qz().runningScene();
    poker().enterScene("app.scenes.HallScene");
    shell.headless().runFrames(1);
    auto second = qz().runningScene();
    EXPECT_NE(first, second);
    EXPECT_EQ(second, shell.headless().scene());

    EXPECT_TRUE(qz().userData().is_null());
    // The entry was null a line earlier and gives the new value now, so no earlier answer may be
    // cached.
    poker().DataProxy->setData(DataKeyTable::USER_DATA, Json{{"uid", 7}});
    EXPECT_EQ(qz().userData(), (Json{{"uid", 7}}));

    qz().GameState->putInt("KEY_PROBE", 5);
    // GameState and the user defaults share their storage: an integer put through one is read at
    // once through the other under the same key.
    EXPECT_EQ(qz().userDefault().getIntegerForKey("KEY_PROBE"), 5);
}
