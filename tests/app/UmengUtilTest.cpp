/*
 * Checks that UmengUtil hands its texts to the bridge it is built with, using a bridge that only
 * stores them, and pins the event names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/bridge/BridgeAdapter.h"
#include "app/module/umeng/UmengUtil.h"

using namespace rdv;

namespace {

// A bridge that records what analytics would send.
struct RecordingBridge : BridgeAdapter {
    std::vector<std::string> reports, errors;
    void umengReport(const std::string& name) override { reports.push_back(name); }
    void umengError(const std::string& text) override { errors.push_back(text); }
};

}  // namespace

TEST(UmengUtil, ReportAndErrorPassTheirTextOnAndNothingWithoutOne) {
    RecordingBridge native;
    UmengUtil umeng(native);
    // A missing text is dropped altogether; it must not arrive as an empty string, which would add
    // an entry to the list.
    umeng.report(std::nullopt);
    umeng.error(std::nullopt);
    EXPECT_TRUE(native.reports.empty());
    EXPECT_TRUE(native.errors.empty());
    umeng.report(UmengUtil::KUmengLoginOk);
    umeng.error("Pay-createOrder ret 3");
    EXPECT_EQ(native.reports, (std::vector<std::string>{"KUmengLoginOk"}));
    EXPECT_EQ(native.errors, (std::vector<std::string>{"Pay-createOrder ret 3"}));
}

TEST(UmengUtil, EventNamesAreTheirOwnTexts) {
    // Each name equals its constant letter for letter, including the mix of leading k and K, so
    // tidying the case would change the event that is sent.
    EXPECT_EQ(UmengUtil::kUmengLineClicked, "kUmengLineClicked");
    EXPECT_EQ(UmengUtil::KSeeVideoFinish, "KSeeVideoFinish");
    EXPECT_EQ(UmengUtil::ALL.front(), "kUmengLineClicked");
    EXPECT_EQ(UmengUtil::ALL.back(), "KSeeVideoFinish");
}
