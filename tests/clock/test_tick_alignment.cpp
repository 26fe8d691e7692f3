// Timers kept just after the wall clock's second.

#include "clock/tick_alignment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velmar;

TEST(TickAlignment, BackJustAfterTheSecondThenAtThePeriod)
{
    struct Row {
        int period, current, intoSecond;
        std::optional<int> restart;
    };
    const Row rows[] = {
        {1000, 1000, 2, std::nullopt}, // on time: runs on untouched
        {1000, 1000, kTickWindowMs, std::nullopt},
        {1000, 1000, kTickWindowMs + 1, 1000 - kTickWindowMs - 1 + kTickAimMs},
        {1000, 1000, 500, 502}, // started at load time, half a second off
        {1000, 1000, 999, 3},
        {1000, 502, 3, 1000}, // back on time after a short interval: the period again
        {1000, 502, 400, 602}, // a short interval that still missed (the machine was suspended)
        {4000, 4000, 308, 3694}, // a longer period lands on a whole second too
        {4000, 3694, 2, 4000},
    };
    for (const Row &r : rows)
        EXPECT_EQ(realignedInterval(r.period, r.current, r.intoSecond), r.restart)
            << r.period << " " << r.current << " " << r.intoSecond;
}

TEST(TickAlignment, MillisecondsIntoTheSecond)
{
    using namespace std::chrono;
    const system_clock::time_point epoch {};
    EXPECT_EQ(millisecondsIntoSecond(epoch + milliseconds(1797117118007)), 7);
    EXPECT_EQ(millisecondsIntoSecond(epoch + microseconds(999999)), 999);
    EXPECT_EQ(millisecondsIntoSecond(epoch - milliseconds(1)), 999) << "before 1970";
}
