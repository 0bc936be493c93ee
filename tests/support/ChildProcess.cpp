/*
 * Starts a program with posix_spawn and collects its two outputs through pipes. pump() is the only
 * reader: waitForLine(), wait(), drain() and terminate() all call it in a loop, and it appends to
 * the shared out_ and err_ buffers. pid_ stays -1 when nothing was started, and reaped_ records
 * that the exit was collected, after which the pid must not be signalled again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0) return;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return;
    }
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c". Going through
        // a map lets the test's values replace inherited ones instead of adding duplicates.
        if (eq) merged[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : env) merged[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    // The pointers lead into envText's strings, so that vector must be complete first: growing it
    // later could move them. argText and argv below follow the same rule.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = {program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write ends, or the pipes would never report their end and
    // pump() would never return false.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (rc == 0) pid_ = pid;
}

ChildProcess::~ChildProcess() {
    terminate();
    for (int fd : {outFd_, errFd_})
        if (fd >= 0) close(fd);
}

void ChildProcess::terminate() {
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGTERM);
    // A process that is writing when asked to stop may be held on a full pipe: read it to its end
    // (for a while) so that it can finish, or kill it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pump(std::chrono::milliseconds(50)))
        if (std::chrono::steady_clock::now() > giveUp) break;
    int status = 0;
    // Zero means the process still runs, either because the time ran out or because it closed its
    // outputs before exiting. SIGKILL cannot be caught, so the blocking wait after it returns.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    reaped_ = true;
}

void ChildProcess::killNow() {
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    // What the process wrote before it died is still in the pipes and can be read after the
    // reaping.
    drain();
}

void ChildProcess::drain() {
    for (;;) {
        const size_t before = out_.size() + err_.size();
        // pump() also returns true when nothing came, so the unchanged byte count is what ends the
        // loop while the pipes are open.
        if (!pump(std::chrono::milliseconds(0)) || out_.size() + err_.size() == before) return;
    }
}

bool ChildProcess::pump(std::chrono::milliseconds timeout) {
    std::vector<pollfd> fds;
    for (int fd : {outFd_, errFd_})
        if (fd >= 0) fds.push_back({fd, POLLIN, 0});
    if (fds.empty()) return false;
    // A timeout or an interrupted poll counts as "still open"; callers keep their own time limit.
    if (poll(fds.data(), fds.size(), static_cast<int>(timeout.count())) <= 0) return true;
    for (const auto& p : fds) {
        // A hang-up can arrive with bytes still unread, so it leads to a read too; only a read
        // that returns nothing closes the pipe.
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        ssize_t n = read(p.fd, buffer, sizeof buffer);
        std::string& into = p.fd == outFd_ ? out_ : err_;
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
        } else {
            close(p.fd);
            (p.fd == outFd_ ? outFd_ : errFd_) = -1;
        }
    }
    return outFd_ >= 0 || errFd_ >= 0;
}

std::optional<std::string> ChildProcess::waitForLine(const std::string& prefix, std::chrono::milliseconds bound) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    for (;;) {
        size_t end;
        // scanned_ lasts across calls, so each complete line is looked at once and skipped lines
        // are not offered again. With "a\nport 80\n" and the prefix "port ", the first pass moves
        // scanned_ to 2, the second to 10 and returns "80".
        while ((end = out_.find('\n', scanned_)) != std::string::npos) {
            std::string line = out_.substr(scanned_, end - scanned_);
            scanned_ = end + 1;
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        if (std::chrono::steady_clock::now() > giveUp) return std::nullopt;
        // The call that returns false has added no bytes, so no complete line is left unscanned
        // here.
        if (!pump(std::chrono::milliseconds(50))) return std::nullopt;
    }
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds bound, ChildProcess* alongside) {
    if (pid_ <= 0) return std::nullopt;
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (pump(std::chrono::milliseconds(50))) {
        if (alongside) alongside->drain();
        if (std::chrono::steady_clock::now() > giveUp) break;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
        terminate();
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
