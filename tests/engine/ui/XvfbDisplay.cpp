/*
 * Runs Xvfb as a child process and learns its display number through a pipe. `start` passes the
 * write end to the server, then reads until a full line has arrived. The destructor ends the child
 * whenever `pid_` is positive, which includes a server that started but never reported.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace uitest {

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting collects the ended child, so no zombie is left behind.
        waitpid(pid_, nullptr, 0);
    }
}

bool XvfbDisplay::start(int timeoutMs) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    // The read end stays with us; the write end is the one the server reports on.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // This end is not marked close-on-exec, so the child inherits it under the same number.
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy closed, a server that dies causes an end of file instead of a wait for the
    // timeout.
    close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(fds[0]);
        // posix_spawnp returns its error code, so `rc` is read here and not errno.
        error_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces; only the newline shows that it is complete.
    while (number.empty() || number.back() != '\n') {
        if (poll(&p, 1, timeoutMs) <= 0) break;
        char buf[16];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n') {
        error_ = "Xvfb did not report a display";
        return false;
    }
    number.pop_back();
    display_ = ":" + number;
    return true;
}

}  // namespace uitest
