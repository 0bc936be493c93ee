// The program's start as a player meets it: from the process's start to its first frame of the
// login screen, headless, against the local peer's program, on a fresh writable folder (a first
// start). Beside it, a bare SDL2 program that opens the same software surface and audio device
// and finishes one frame. Both are timed from just before the process is made to the moment the
// line that marks the frame arrives on its output.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::ChildProcess;
using Clock = std::chrono::steady_clock;

const std::string CLIENT = std::string(REDOREV_BINARY_DIR) + "/redorev";
const std::string PEER = std::string(REDOREV_BINARY_DIR) + "/testpeer/redorev_testpeer_server";
const std::string BARE = std::string(REDOREV_BINARY_DIR) + "/bench/BareSdlStart";

const std::map<std::string, std::string> HEADLESS = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "offscreen"}};

// The peer's program, up for the whole run, and a settings file that points the client at it.
struct Peer {
    std::unique_ptr<ChildProcess> process;
    testsupport::TempDir files;
    std::string settings;
    bool ok = false;
    Peer() {
        process = std::make_unique<ChildProcess>(PEER, std::vector<std::string>{});
        auto gateway = process->waitForLine("gateway: ");
        if (!gateway) return;
        settings = files.file("settings.json");
        std::ofstream(settings) << "{\"DEBUG\": 0, \"liveGateway\": \"" << *gateway << "\"}";
        ok = true;
    }
};

Peer& peer() {
    static Peer p;
    return p;
}

// Seconds from the process's start to the line starting with `marker`; nothing when it never came.
std::optional<double> timeToLine(const std::string& program, const std::vector<std::string>& args,
                                 std::map<std::string, std::string> env, const std::string& marker) {
    auto start = Clock::now();
    ChildProcess child(program, args, env);
    if (!child.started()) return std::nullopt;
    auto line = child.waitForLine(marker, std::chrono::seconds(20));
    auto end = Clock::now();
    if (!line) return std::nullopt;
    return std::chrono::duration<double>(end - start).count();
    // The child ends here (terminated when it still runs), outside the time.
}

void BM_BareSdlStart(benchmark::State& state) {
    for (auto _ : state) {
        auto t = timeToLine(BARE, {}, HEADLESS, "frame");
        if (!t) return state.SkipWithError("the bare program did not draw");
        state.SetIterationTime(*t);
    }
}
BENCHMARK(BM_BareSdlStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The program names each new scene once its first frame is drawn.
void BM_ClientStartToLoginScreen(benchmark::State& state) {
    Peer& p = peer();
    if (!p.ok) return state.SkipWithError("the peer's program did not start");
    for (auto _ : state) {
        testsupport::TempDir home;
        auto env = HEADLESS;
        env["REDOREV_HOME"] = home.path();
        auto t = timeToLine(CLIENT, {"--headless", "--settings", p.settings}, env, "scene: LoginScene");
        if (!t) return state.SkipWithError("the client never showed the login screen");
        state.SetIterationTime(*t);
    }
}
BENCHMARK(BM_ClientStartToLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
