// The clock line's layout and its read of the clock (the texts in real locales are tested with the Linux backend).

#include "clock/clock_line.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;

TEST(ClockLine, TwoSpacesTimeTwoSpacesDateFromOneReading)
{
    FakePlatform platform;
    platform.clock = 1000;
    const ClockLine line = clockLine(platform);
    EXPECT_EQ(line.text, "  T1000  D1000");
    // Where it breaks in two: between the time and the date, the gap before the time kept.
    EXPECT_EQ(line.timeLine, "  T1000");
    EXPECT_EQ(line.date, "D1000");
    // One reading of the clock for both, so the time and the date always belong to the same moment.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"now", "timeText", "dateText"}));
}

TEST(ClockLine, AtMidnightTimeAndDateBelongToTheSameMoment)
{
    // A clock that moves on at every reading: 23:59:59 on day 1, then 00:00:00 on day 2.
    FakePlatform platform;
    platform.clock = 86399;
    platform.onCall = [&platform](const std::string &call) {
        if (call == "timeText")
            platform.clock = 86400;
    };
    platform.formatTime = [](std::time_t t) { return t % 86400 == 0 ? std::string("00:00:00") : "23:59:59"; };
    platform.formatDate = [](std::time_t t) { return "day " + std::to_string(t / 86400 + 1); };
    EXPECT_EQ(clockLine(platform).text, "  23:59:59  day 1");
}
