/*
 * Gives restart intervals that bring timers back to just after the wall clock's second.
 */
#include "clock/tick_alignment.h"

namespace velmar {

int alignedInterval(int period, int intoSecond)
{
    // Example: fired 7 ms in with period 4000, this gives 3995, so the next firing lands 2 ms past
    // the second.
    return period - intoSecond + kTickAimMs;
}

int millisecondsIntoSecond(std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms); // before 1970 the remainder is negative
}

} // namespace velmar
