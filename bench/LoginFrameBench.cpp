// The login screen as a player waits on it: the app booted on the headless harness with the
// software renderer at 1280x720, in the login scene, its background and the two skeletons (the
// animated background and the girl) playing their loops, the buttons and the title still.
//
// Beside it, the bare SDL2 calls of the same frames: every call the renderer made to SDL in each
// frame of the light's whole loop (eight seconds, in which the girl rocks four times), recorded on
// its way through and replayed as plain lists, one frame after the other (see
// common/SdlCallRecord.h). A turn costs SDL more the nearer it is to 45 degrees, so both sides go
// through the same turns. The ratio is what the node tree, the skeletons' posing and the renderer
// add.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "common/SdlCallRecord.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/render/SdlRenderer.h"
#include "support/BootedApp.h"
#include "support/Screenshots.h"

namespace {

using namespace benchsupport;

struct Login {
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer;
    static constexpr int LOOP_FRAMES = 8 * 60;
    std::vector<std::vector<Call>> frames;  // the loop's frames, in order
    bool ok = false;

    Login() : renderer(testsupport::useRealRenderer(shell.headless())) {
        shell.boot();
        auto scene = shell.headless().scene();
        if (!scene || !shell.headless().find("LoginView")) return;
        // A few seconds on, every picture is uploaded, every label rasterised and the loops run.
        shell.headless().advance(3);
        for (int n = 0; n < LOOP_FRAMES; ++n) {
            std::vector<Call> calls;
            startRecording(calls);
            shell.headless().runFrames(1);
            stopRecording();
            if (calls.empty()) return;
            frames.push_back(std::move(calls));
        }
        renderer.saveScreenshot(testsupport::screenshotFolder() + "/bench_login_frame.png");
        ok = true;
    }
    ~Login() { engine::Label::setTextMeasurer(nullptr); }
};

Login& login() {
    static Login l;
    return l;
}

void BM_BareLoginFrame(benchmark::State& state) {
    Login& l = login();
    if (!l.ok) return state.SkipWithError("the login screen did not come up");
    SDL_Renderer* r = l.renderer.sdl();
    size_t n = 0;
    for (auto _ : state) {
        replay(r, l.frames[n++ % l.frames.size()]);
        benchmark::DoNotOptimize(l.renderer.surface()->pixels);
    }
    describe(state, l.frames.front());
}
BENCHMARK(BM_BareLoginFrame)->Unit(benchmark::kMillisecond);

// The idle login screen frame after frame: the clock moves on a frame, the skeletons take their
// next pose and the frame loop draws the screen.
void BM_LoginFrame(benchmark::State& state) {
    Login& l = login();
    if (!l.ok) return state.SkipWithError("the login screen did not come up");
    auto& app = l.shell.headless();
    const unsigned long drawn = l.renderer.stats().frames;
    for (auto _ : state) {
        app.clock().advance(testsupport::HeadlessApp::FRAME);
        app.director().mainLoop();
        benchmark::DoNotOptimize(l.renderer.surface()->pixels);
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(l.renderer.stats().frames - drawn),
                                                 benchmark::Counter::kAvgIterations);
    std::vector<Call> calls;
    startRecording(calls);
    app.runFrames(1);
    stopRecording();
    describe(state, calls);
}
BENCHMARK(BM_LoginFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
