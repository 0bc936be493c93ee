#pragma once
// A private X server for tests that need a real window. Xvfb picks a free display number itself
// and reports it once it accepts connections, so tests running side by side never collide.
#include <sys/types.h>

#include <string>

namespace uitest {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts the server and waits (at most `timeoutMs`) until it is ready. False when there is no
    // Xvfb or it did not come up; `error()` says why.
    bool start(int timeoutMs = 10000);
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace uitest
