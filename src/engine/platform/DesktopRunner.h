#pragma once
// Runs the engine as the desktop program: parses the command line, makes the director, the
// renderer, the real text measurer and the audio engine, opens a window when there is a display
// and drives the frame loop at 60 frames a second.
//
//   --frames N         run N frames, then exit
//   --screenshot FILE  after the frames, write the last frame as a PNG
//   --headless         never open a window
//   --size WxH         the frame size (default 1280x720)
//
// With --frames the scene's clock moves exactly one frame's time per frame, so a run of N frames
// ends on the same picture every time, with or without a window.
#include <functional>
#include <memory>
#include <string>

#include "engine/Result.h"

namespace engine {

class Director;
class MixerAudioEngine;
class SdlRenderer;
class SdlWindow;
class SdlInput;
class ManualClock;

struct DesktopOptions {
    long frames = -1;
    std::string screenshot;
    bool headless = false;
    int width = 1280, height = 720;
    std::string title = "Redorev";

    static Result<DesktopOptions> parse(int argc, char** argv);
    static const char* usage();
};

class DesktopRunner {
public:
    explicit DesktopRunner(DesktopOptions options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Makes the director and its services. False when the renderer could not be made.
    bool start();
    // Runs the loop until the director ends or the frames are done; writes the screenshot.
    // Returns the program's exit code.
    int run();

    // Called after each frame, once its picture is drawn.
    void setFrameDone(std::function<void()> done) { frameDone_ = std::move(done); }

    Director& director() { return *director_; }
    SdlRenderer& renderer() { return *renderer_; }
    bool hasWindow() const { return window_ != nullptr; }
    const DesktopOptions& options() const { return options_; }

private:
    void connectEditBoxes();

    DesktopOptions options_;
    std::shared_ptr<ManualClock> stepClock_;
    Director* director_ = nullptr;
    SdlRenderer* renderer_ = nullptr;  // owned by the director
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<MixerAudioEngine> audio_;
    std::function<void()> frameDone_;
};

}  // namespace engine
