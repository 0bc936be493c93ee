/*
 * Opens an SDL window and draws to it through its window surface, without an SDL renderer. present
 * copies a frame onto that surface and pushes it to the screen; saveScreenshot writes the same
 * surface to a file, so it captures the last frame presented. The window lives exactly as long as
 * the SdlWindow that holds it.
 */
#include "engine/platform/SdlWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/PixelOps.h"

// The desktop's message bus library, which SDL's video brings up under X11, keeps a buffer it
// never frees; the leak checker of sanitised builds is told to leave it alone.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine {

bool SdlWindow::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers show nothing on a screen, so they rule out a display even when DISPLAY is set.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (w && *w);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (whyNot) *whyNot = std::string("video did not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN);
    // The surface is requested here so that a window unable to give one fails now, with a reason,
    // and not at the first present.
    if (!w->window_ || !SDL_GetWindowSurface(w->window_)) {
        if (whyNot) *whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;  // the destructor closes video again
    }
    return w;
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

std::string SdlWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void SdlWindow::size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void SdlWindow::present(SDL_Surface* frame) {
    if (!window_ || !frame) return;
    // Asked for on every call because SDL invalidates the surface when the window is resized. It
    // belongs to the window and must not be freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // Without this, a frame with alpha would be blended over the previous picture. The mode stays
    // set on the caller's surface afterwards.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    if (target->w == frame->w && target->h == frame->h) SDL_BlitSurface(frame, nullptr, target, nullptr);
    else SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
}

bool SdlWindow::saveScreenshot(const std::string& path) {
    SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!s) return false;
    if (!savePng(s, path)) {
        std::fprintf(stderr, "window: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
