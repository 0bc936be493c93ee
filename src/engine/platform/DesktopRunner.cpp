/*
 * Turns the command line into options, builds the engine's services around one director and steps
 * that director until it ends or the frame count is used up. start has to succeed before run,
 * which uses the director and the renderer without a check. A given frame count swaps the real
 * clock for a stepped one that run advances itself. Audio, input and the quit check work as frame
 * pollers that capture the runner, so the destructor unhooks them before it releases the members
 * they use.
 */
#include "engine/platform/DesktopRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EditBox.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfTextMeasurer.h"

namespace engine {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Accepts the text only when strtol used it to the end: "12" gives 12, while "12x" leaves the end
// on the x and is refused. Empty text needs its own test, because the end then already stands on
// the terminator. On refusal out keeps its old value.
bool parseLong(const char* s, long& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!s[0] || *end) return false;
    out = v;
    return true;
}
}  // namespace

const char* DesktopOptions::usage() {
    return "usage: redorev [--frames N] [--screenshot FILE] [--headless] [--size WxH]";
}

Result<DesktopOptions> DesktopOptions::parse(int argc, char** argv) {
    using R = Result<DesktopOptions>;
    DesktopOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Moves i past the value, so that the loop does not read it as an option; null when the
        // option is the last argument. In "--frames --headless" the second word is taken as the
        // value and the number check refuses it.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(a, "--frames") == 0) {
            const char* v = value();
            if (!v || !parseLong(v, o.frames) || o.frames < 0) return R::failure("--frames needs a number of frames");
        } else if (std::strcmp(a, "--screenshot") == 0) {
            const char* v = value();
            if (!v || !*v) return R::failure("--screenshot needs a file name");
            o.screenshot = v;
        } else if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--size") == 0) {
            const char* v = value();
            int w = 0, h = 0;
            char x = 0, tail = 0;
            // The fourth conversion is there to catch trailing text: "1280x720" fills exactly
            // three, "1280x720p" fills four and "1280x" only two, so anything but 3 is refused.
            if (!v || std::sscanf(v, "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X') || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                return R::failure("--size needs WIDTHxHEIGHT, such as 1280x720");
            o.width = w;
            o.height = h;
        } else {
            return R::failure(std::string("unknown argument: ") + a);
        }
    }
    return R::success(o);
}

DesktopRunner::DesktopRunner(DesktopOptions options) : options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() {
    // Scenes leave first (their exit handlers may still stop sounds), then the services go.
    if (director_) {
        director_->removeFramePoller(this);
        Director::destroyInstance();
    }
    // The hook and the focus callbacks outlive this object unless they are cleared, and the hook
    // captures it.
    EditBox::setTextInputHook(nullptr);
    TextInput::clearFocus(this);
    Label::setTextMeasurer(nullptr);
    // The global pointer is cleared before the engine it points at is deleted. audio_ is still
    // null when start stopped at the renderer.
    if (audio_) AudioEngine::setInstance(nullptr);
    audio_.reset();
    input_.reset();
    window_.reset();
}

bool DesktopRunner::start() {
    std::shared_ptr<Clock> clock;
    // Zero counts as a given number of frames; only the default of -1 selects the real clock. run
    // later tells the two modes apart by whether stepClock_ is set.
    if (options_.frames >= 0) {
        stepClock_ = std::make_shared<ManualClock>();
        clock = stepClock_;
    } else {
        clock = std::make_shared<RealClock>();
    }
    director_ = Director::resetInstance(clock);
    director_->setFrameSize(static_cast<float>(options_.width), static_cast<float>(options_.height));
    // Real font metrics in every mode, so a screen lays out alike with and without a window.
    Label::setTextMeasurer(std::make_shared<TtfTextMeasurer>());

    auto renderer = std::make_unique<SdlRenderer>(options_.width, options_.height);
    // The director already exists here, so after a failed start the destructor still has it to
    // destroy.
    if (!renderer->isReady()) return false;
    // The plain pointer has to be taken before the move, which hands ownership to the director.
    renderer_ = renderer.get();
    director_->setRenderer(std::move(renderer));

    audio_ = std::make_unique<MixerAudioEngine>();
    AudioEngine::setInstance(audio_.get());
    if (audio_->isOpen()) std::printf("audio: driver %s\n", audio_->driverName().c_str());
    director_->addFramePoller(this, [this] { audio_->update(); });

    if (!options_.headless && SdlWindow::displayAvailable()) {
        std::string why;
        window_ = SdlWindow::open(options_.title, options_.width, options_.height, &why);
        if (window_) {
            std::printf("window: opened %dx%d on the %s video driver\n", options_.width, options_.height,
                        window_->videoDriver().c_str());
            renderer_->setPresenter([this](SDL_Surface* frame) { window_->present(frame); });
            input_ = std::make_unique<SdlInput>(*director_, options_.width, options_.height);
            // An exposed window gets the last drawn surface again, without a new frame being run.
            input_->setOnExpose([this] { window_->present(renderer_->surface()); });
            director_->addFramePoller(this, [this] {
                int w = 0, h = 0;
                // The size is read every frame, ahead of the pump, so that events are handled
                // against the window's present size even after a resize.
                window_->size(w, h);
                input_->setWindowSize(w, h);
                input_->pump();
            });
        } else {
            std::printf("window: %s; running headless\n", why.c_str());
        }
    } else {
        std::printf("headless: drawing %dx%d frames into a software surface\n", options_.width, options_.height);
    }
    if (!window_) {
        // SDL turns the end signals (SIGTERM, SIGINT) into a quit event, which the window's input
        // reads; with no window it is read here, so that a headless run ends on them too.
        director_->addFramePoller(this, [this] {
            if (SDL_QuitRequested()) director_->end();
        });
    }
    connectEditBoxes();
    std::fflush(stdout);
    return true;
}

void DesktopRunner::connectEditBoxes() {
    // The box being typed into takes the keyboard's text and editing keys; scripted text reaches it
    // the same way. With a window the system's text input (and its input method) runs meanwhile.
    EditBox::setTextInputHook([this](bool active, const Rect& box) {
        if (!active) {
            TextInput::clearFocus(this);
            if (window_) SDL_StopTextInput();
            return;
        }
        TextInput::setFocus(
            this, [](const std::string& utf8) { EditBox::dispatchTextInput(utf8); },
            [](TextEditKey key) {
                if (key == TextEditKey::Backspace) EditBox::dispatchDeleteBackward();
                if (key == TextEditKey::Enter) EditBox::dispatchReturn();
            });
        if (!window_) return;
        const Viewport& view = director_->getViewport();
        const float scale = view.scale;
        // The box has its origin at the bottom with y up, SDL's rectangle starts at the top with y
        // down, so the box's upper edge gives the rectangle's y. With a height of 720, scale 1 and
        // no band, a box from y 100 to 140 gets y = 720 - 0 - 140 = 580 and a height of 40.
        SDL_Rect r{static_cast<int>(box.getMinX() * scale),
                   static_cast<int>(static_cast<float>(options_.height) - view.bandHeight - box.getMaxY() * scale),
                   static_cast<int>(box.size.width * scale), static_cast<int>(box.size.height * scale)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    });
}

int DesktopRunner::run() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame));
    // With frames at 0 the body never runs, and a requested screenshot is still attempted
    // afterwards.
    for (long n = 0; !director_->isEnded() && (options_.frames < 0 || n < options_.frames); ++n) {
        // The director shares this clock, so it must move before mainLoop for the frame to see the
        // new time: the first frame runs at 1/60 s, the third at 3/60 s. The sleep below applies
        // in this mode too, so a stepped run is still paced in real time.
        if (stepClock_) stepClock_->advance(kFrame);
        director_->mainLoop();
        if (frameDone_) frameDone_();
        // The deadline grows from the previous deadline, not from the present time, so small
        // oversleeps do not add up. If a frame takes 50 ms, its deadline at about 17 ms has
        // passed; next becomes 50 and the following frame is due at about 67.
        next += period;
        auto now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now;  // a slow frame does not make the next ones rush
    }
    if (!options_.screenshot.empty()) {
        bool ok = window_ ? window_->saveScreenshot(options_.screenshot) : renderer_->saveScreenshot(options_.screenshot);
        if (!ok) {
            std::fprintf(stderr, "screenshot: could not write %s\n", options_.screenshot.c_str());
            return 1;
        }
        std::printf("screenshot: %s\n", options_.screenshot.c_str());
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace engine
