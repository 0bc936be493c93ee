/*
 * Checks the desktop layer at three levels. Hand-made SDL events go straight into SdlInput, and
 * listeners on a node show which touches, keys and state changes come out. Option parsing and text
 * entry are run in this process, the latter through a headless DesktopRunner. The built program is
 * also started through the shell, where exit status, log and screenshot are the evidence; those
 * tests skip when the program is absent.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "engine/EventDispatcher.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/TextInput.h"
#include "engine/Scene.h"
#include "engine/ui/EditBox.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// SDL_Event is a union, so the position has to go into the member that matches the type: motion
// for moves, button for presses and releases.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Gives an empty string when the file cannot be opened, so a missing log fails the search that
// follows instead of throwing. It serves for logs and for the bytes of the pictures.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string program() { return std::string(REDOREV_BINARY_DIR) + "/redorev"; }

}  // namespace

TEST(SdlInput, MouseIsATouchAndKeysAreBackAndMenu) {
    HeadlessApp app(1280, 720);
    auto scene = app.runScene();
    std::vector<std::string> seen;
    auto target = Node::create();
    // Covers the whole design area, so a click at any tested point lands on the node.
    target->setContentSize({1280, 720});
    scene->addChild(target);
    auto touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch& t) {
        seen.push_back("began " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
        return true;
    };
    touches->onTouchMoved = [&](Touch& t) { seen.push_back("moved " + std::to_string(int(t.location.y))); };
    touches->onTouchEnded = [&](Touch&) { seen.push_back("ended"); };
    target->addTouchListener(touches);
    auto keys = KeyListener::create();
    keys->onKeyPressed = [&](KeyCode k) { seen.push_back(k == KeyCode::Back ? "back" : k == KeyCode::Menu ? "menu" : "other"); };
    target->addKeyListener(keys);
    std::vector<std::string> states;
    // The address of states is the key under which the listener is registered, and the same key
    // removes it at the end of the test.
    app.director().addAppStateListener(&states, [&](AppState s) {
        states.push_back(s == AppState::Background ? "background" : "foreground");
    });

    SdlInput input(app.director(), 1280, 720);
    SDL_Event moveUp = mouse(SDL_MOUSEMOTION, 100, 20);
    EXPECT_FALSE(input.handle(moveUp));  // no button held: no touch
    // Window y counts down from the top and design y counts up from the bottom: 700 becomes 720 -
    // 700 = 20, and the move to 600 becomes 120.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));  // near the bottom of the window
    input.handle(mouse(SDL_MOUSEMOTION, 100, 600));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 600));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handle(key(SDL_KEYDOWN, SDLK_F1));
    // A plain letter is not taken as a key press, and the list below has no entry for it.
    EXPECT_FALSE(input.handle(key(SDL_KEYDOWN, SDLK_a)));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,20", "moved 120", "ended", "back", "back", "menu"}));

    // While an edit box has the focus, Backspace edits and typing reaches it.
    seen.clear();
    std::string typed;
    int erased = 0;
    int owner = 0;
    // The address of owner identifies who holds the focus; clearFocus is given the same address.
    TextInput::setFocus(&owner, [&](const std::string& t) { typed += t; }, [&](TextEditKey k) {
        if (k == TextEditKey::Backspace) ++erased;
    });
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event carries its text in a fixed array, so the copy is bounded by the size of that
    // array.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
    input.handle(text);
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // Escape stays the back key even while text is being edited. Backspace went to the edit
    // callback, which is why a single "back" is seen.
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    TextInput::clearFocus(&owner);
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"back"}));

    input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // A second minimise in a row must not send the game to the background again: three window
    // events give two state changes.
    input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    input.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(states, (std::vector<std::string>{"background", "foreground"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit);
    EXPECT_TRUE(app.director().isEnded());
    // The listener writes to the local vector, which is destroyed before the app, so it is removed
    // while both still exist.
    app.director().removeAppStateListener(&states);
}

TEST(SdlInput, ClicksOnANarrowFrameMapThroughTheSameScaleAsTheDrawing) {
    // 960 x 720 shows the 1280 x 720 design at 0.75, between bands of 90 pixels.
    HeadlessApp app(960, 720);
    auto scene = app.runScene();
    std::vector<Vec2> began;
    auto target = Node::create();
    target->setContentSize({1280, 720});
    scene->addChild(target);
    auto touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch& t) {
        began.push_back(t.location);
        return true;
    };
    target->addTouchListener(touches);
    SdlInput input(app.director(), 960, 720);
    // Take (12, 96): x is 12 / 0.75 = 16; y is (96 - 90) / 0.75 = 8 from the top, so 720 - 8 = 712
    // from the bottom. The centre (480, 360) gives (640, 360).
    const struct {
        int x, y;
        Vec2 design;
    } clicks[] = {{480, 360, {640, 360}}, {12, 96, {16, 712}}, {948, 624, {1264, 8}}};
    for (auto c : clicks) {
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        input.handle(mouse(SDL_MOUSEBUTTONUP, c.x, c.y));
    }
    // A window stretched to twice the frame's size maps its pointer back to the frame first.
    input.setWindowSize(1920, 1440);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 960, 720));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 960, 720));
    ASSERT_EQ(began.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(began[i].x, clicks[i].design.x, 0.01) << i;
        EXPECT_NEAR(began[i].y, clicks[i].design.y, 0.01) << i;
    }
    EXPECT_NEAR(began[3].x, 640, 0.01);
    EXPECT_NEAR(began[3].y, 360, 0.01);
}

TEST(DesktopOptions, ParsesTheCommandLine) {
    // A frames value of -1 stands for no --frames option, and 1280 x 720 is the size when none is
    // given. The zeros in the failing rows are not compared, because the loop moves on once ok has
    // been checked.
    struct Case {
        std::vector<const char*> args;
        bool ok;
        long frames;
        int w, h;
        bool headless;
    } cases[] = {
        {{}, true, -1, 1280, 720, false},
        {{"--frames", "30", "--screenshot", "s.png"}, true, 30, 1280, 720, false},
        {{"--headless", "--size", "1920x1080"}, true, -1, 1920, 1080, true},
        {{"--frames"}, false, 0, 0, 0, false},
        {{"--frames", "x"}, false, 0, 0, 0, false},
        {{"--size", "1280"}, false, 0, 0, 0, false},
        {{"--size", "0x0"}, false, 0, 0, 0, false},
        {{"--fullscreen"}, false, 0, 0, 0, false},
    };
    for (auto& c : cases) {
        // The first argument is the program's own name, as main receives it, so the empty case
        // still passes one entry.
        std::vector<char*> argv{const_cast<char*>("redorev")};
        for (auto* a : c.args) argv.push_back(const_cast<char*>(a));
        auto r = DesktopOptions::parse(static_cast<int>(argv.size()), argv.data());
        ASSERT_EQ(r.ok, c.ok) << (c.args.empty() ? "" : c.args[0]);
        if (!c.ok) continue;
        EXPECT_EQ(r.value.frames, c.frames);
        EXPECT_EQ(r.value.width, c.w);
        EXPECT_EQ(r.value.height, c.h);
        EXPECT_EQ(r.value.headless, c.headless);
    }
}

TEST(DesktopRunner, WritesTheSameScreenshotWithAndWithoutAWindow) {
    if (std::system(("test -x " + program()).c_str()) != 0) GTEST_SKIP() << "the program is not built";
    testsupport::TempDir dir;
    std::string headlessShot = dir.file("headless.png"), headlessLog = dir.file("headless.log");
    // Both display variables are taken out of the environment, so the program has no display to
    // open even when the tests run on a desktop. Errors share the log with normal output.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + program() + " --frames 30 --screenshot " + headlessShot +
                      " >" + headlessLog + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(headlessLog);
    EXPECT_NE(slurp(headlessLog).find("headless"), std::string::npos);
    SDL_Surface* shot = IMG_Load(headlessShot.c_str());
    // IMG_Load gives null on a missing or unreadable picture, so this must stop the test before
    // the size is read.
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_FreeSurface(shot);

    testsupport::XvfbServer x;
    if (!x.ok()) GTEST_SKIP() << "no virtual display: " << x.whyNot();
    std::string windowShot = dir.file("window.png"), windowLog = dir.file("window.log");
    // Drops any video driver set in the environment, which could otherwise keep SDL from opening a
    // window on the virtual display.
    cmd = "env -u SDL_VIDEODRIVER DISPLAY=" + x.display() + " " + program() + " --frames 30 --screenshot " + windowShot +
          " >" + windowLog + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(windowLog);
    EXPECT_NE(slurp(windowLog).find("window: opened 1280x720"), std::string::npos) << slurp(windowLog);
    // Compares the files byte for byte, so pixels and encoding must both match. Both runs use 30
    // frames to capture the same point of the program.
    EXPECT_EQ(slurp(windowShot), slurp(headlessShot)) << "the window's picture differs from the headless one";
}

TEST(DesktopRunner, AHeadlessRunEndsCleanlyOnTheEndSignal) {
    if (std::system(("test -x " + program()).c_str()) != 0) GTEST_SKIP() << "the program is not built";
    testsupport::TempDir dir;
    const std::string log = dir.file("run.log");
    // Started with no frame count, it runs until told to end: the signal comes once it is up, and
    // should it be ignored the script ends the program hard and says so.
    const std::string script =
        "env -u DISPLAY -u WAYLAND_DISPLAY REDOREV_HOME=" + dir.path() + " " + program() + " --headless >" + log +
        " 2>&1 & pid=$!; "
        "for i in $(seq 200); do grep -q headless " + log + " && break; sleep 0.05; done; "
        "kill -TERM $pid; "
        "for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done; "
        "if kill -0 $pid 2>/dev/null; then kill -KILL $pid; wait $pid; exit 99; fi; "
        "wait $pid";
    // The script waits up to 200 * 0.05 = 10 s for the log to mention headless, sends TERM, then
    // allows another 10 s for the exit. It is wrapped in single quotes here, so neither it nor the
    // paths in it may contain one.
    const int status = std::system(("bash -c '" + script + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Zero needs the program to handle the signal and leave normally; death by an unhandled TERM
    // would show up as 128 + 15 = 143.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "99: the signal was ignored\n" << slurp(log);
}

TEST(DesktopRunner, TextTypedInTheProgramReachesTheEditBoxBeingEdited) {
    DesktopOptions options;
    options.headless = true;
    options.frames = 1;
    DesktopRunner runner(options);
    // The director is used only after start() has succeeded.
    ASSERT_TRUE(runner.start());
    auto scene = Scene::create();
    runner.director().runWithScene(scene);
    auto box = EditBox::create({200, 40});
    scene->addChild(box);
    runner.director().mainLoop();
    EXPECT_FALSE(TextInput::hasFocus()) << "nothing takes text before a box is edited";

    ASSERT_TRUE(box->beginEditing());
    ASSERT_TRUE(TextInput::hasFocus());
    // The text has five characters in six bytes of UTF-8, as é takes two. Backspace takes off the
    // final o and leaves the é whole.
    TextInput::deliverText("héllo");
    TextInput::deliverKey(TextEditKey::Backspace);
    EXPECT_EQ(box->getText(), "héll");
    // Enter ends the editing and gives up the focus in one step, with no separate call from the
    // owner of the box.
    TextInput::deliverKey(TextEditKey::Enter);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(TextInput::hasFocus()) << "once editing ends, Backspace is the back key again";
}
