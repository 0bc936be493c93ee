/*
 * Checks what a press of the back key does, in scenes of different names and with spinners, popups
 * and dialogs open. The Keys helper runs one named scene in a headless app, presses the key and
 * lets the animations finish, and the test then reads the top dialog, the fixture's list of host
 * calls and whether the main loop has ended. A press is used up by the first thing that can take
 * it: the busy spinner, then the top popup, then the scene's own action. The last test does the
 * same through the booted app, whose host works on the real application object and registries.
 */
#include <gtest/gtest.h>

#include "app/manager/KeypadManager.h"
#include "app/popup/CommonPopup.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PopupManager.h"
#include "app/support/UiKitFixture.h"
#include "support/BootedApp.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// The 0.29 s show animation plus two frames: an action takes its first step a frame after it
// starts, so advancing exactly 0.29 s would stop short of its end.
constexpr double SETTLE = 0.29 + 2 * testsupport::HeadlessApp::FRAME;

// The fixture is declared before the scene because the scene is made by f.runScene while the
// members are initialised in order.
struct Keys {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene;
    explicit Keys(const std::string& sceneName, std::function<void()> sceneBack = nullptr)
        : scene(f.runScene(sceneName, std::move(sceneBack))) {}

    void back() {
        f.app.pressBack();
        f.app.advance(SETTLE);
    }
    // Looks at the topmost popup only, and gives null both for an empty stack and for a top popup
    // that is not a CommonPopup.
    std::shared_ptr<CommonPopup> dialog() const {
        auto& popups = f.popups->getPopups();
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<CommonPopup>(popups.back().popup);
    }
    // Returns the text of the child named "message", or "" when there is no dialog. The cases
    // below rely on this: an empty expected text means that no dialog may be open.
    std::string dialogText() const {
        auto d = dialog();
        if (!d) return "";
        for (auto& c : d->getChildren())
            if (c->getName() == "message") return static_cast<engine::Label&>(*c).getString();
        return "";
    }
    std::shared_ptr<Panel> openPopup() {
        auto p = std::make_shared<Panel>(engine::Size{400, 300});
        p->show();
        f.app.advance(SETTLE);
        return p;
    }
};

const char* const EXIT_TEXT = "Are you sure you want to quit the game?";

}  // namespace

TEST(KeypadManager, InEachSceneTheSpinnerGoesFirstThenTheTopPopupThenTheSceneActs) {
    struct Case {
        const char* scene;
        bool handsItsBack;  // the scene handed over a back operation of its own
        const char* dialog;  // the dialog the scene's own action opens
        std::vector<std::string> calls;
        bool ended;
    };
    const Case cases[] = {
        {"LoginScene", false, EXIT_TEXT, {}, false},
        {"HallScene", false, EXIT_TEXT, {}, false},
        {"LobbyScene", false, EXIT_TEXT, {}, false},
        {"GoldLobbyScene", false, "", {"outScene app.scenes.HallScene"}, false},
        {"ErrorScene", false, "", {}, true},
        {"RedorevRoomScene", true, "", {"the scene's own back"}, false},
        // Its own operation decides, whatever the scene's name would.
        {"HallScene", true, "", {"the scene's own back"}, false},
        {"RedorevRoomScene", false, "", {}, false},
        {"SomeOtherScene", false, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.handsItsBack ? " with its own back" : ""));
        // The scene's back operation must be handed to the constructor of Keys, but the list it
        // writes to is a member of that same object. The lambda therefore captures this pointer by
        // reference, and the pointer is set right after construction, before the first press.
        std::vector<std::string>* calls = nullptr;
        Keys k(c.scene, c.handsItsBack ? std::function<void()>([&calls] { calls->push_back("the scene's own back"); })
                                       : nullptr);
        calls = &k.f.hostCalls;
        k.f.gameId = 2000;
        auto popup = k.openPopup();
        k.f.ui->Loading->show();

        // Spinner and popup are both open now, so three presses are needed to reach the scene, and
        // the checks after each one show that it did a single step.
        k.back();
        EXPECT_FALSE(k.f.ui->Loading->isVisible()) << "the spinner first";
        EXPECT_TRUE(k.f.popups->isTopLevelPopUp(popup));

        k.back();
        EXPECT_TRUE(k.f.popups->getPopups().empty()) << "then the top popup";
        // Closing the popup must not also trigger the scene's action, so up to here the host has
        // heard nothing, even where a back operation was handed over.
        EXPECT_TRUE(k.f.hostCalls.empty());
        EXPECT_FALSE(k.f.app.director().isEnded());

        k.back();
        EXPECT_EQ(k.dialogText(), c.dialog) << "then the scene";
        EXPECT_EQ(k.f.hostCalls, c.calls);
        EXPECT_EQ(k.f.app.director().isEnded(), c.ended);
    }
}

TEST(KeypadManager, TheExitDialogClosesOnTheNextPressAndItsOkQuits) {
    Keys k("HallScene");
    k.back();
    ASSERT_TRUE(k.dialog());
    // The exit dialog is itself the top popup, so a second press closes it and does not stack
    // another one or quit.
    k.back();
    EXPECT_FALSE(k.dialog());
    EXPECT_FALSE(k.f.app.director().isEnded());
    EXPECT_TRUE(k.f.hostCalls.empty());

    k.back();
    ASSERT_TRUE(k.dialog());
    k.f.tap(*k.dialog()->getTwoBtn2());
    // The order matters: the connection is closed before the application exits.
    EXPECT_EQ(k.f.hostCalls, (std::vector<std::string>{"disconnect", "exit"}));
    EXPECT_TRUE(k.f.app.director().isEnded());
}

TEST(KeypadManager, InTheLobbyWithTheLevelChooserOpenTheExitDialogOpens) {
    Keys k("HallScene");
    // The chip game's level chooser is a layer of the lobby scene, not a popup.
    auto chooser = engine::Layer::create();
    k.scene->addChild(chooser, 10);
    // The chooser is not on the popup stack, so the press neither closes it nor stops at it, and
    // the lobby's own action runs with the chooser still open.
    k.back();
    EXPECT_EQ(k.dialogText(), EXIT_TEXT);
}

TEST(KeypadManager, LeavingTheTableSendsTheExitWhileConnectedAndAlwaysRemembersTheGame) {
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        Keys k("RedorevRoomScene");
        k.f.connected = connected;
        k.f.gameId = 2000;
        k.f.keypad->leaveTable();
        // With a connection the exit message goes out first and the game is noted after it.
        // Without one nothing is sent, yet the game is still noted, so that step must not depend
        // on the sending.
        const std::vector<std::string> expected =
            connected ? std::vector<std::string>{"CLI_REDOREV_EXIT_ROOM uid 10086", "lastGameId 2000"}
                      : std::vector<std::string>{"lastGameId 2000"};
        EXPECT_EQ(k.f.hostCalls, expected);
    }
}

TEST(KeypadManager, APopupMarkedToStayIsLeftOpenAndThePressDoesNothing) {
    Keys k("HallScene");
    auto p = k.openPopup();
    // Passing true marks the popup as one that the back key leaves open. The press still counts as
    // used up by it, so the scene's exit dialog does not open behind it.
    k.f.popups->addBackCanClosePopu(p, true);
    k.back();
    EXPECT_TRUE(k.f.popups->isTopLevelPopUp(p));
    EXPECT_EQ(k.f.popups->getPopups().size(), 1u) << "no exit dialog either";
}

TEST(KeypadManager, APopupThatStaysOpenOnItsOwnHideIsStillClosed) {
    // Hiding this panel does nothing, so the back key cannot rely on the popup closing itself. It
    // must still leave the stack, and its clear hook must run once and not once for each attempt.
    struct Stubborn : Panel {
        int clears = 0;
        Stubborn() : Panel({400, 300}) {}
        Panel& hidePanel_() override { return *this; }
        void onClearPopup() override { ++clears; }
    };
    Keys k("HallScene");
    auto p = std::make_shared<Stubborn>();
    p->show();
    k.f.app.advance(SETTLE);
    k.back();
    k.f.app.advance(SETTLE);
    EXPECT_FALSE(p->getParent());
    EXPECT_EQ(p->clears, 1);
}

TEST(KeypadManager, OnlyThePressOfTheBackKeyActs) {
    Keys k("HallScene");
    auto& events = k.f.app.director().getEventDispatcher();
    // A release of the back key and presses of two other keys are sent. If the release acted too,
    // one push of the key would count twice, opening the exit dialog and closing it again.
    events.keyReleased(engine::KeyCode::Back);
    events.keyPressed(engine::KeyCode::Menu);
    events.keyPressed(engine::KeyCode::Other);
    k.f.app.advance(SETTLE);
    EXPECT_FALSE(k.dialog());
}

TEST(KeypadManager, TheHandlerGoesWithItsScene) {
    Keys k("HallScene");
    std::weak_ptr<engine::Scene> old = k.scene;
    // The test's own reference has to go first; otherwise the scene would stay alive through it
    // and the expiry check would fail whatever the handler did.
    k.scene.reset();
    k.f.changeScene("SomeOtherScene");
    EXPECT_TRUE(old.expired());
    k.back();
    EXPECT_FALSE(k.dialog()) << "only the new scene's handler answers, and it has nothing to do";
}

TEST(KeypadManager, TheAppsOwnHostReadsTheApplicationObjectAndTheRegistries) {
    testsupport::BootedApp shell;
    ASSERT_EQ(app().name, "LoginScene");
    shell.headless().pressBack();
    shell.headless().advance(SETTLE);
    auto dialog = std::dynamic_pointer_cast<CommonPopup>(qz().PopupManager->getPopups().back().popup);
    ASSERT_TRUE(dialog);
    // The shell is not the UI fixture, so the tap point is worked out from the button's centre and
    // sent to the shell's own headless app.
    auto p = UiKitFixture::centreOf(*dialog->getTwoBtn2());
    shell.headless().tapAt(p);
    EXPECT_TRUE(shell.headless().director().isEnded()) << "OK on the exit dialog ends the main loop";
    shell.headless().advance(SETTLE);

    // Leaving a table with the connection down: only the game is remembered.
    app().gameId = 12000;
    qz().KeypadManager->leaveTable();
    EXPECT_EQ(qz().Const->lastGameId, 12000);
}
