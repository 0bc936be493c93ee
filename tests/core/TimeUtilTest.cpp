#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"

using namespace rdv;

TEST(TimeUtil, MinutesAndSecondsWithHoursDropped) {
    struct Case {
        double seconds;
        const char *both, *minutes, *secs;
    } cases[] = {
        {0, "00:00", "00", "00"},         {-5, "00:00", "00", "00"}, {5, "00:05", "00", "05"},
        {65, "01:05", "01", "05"},        {59.9, "00:59", "00", "59"}, {3599, "59:59", "59", "59"},
        {3725, "02:05", "02", "05"},  // one hour, two minutes, five seconds
    };
    for (auto& c : cases) {
        EXPECT_EQ(TimeUtil::getTimeString(c.seconds), c.both) << c.seconds;
        EXPECT_EQ(TimeUtil::getTimeMinuteString(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(TimeUtil::getTimeSecondString(c.seconds), c.secs) << c.seconds;
    }
}
