/*
 * Checks an address, then hands it to a separately spawned process or, with no display, to the
 * log. Each started process is remembered in a list of pids shared by the whole program, which
 * openURL sweeps without blocking and waitForUrlOpeners empties by waiting. The log function and
 * the pid list are plain function statics with no lock around them.
 */
#include "engine/ui/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace engine {

namespace {

std::function<void(const std::string&)>& logger() {
    static std::function<void(const std::string&)> log;
    return log;
}

void logLine(const std::string& line) {
    // An empty function counts as no logger, so setting one brings back stderr.
    if (logger()) {
        logger()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::vector<pid_t>& openers() {
    static std::vector<pid_t> pids;
    return pids;
}

// Collects openers that have ended, so that none lingers as a zombie.
void reapOpeners(bool wait) {
    auto& pids = openers();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // Zero comes back only with WNOHANG and means the process still runs, so its pid stays
        // listed. Any other answer drops the entry.
        pid_t r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (r == 0) {
            ++it;
        } else {
            it = pids.erase(it);
        }
    }
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (v && *v) return true;
    }
    return false;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    // Only the characters of s are lowered, so the prefix must be given in lower case.
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    size_t rest;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow; line breaks and other control characters have no place in an address.
    if (url.size() == rest || url[rest] == '/') return false;
    // Read as unsigned, because bytes of 0x80 and above could be negative as plain char and would
    // be taken for control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void setOpenUrlLogger(std::function<void(const std::string&)> log) { logger() = std::move(log); }

OpenUrlResult openURL(const std::string& url) {
    reapOpeners(false);
    if (!isOpenableUrl(url)) {
        // Control characters are not echoed into the log.
        std::string shown;
        for (unsigned char c : url) shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        logLine("openURL: refused \"" + shown + "\"");
        return OpenUrlResult::Rejected;
    }
    if (!hasDisplay()) {
        logLine("openURL: " + url);
        return OpenUrlResult::Logged;
    }
    std::string program = "xdg-open";
    // The argument list must end in a null pointer. The cast is there because the call takes char*
    // entries, though it does not modify the strings.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself instead of setting errno, so rc is what
    // strerror gets.
    if (rc != 0) {
        logLine("openURL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return OpenUrlResult::Failed;
    }
    openers().push_back(pid);
    return OpenUrlResult::Launched;
}

void waitForUrlOpeners() { reapOpeners(true); }

}  // namespace engine
