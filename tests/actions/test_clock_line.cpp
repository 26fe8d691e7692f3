// The clock line's layout and its reads of the clock (the texts in real locales are tested with the Linux backend).

#include "actions/clock_line.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;

TEST(ClockLine, TwoSpacesTimeTwoSpacesDateFromTwoReads)
{
    FakePlatform platform;
    platform.clock = 1000;
    EXPECT_EQ(Timer2_Text(platform), "  T1000  D1000");
    // The time is read first, the date after it in a read of its own.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"now", "timeText", "now", "dateText"}));
}
