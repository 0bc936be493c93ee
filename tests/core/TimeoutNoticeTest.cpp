#include "core/http/TimeoutNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/LangUtil.h"

namespace {

using rdv::TimeoutNotice;

TEST(TimeoutNotice, EveryOtherNoAnswerFailureSinceTheLastStartTells) {
    rdv::LangUtil lang;
    lang.setLang({{"HTTP", {{"TIMEOUT", "Timed out"}}}});
    int hides = 0;
    std::vector<std::string> tips;
    TimeoutNotice notice({[&] { ++hides; }, [&](const std::string& t) { tips.push_back(t); }, &lang});

    struct Step {
        const char* what;
        int code;  // 0: a request start
        bool tells;
    };
    const Step steps[] = {
        {"start", 0, false},         {"timed out", 28, true}, {"unreachable", 7, false},
        {"timed out", 28, true},     {"start", 0, false},     {"a status is no time-out", 404, false},
        {"another transfer error", 6, false}, {"unreachable", 7, true}, {"start", 0, false},
        {"timed out after a start", 28, true},
    };
    int expectedTips = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.code == 0) {
            notice.onRequestStart();
            EXPECT_FALSE(notice.isCanceled());
            continue;
        }
        EXPECT_EQ(notice.onFailure(s.code), s.tells);
        expectedTips += s.tells;
        EXPECT_EQ(static_cast<int>(tips.size()), expectedTips);
        EXPECT_EQ(hides, expectedTips);
    }
    EXPECT_EQ(tips.front(), "Timed out");
}

TEST(TimeoutNotice, BackgroundCallsFlipTheFlagAndShowNothing) {
    TimeoutNotice background;
    background.onRequestStart();
    EXPECT_TRUE(background.onFailure(28));
    EXPECT_TRUE(background.isCanceled());
    EXPECT_FALSE(background.onFailure(7));
    EXPECT_FALSE(background.isCanceled());
}

}  // namespace
