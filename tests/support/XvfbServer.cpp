/*
 * Forks Xvfb in the constructor, learns its display number through a pipe and stops it in the
 * destructor. A failed start is told by an empty `display_`, not by an exception, and leaves
 * `pid_` at -1 so that the destructor has nothing to stop.
 */
#include "support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace testsupport {

XvfbServer::XvfbServer(int width, int height, int timeoutMs) {
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fdText = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ < 0) {
        why_ = "fork failed";
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Ends the child without running the exit handlers and stream flushes inherited from the
        // test process.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies, even from a failed exec, ends the
    // pipe, and `read` returns 0 instead of the timeout running out.
    close(fds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (true) {
        // The timeout starts anew for each piece of the number.
        int r = poll(&p, 1, timeoutMs);
        if (r <= 0) {
            why_ = "Xvfb did not become ready";
            break;
        }
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            why_ = "Xvfb did not start (is it installed?)";
            break;
        }
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (why_.empty() && !number.empty()) display_ = ":" + number;
    if (display_.empty() && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace testsupport
