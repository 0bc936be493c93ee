#pragma once
// Turns SDL's window events into the engine's input: the left mouse button and its drags as one
// touch, Escape as the back key (Backspace too while no edit box has the focus), F1 as the menu key,
// minimising and restoring the window as the background and foreground notices, closing it as the
// end of the main loop. Window pixels (y down) become design coordinates (y up).
#include <SDL.h>

#include <functional>

#include "engine/Geometry.h"

namespace engine {

class Director;

class SdlInput {
public:
    SdlInput(Director& director, int frameWidth, int frameHeight)
        : director_(director), width_(frameWidth), height_(frameHeight) {}

    // Handles one event; false when it is none of ours.
    bool handle(const SDL_Event& e);
    // Drains SDL's queue.
    void pump();
    // Called when the window's picture was lost (uncovered or resized) and must be shown again.
    void setOnExpose(std::function<void()> fn) { onExpose_ = std::move(fn); }
    // The window's size when it differs from the frame's (pointer positions are scaled back).
    void setWindowSize(int w, int h) {
        windowW_ = w;
        windowH_ = h;
    }

private:
    Vec2 designPoint(int x, int y) const;

    Director& director_;
    int width_, height_;
    int windowW_ = 0, windowH_ = 0;
    bool mouseDown_ = false;
    std::function<void()> onExpose_;
};

}  // namespace engine
