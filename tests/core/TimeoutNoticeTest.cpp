#include "core/http/TimeoutNotice.h"

#include <gtest/gtest.h>

namespace {

using rdv::TimeoutNotice;

TEST(TimeoutNotice, EveryOtherNoAnswerFailureSinceTheLastStartTells) {
    TimeoutNotice notice;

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
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.code == 0) {
            notice.onRequestStart();
            EXPECT_FALSE(notice.isCanceled());
            continue;
        }
        EXPECT_EQ(notice.onFailure(s.code), s.tells);
    }
}

TEST(TimeoutNotice, TheFlagFlipsWithEachNoAnswerFailure) {
    TimeoutNotice notice;
    notice.onRequestStart();
    EXPECT_TRUE(notice.onFailure(28));
    EXPECT_TRUE(notice.isCanceled());
    EXPECT_FALSE(notice.onFailure(7));
    EXPECT_FALSE(notice.isCanceled());
}

}  // namespace
