#pragma once
// The desktop window. It shows the renderer's finished frames (copied onto the window's surface)
// and is where the input comes from.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class SdlWindow {
public:
    // Whether the environment names a display a window could open on.
    static bool displayAvailable();
    // Null with the reason when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string* whyNot);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Copies a frame onto the window and shows it.
    void present(SDL_Surface* frame);
    // Writes what the window shows as a PNG.
    bool saveScreenshot(const std::string& path);
    SDL_Window* sdl() const { return window_; }
    std::string videoDriver() const;
    void size(int& w, int& h) const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
