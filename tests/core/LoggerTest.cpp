/*
 * Checks what Logger hands to its output functions: the header, the levels let through and how
 * values are joined or formatted, and also rdv::sprintf. LogCapture registers itself as the
 * output, so logged lines land in a vector that the test reads. The level is the global
 * settings::DEBUG, so a capture has to be created before DEBUG is changed: it saves the old value
 * on construction and puts it back on destruction.
 */
#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "core/util/Logger.h"

using namespace rdv;

namespace {

// Captures every output line and restores the settings afterwards.
struct LogCapture {
    std::vector<std::string> lines;
    int savedDebug = settings::DEBUG;
    LogCapture() {
        Logger::resetOutputs();
        Logger::removeOutputFunc(nullptr);
        // The capture's address is both the key for removal and what the lambda writes through, so
        // a capture must not be copied or moved.
        Logger::addOutputFunc(this, [this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        Logger::removeOutputFunc(this);
        settings::DEBUG = savedDebug;
    }
};

// This function's name is part of the expected header, so renaming it breaks the first test.
void onHeartBeatTimeout(Logger& log) { log.warnf("late by %d ms", 250); }

}  // namespace

TEST(Logger, LineHeaderNamesLevelTagAndCallingFunction) {
    LogCapture cap;
    settings::DEBUG = 5;
    Logger log("GameSocket");
    onHeartBeatTimeout(log);
    ASSERT_FALSE(cap.lines.empty());
    EXPECT_EQ(cap.lines.back(), "[WARN][GameSocket][onHeartBeatTimeout]late by 250 ms");
}

TEST(Logger, LevelsUpToTheDebugSettingOnly) {
    // At 3 the debug and info lines are held back: warn gives 1 line, error and fetal 2 each, 5 in
    // all. At 5 there are 7.
    struct Case {
        int debug;
        size_t written;  // of debug, info, warn, error, fetal (error and fetal add a stack each)
    } cases[] = {{0, 0}, {3, 1 + 2 + 2}, {5, 1 + 1 + 1 + 2 + 2}};
    for (auto c : cases) {
        LogCapture cap;
        settings::DEBUG = c.debug;
        Logger log("T");
        log.debug("d").info("i").warn("w").error("e").fetal("f");
        EXPECT_EQ(cap.lines.size(), c.written) << "DEBUG " << c.debug;
    }
}

TEST(Logger, ValuesJoinWithSpacesUpToTheFirstNull) {
    LogCapture cap;
    settings::DEBUG = 5;
    Logger log("T");
    log.info("a", nullptr, "b");
    EXPECT_EQ(cap.lines.back().substr(cap.lines.back().rfind(']') + 1), "a");
    log.info("n", 3, 2.5, true, Json{{"k", 1}});
    std::string last = cap.lines.back();
    EXPECT_EQ(last.substr(last.rfind(']') + 1), "n 3 2.5 true {\"k\":1}");
    // Records go through the app's own writer: an empty one is "[]", whole numbers have no ".0".
    log.info("r", Json::object(), Json{{"n", 2.0}});
    // The whole line is compared because the text holds a ] of its own, where the rfind cut used
    // above would land.
    EXPECT_EQ(cap.lines.back(), "[INFO][T][TestBody]r [] {\"n\":2}");
}

TEST(Logger, ErrorWritesTheLineThenTheStack) {
    LogCapture cap;
    settings::DEBUG = 2;
    Logger log("T");
    log.error("boom");
    ASSERT_EQ(cap.lines.size(), 2u);
    EXPECT_EQ(cap.lines[0].rfind("[ERROR][T][", 0), 0u);
    EXPECT_FALSE(cap.lines[1].empty());
}

TEST(Logger, DisabledLoggerAndServerTextNeverUsedAsFormat) {
    LogCapture cap;
    settings::DEBUG = 5;
    Logger log("T");
    log.enabled(false).info("hidden");
    EXPECT_TRUE(cap.lines.empty());
    log.enabled(true);
    std::string hostile = "%s%n%x";
    log.infof("got %s", hostile);
    EXPECT_EQ(cap.lines.back().substr(cap.lines.back().rfind(']') + 1), "got %s%n%x");
    EXPECT_THROW(log.infof("%d %d", 1), std::invalid_argument);
    EXPECT_THROW(log.infof("%s", 1, 2), std::invalid_argument);
}

TEST(Printf, ConversionsFlagsAndWidths) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {rdv::sprintf("%02d:%02d", 2, 5), "02:05"},
        {rdv::sprintf("%x|%X|%o", 255, 255, 8u), "ff|FF|10"},
        {rdv::sprintf("%.2f", 3.14159), "3.14"},
        {rdv::sprintf("%5s|%-5s|", "ab", "cd"), "   ab|cd   |"},
        {rdv::sprintf("%s=%d%%", "rate", 50), "rate=50%"},
        {rdv::sprintf("%lld", -9000000000LL), "-9000000000"},
        {rdv::sprintf("%c", 65), "A"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}
