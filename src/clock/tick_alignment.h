#pragma once

// Timers that fire just after the wall clock's second turns, so that a clock read then shows the second that has
// begun, and the program's timers share one wake-up.

#include <chrono>

namespace velmar {

// Where in the second a tick is aimed.
inline constexpr int kTickAimMs = 2;

// The interval to restart a timer of period milliseconds with when it has fired intoSecond milliseconds into the wall
// clock's second: the next firing comes a period on, just after the second. Restarted so at every firing, the timer
// never drifts from the wall clock, whatever held one firing back (a busy machine, a suspend, the clock being set).
int alignedInterval(int period, int intoSecond);

// Milliseconds into the second of the wall clock at now.
int millisecondsIntoSecond(std::chrono::system_clock::time_point now);

} // namespace velmar
