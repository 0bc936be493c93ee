#pragma once
// A virtual X display for the tests that need a real window. Starts Xvfb on a free display number
// and waits until it is ready (it tells through a pipe, so nothing polls); stops it on destruction.
// `ok()` is false when Xvfb is not installed or does not start: such tests skip.
#include <sys/types.h>

#include <string>

namespace testsupport {

class XvfbServer {
public:
    explicit XvfbServer(int width = 1280, int height = 720, int timeoutMs = 10000);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    // ":N"
    const std::string& display() const { return display_; }
    const std::string& whyNot() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string why_;
};

}  // namespace testsupport
