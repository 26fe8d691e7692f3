// Timers kept just after the wall clock's second.

#include "clock/tick_alignment.h"

#include <gtest/gtest.h>

using namespace velmar;

TEST(TickAlignment, EachFiringAimsTheNextJustAfterASecond)
{
    struct Row {
        int period, intoSecond, interval;
    };
    const Row rows[] = {
        {1000, kTickAimMs, 1000},     // on time: a plain second
        {1000, 7, 995},               // held back 5 ms: the next one is not
        {1000, 0, 1000 + kTickAimMs}, // a hair early
        {1000, 500, 502},             // started at load time, half a second off
        {1000, 999, 3},
        {4000, 308, 3694}, // a longer period lands on a whole second too
        {4000, kTickAimMs, 4000},
    };
    for (const Row &r : rows)
        EXPECT_EQ(alignedInterval(r.period, r.intoSecond), r.interval) << r.period << " " << r.intoSecond;
}

TEST(TickAlignment, MillisecondsIntoTheSecond)
{
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(millisecondsIntoSecond(epoch + milliseconds(1797117118007)), 7);
    EXPECT_EQ(millisecondsIntoSecond(epoch + microseconds(999999)), 999);
    EXPECT_EQ(millisecondsIntoSecond(epoch - milliseconds(1)), 999) << "before 1970";
}
