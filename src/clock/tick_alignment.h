#pragma once

// Timers that fire just after the wall clock's second turns, so that a clock read then shows the second that has
// begun, and the program's timers share one wake-up.

#include <chrono>
#include <optional>

namespace velmar {

// Where in the second a tick is aimed.
inline constexpr int kTickAimMs = 2;
// How long after the second a tick may land and still count as on time.
inline constexpr int kTickWindowMs = 20;

// How a repeating timer of period milliseconds goes on after it fired intoSecond milliseconds into the wall clock's
// second while it ran at currentInterval: restarted at the interval returned (a shorter one that brings the next
// firing back just after a second when this one landed outside the window; the period again once it is back), or left
// running as it is (nothing).
std::optional<int> realignedInterval(int period, int currentInterval, int intoSecond);

// Milliseconds into the second of the wall clock at now.
int millisecondsIntoSecond(std::chrono::system_clock::time_point now);

} // namespace velmar
