/*
 * Checks which addresses openURL accepts and what it does with them, seen through its result, its
 * log lines and the arguments a program receives. Tests that read the log install a LogCapture
 * before the call, because the logger is a shared hook that sees just the calls made while it is
 * set. Environment guards decide the route: without a display the address is logged, and with one
 * an opener is looked up on PATH.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/OpenUrl.h"
#include "support/TempDir.h"

using namespace engine;
using uitest::EnvGuard;

namespace {

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The callback holds a pointer to this object, so the destructor takes it off again before
        // `lines` is gone.
        setOpenUrlLogger([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { setOpenUrlLogger(nullptr); }
};

}  // namespace

TEST(OpenUrl, OnlyWebAddressesAreOpened) {
    const char* refused[] = {"",
                             "example.com",
                             "ftp://example.com/",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "market://details?id=x",
                             "-http://example.com",
                             "http://",
                             "https:///path",
                             "http://example.com/a\nb",
                             "https://example.com/\x7f"};
    for (const char* url : refused) EXPECT_FALSE(isOpenableUrl(url)) << url;
    // The scheme may be in capitals, and a space in the path is accepted although a newline or
    // 0x7f is not.
    for (const char* url : {"http://example.com", "HTTPS://Example.com/a?b=c&d=e#f", "https://127.0.0.1:8080/x y"})
        EXPECT_TRUE(isOpenableUrl(url)) << url;

    LogCapture log;
    // The trailing newline comes out as "?" in the log, so a refused address cannot break its log
    // line in two.
    EXPECT_EQ(openURL("file:///etc/passwd\n"), OpenUrlResult::Rejected);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "openURL: refused \"file:///etc/passwd?\"");
}

TEST(OpenUrl, WithoutADisplayTheAddressIsLogged) {
    EnvGuard display("DISPLAY", nullptr);
    EnvGuard wayland("WAYLAND_DISPLAY", "");
    LogCapture log;
    EXPECT_EQ(openURL("https://example.com/fans"), OpenUrlResult::Logged);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"openURL: https://example.com/fans"}));
}

TEST(OpenUrl, XdgOpenGetsTheAddressAsItsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    // A stand-in opener that writes down what it was given.
    std::string opener = dir.file("xdg-open");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is run. It writes the argument count first, then each argument in brackets.
    std::ofstream(opener) << "#!/bin/sh\n"
                             "printf '%s\\n' \"$#\" > \"$OPENER_OUT\"\n"
                             "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$OPENER_OUT\"; done\n";
    chmod(opener.c_str(), 0755);
    std::string out = dir.file("argv.txt");
    std::string pwned = dir.file("pwned");
    // The temp directory comes first so that its xdg-open is found before an installed one. The
    // rest of PATH stays, so a shell that did run the address would find `touch` and leave the
    // marker file.
    std::string path = dir.path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    EnvGuard pathGuard("PATH", path.c_str());
    EnvGuard display("DISPLAY", ":99");
    EnvGuard outGuard("OPENER_OUT", out.c_str());

    std::string url = "https://example.com/a b;touch " + pwned + " $(touch " + pwned + ")&x='y'|`id`";
    EXPECT_EQ(openURL(url), OpenUrlResult::Launched);
    // The opener runs as its own process, so its output is complete only after this wait.
    waitForUrlOpeners();
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n[" + url + "]\n");
    struct stat st;
    EXPECT_NE(stat(pwned.c_str(), &st), 0);

    // No opener on the path: a failure to report, not a crash.
    EnvGuard noPath("PATH", dir.file("nowhere").c_str());
    LogCapture log;
    EXPECT_EQ(openURL("https://example.com"), OpenUrlResult::Failed);
    EXPECT_EQ(log.lines.size(), 1u);
}
