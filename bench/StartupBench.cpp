// The program's start as a player meets it: from the process's start to its first frame of the
// login screen, headless, against the local peer's program, on a fresh writable folder (a first
// start). Beside it, a bare SDL2 program that opens the same software surface and audio device
// and finishes one frame. Each is timed from just before the process is made to the moment the
// line that marks its frame arrives on its output; the two are started in turn, one after the
// other, so that the machine's load of the moment falls on both alike.
//
// With STARTUP_BASELINE_BUILD set to another build folder (an earlier commit's, made with the
// same preset), that build's client and bare program are started in the same rounds too, so that
// a change is measured against what it changed in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

const std::string PEER = std::string(REDOREV_BINARY_DIR) + "/testpeer/redorev_testpeer_server";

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

// One build's two programs and the times they took.
struct Build {
    std::string folder;
    std::vector<double> bare, client;

    std::optional<double> startBare() const { return timeToLine(folder + "/bench/BareSdlStart", {}, HEADLESS, "frame"); }
    // The program names each new scene once its first frame is drawn.
    std::optional<double> startClient(const Peer& p) const {
        testsupport::TempDir home;
        auto env = HEADLESS;
        env["REDOREV_HOME"] = home.path();
        return timeToLine(folder + "/redorev", {"--headless", "--settings", p.settings}, env, "scene: LoginScene");
    }
};

double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : 1000 * (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Each round starts the bare program, then the client (then the baseline build's two). The
// benchmark's time is the client's; the counters are the medians of each and their ratio.
void BM_StartupInAlternation(benchmark::State& state) {
    Peer& p = peer();
    if (!p.ok) return state.SkipWithError("the peer's program did not start");
    std::vector<Build> builds{{REDOREV_BINARY_DIR, {}, {}}};
    if (const char* baseline = std::getenv("STARTUP_BASELINE_BUILD"); baseline && *baseline)
        builds.push_back({baseline, {}, {}});
    for (auto _ : state) {
        double clientTime = 0;
        for (size_t i = 0; i < builds.size(); ++i) {
            auto bare = builds[i].startBare();
            if (!bare) return state.SkipWithError(("the bare program of " + builds[i].folder + " did not draw").c_str());
            auto client = builds[i].startClient(p);
            if (!client) return state.SkipWithError(("the client of " + builds[i].folder + " never showed the login screen").c_str());
            builds[i].bare.push_back(*bare);
            builds[i].client.push_back(*client);
            if (i == 0) clientTime = *client;
        }
        state.SetIterationTime(clientTime);
    }
    const char* names[] = {"", "baseline_"};
    for (size_t i = 0; i < builds.size(); ++i) {
        const double bare = medianMs(builds[i].bare), client = medianMs(builds[i].client);
        const std::string prefix = names[i];
        state.counters[prefix + "bare_ms"] = bare;
        state.counters[prefix + "client_ms"] = client;
        state.counters[prefix + "ratio"] = bare > 0 ? client / bare : 0;
    }
}
BENCHMARK(BM_StartupInAlternation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
