// The widgets in a real SDL window on a private X server: mouse and keyboard events go through
// SDL's event queue, and a small adapter turns them into touches and text input the way the
// window layer does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "UiTestSupport.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "support/HeadlessApp.h"
#include "support/XvfbServer.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// Window pixels (origin top left) to design points (origin bottom left).
Vec2 toDesign(Director& d, int x, int y) {
    return d.getViewport().toDesign({static_cast<float>(x), static_cast<float>(y)}, d.getFrameSize().height);
}

// Drains SDL's queue into the dispatcher and the focused edit box, once a frame.
class SdlInputAdapter {
public:
    explicit SdlInputAdapter(Director& d) : director_(d) {
        director_.addFramePoller(this, [this] { pump(); });
        EditBox::setTextInputHook([&d](bool active, const Rect& box) {
            if (!active) {
                SDL_StopTextInput();
                return;
            }
            float scale = d.getFrameScale();
            SDL_Rect r{static_cast<int>(box.getMinX() * scale),
                       static_cast<int>(d.getFrameSize().height - box.getMaxY() * scale),
                       static_cast<int>(box.size.width * scale), static_cast<int>(box.size.height * scale)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        });
    }
    ~SdlInputAdapter() {
        director_.removeFramePoller(this);
        EditBox::setTextInputHook(nullptr);
    }

private:
    void pump() {
        auto& input = director_.getEventDispatcher();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) input.touchBegan(0, toDesign(director_, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.state & SDL_BUTTON_LMASK) input.touchMoved(0, toDesign(director_, e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) input.touchEnded(0, toDesign(director_, e.button.x, e.button.y));
                    break;
                case SDL_TEXTINPUT: EditBox::dispatchTextInput(e.text.text); break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_BACKSPACE) EditBox::dispatchDeleteBackward();
                    if (e.key.keysym.sym == SDLK_RETURN) EditBox::dispatchReturn();
                    break;
                default: break;
            }
        }
    }

    Director& director_;
};

class SdlWindow {
public:
    explicit SdlWindow(const std::string& display)
        : display_("DISPLAY", display.c_str()),
          driver_("SDL_VIDEODRIVER", "x11"),
          // SDL asks D-Bus for the desktop's input method. The private display has no session bus:
          // left to itself the bus library would try to launch one for it, so it gets an address
          // that answers nothing at once.
          sessionBus_("DBUS_SESSION_BUS_ADDRESS", NO_BUS),
          systemBus_("DBUS_SYSTEM_BUS_ADDRESS", NO_BUS) {}

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        started_ = true;
        window_ = SDL_CreateWindow("widgets", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (!window_) error_ = SDL_GetError();
        return window_ != nullptr;
    }
    ~SdlWindow() {
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_Quit();
    }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    const std::string& error() const { return error_; }

private:
    static constexpr const char* NO_BUS = "unix:path=/nonexistent/redorev-test-bus";
    uitest::EnvGuard display_, driver_, sessionBus_, systemBus_;
    SDL_Window* window_ = nullptr;
    bool started_ = false;
    std::string error_;
};

void pushMouse(Uint32 window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

bool pushText(Uint32 window, const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window;
    std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
    return SDL_PushEvent(&e) == 1;
}

void pushKey(Uint32 window, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(WidgetsInWindow, MouseDragScrollsAListAndTypingShowsInAnEditBox) {
    testsupport::XvfbServer x;
    if (!x.ok()) GTEST_SKIP() << "no virtual display: " << x.whyNot();
    SdlWindow window(x.display());
    if (!window.open()) GTEST_SKIP() << "no SDL window: " << window.error();
    // The window's text input is off until a box asks for it.
    SDL_StopTextInput();
    ASSERT_FALSE(SDL_IsTextInputActive());

    HeadlessApp app;
    auto scene = app.runScene();
    SdlInputAdapter adapter(app.director());
    auto list = ListView::create({400, 400});
    list->setPosition(100, 100);
    list->setInertiaScrollEnabled(false);
    for (int i = 0; i < 50; ++i) {
        auto row = Node::create();
        row->setContentSize({400, 50});
        list->pushBackCustomItem(row);
    }
    scene->addChild(list);
    auto box = EditBox::create({300, 40});
    box->setPosition(900, 300);
    scene->addChild(box);
    app.runFrames(1);
    ASSERT_FLOAT_EQ(list->getInnerContainerPosition().y, -2100);

    // Dragged upwards by 200 pixels on the window (y grows downwards there).
    Uint32 id = window.id();
    pushMouse(id, SDL_MOUSEBUTTONDOWN, 300, 720 - 150);
    app.runFrames(1);
    for (int step = 1; step <= 10; ++step) {
        pushMouse(id, SDL_MOUSEMOTION, 300, 720 - 150 - 20 * step);
        app.runFrames(1);
    }
    pushMouse(id, SDL_MOUSEBUTTONUP, 300, 720 - 350);
    app.runFrames(1);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -1900);

    // Text typed while no box is focused goes nowhere.
    pushText(id, "lost");
    app.runFrames(1);
    EXPECT_EQ(box->getText(), "");

    // A click on the box starts the window's text input; typed text shows in the box.
    pushMouse(id, SDL_MOUSEBUTTONDOWN, 900, 720 - 300);
    app.runFrames(1);
    pushMouse(id, SDL_MOUSEBUTTONUP, 900, 720 - 300);
    app.runFrames(1);
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_TRUE(pushText(id, "नमस्ते"));
    ASSERT_TRUE(pushText(id, " ok"));
    pushKey(id, SDLK_BACKSPACE);
    app.runFrames(1);
    EXPECT_EQ(box->getText(), "नमस्ते o");
    EXPECT_EQ(box->getDisplayedText(), "नमस्ते o");

    pushKey(id, SDLK_RETURN);
    app.runFrames(1);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());
}
