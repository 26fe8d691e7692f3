#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

// The clock line: two spaces, the time of day, two spaces, the date.
std::string clockLine(const std::string &time, const std::string &date);

// The time of day and the date of one reading of the clock, as the platform writes them.
struct ClockReading {
    std::string time;
    std::string date;
};
ClockReading readClock(Platform &platform);

// The clock line for now: time and date of one reading of the clock.
std::string clockLine(Platform &platform);

} // namespace velmar
