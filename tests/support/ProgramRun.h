#pragma once
// The built programs run as a player meets them: the peer program, started with a scenario and
// printing its messages to people, and the desktop program started against it headless, with a
// fresh home folder, a settings file naming the peer's gateway and a scripted input file.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace testsupport {

// The desktop program's run: its exit code and what it printed.
struct ClientRun {
    std::optional<int> code;
    std::string out, err;

    // The scenes it went through, in order, from its "scene: " lines.
    std::vector<std::string> scenes() const;
};

class ProgramRun {
public:
    static const std::string CLIENT;
    static const std::string PEER;
    // Where the screenshots of the roads go, for people to look at: build/<preset>/screenshots.
    static std::string screenshotDir();

    // Starts the peer program with `peerArgs` and, when given, a scenario file of that text; the
    // test fails (and `ready` is false) when it prints no gateway.
    explicit ProgramRun(const std::string& scenario = "", std::vector<std::string> peerArgs = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool ready() const { return gateway_.has_value(); }
    ChildProcess& peer() { return *peer_; }
    const TempDir& files() const { return files_; }
    // The desktop program's home folder, the same for every run of it: a second run is a restart.
    const TempDir& home() const { return home_; }
    // A file of the run's folder with that text; its path.
    std::string write(const std::string& name, const std::string& text) const;
    // The settings file that points the program at the peer.
    std::string settings() const { return settings_; }

    // How long a run of the desktop program may take before it is ended and counts as failed.
    static constexpr std::chrono::milliseconds CLIENT_BOUND = std::chrono::seconds(120);

    // Runs the desktop program with exactly these arguments and `home` as its home folder, with no
    // sound device and no display, until it ends; `env` is laid over the usual environment. What
    // `peer` prints meanwhile is read as it comes.
    static ClientRun runClient(const std::string& home, const std::vector<std::string>& args,
                               std::chrono::milliseconds bound = CLIENT_BOUND,
                               const std::map<std::string, std::string>& env = {}, ChildProcess* peer = nullptr);

    // Runs the desktop program with these arguments (headless, the run's home folder and the
    // settings file are added) until it ends.
    ClientRun client(const std::vector<std::string>& args, std::chrono::milliseconds bound = CLIENT_BOUND,
                     const std::map<std::string, std::string>& env = {});
    // The same with an input script of that text, at most `frames` frames, and a screenshot at the
    // end into `screenshotDir()` when `screenshot` names one.
    ClientRun play(const std::string& input, long frames, const std::string& screenshot = "");

    // Stops the peer and reads the rest of its output; after that the lists below are complete.
    void stopPeer();
    // The messages the peer's dealer sent to `uid`, or received from it, with that command, in
    // order (from the lines of --log-messages, which the constructor turns on).
    std::vector<rdv::Json> sentTo(int uid, int cmd) const;
    std::vector<rdv::Json> heardFrom(int uid, int cmd) const;

private:
    std::vector<rdv::Json> messages(const std::string& prefix, int cmd) const;

    TempDir files_, home_;
    std::unique_ptr<ChildProcess> peer_;
    std::optional<std::string> gateway_;
    std::string settings_;
};

}  // namespace testsupport
