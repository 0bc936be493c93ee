#pragma once
// Opens a web address in the desktop's browser: `xdg-open` is started with the address as its one
// argument, never through a shell, so nothing in the address can run as a command. Only http and
// https addresses are opened. Without a display (headless runs, tests) the address is logged.
#include <functional>
#include <string>

namespace engine {

enum class OpenUrlResult {
    Launched,  // the opener was started
    Logged,    // no display: only logged
    Rejected,  // empty, not http or https, or holding control characters
    Failed,    // the opener could not be started
};

OpenUrlResult openURL(const std::string& url);

// Whether the address is one that openURL passes on.
bool isOpenableUrl(const std::string& url);

// Where the lines about opened and refused addresses go (stderr by default).
void setOpenUrlLogger(std::function<void(const std::string&)> log);

// Waits until every opener started so far has ended (tests, shutdown). Openers that ended are
// otherwise collected at the next call of openURL.
void waitForUrlOpeners();

}  // namespace engine
