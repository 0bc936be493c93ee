#pragma once
// A program of the build started as its own process, for the tests that run the built programs as
// a player or a script would: its standard output and error are read through pipes, its
// environment is the test's with some values laid over it, and waits on it have a bound in real
// time (the programs pace their frames on the wall clock).
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // Starts `program` with `args`; `env` is laid over the test's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
    // Ends the process (SIGTERM) when it still runs, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads standard output until a line starting with `prefix` comes; the rest of that line, or
    // nothing when the output ends or the bound passes first.
    std::optional<std::string> waitForLine(const std::string& prefix,
                                           std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Reads both outputs to their end and waits for the exit; the exit code, or nothing when the
    // process did not end within the bound (it is then ended) or ended by a signal.
    // `alongside`, when given, has what it printed read meanwhile: a talkative process beside this
    // one would otherwise stall on a full pipe while nobody reads it.
    std::optional<int> wait(std::chrono::milliseconds bound = std::chrono::seconds(120),
                            ChildProcess* alongside = nullptr);
    void terminate();
    // Ends the process with SIGKILL at once, as a crash or a power cut would, and reaps it.
    void killNow();

    // What was read so far.
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    // Reads what is there within `timeout`; false once both pipes are closed.
    bool pump(std::chrono::milliseconds timeout);
    // Reads whatever is there now, without waiting.
    void drain();

    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
    size_t scanned_ = 0;
    bool reaped_ = false;
};

}  // namespace testsupport
