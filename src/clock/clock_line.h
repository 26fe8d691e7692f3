#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

// The clock line as the window shows it: two spaces, the time of day, two spaces, the date. Where the box is too
// narrow for it whole, it breaks between the time and the date: the time's line above, the date below.
struct ClockLine {
    std::string timeLine; // two spaces, then the time of day
    std::string date;
    std::string text; // the whole line: timeLine, two spaces, date; also its name for assistive tools
    bool operator==(const ClockLine &) const = default;
};

// The clock line of a time of day and a date, as the platform writes them.
ClockLine clockLine(const std::string &time, const std::string &date);

// The time of day and the date of one reading of the clock, as the platform writes them.
struct ClockReading {
    std::string time;
    std::string date;
};
ClockReading readClock(Platform &platform);

// The clock line for now: time and date of one reading of the clock.
ClockLine clockLine(Platform &platform);

} // namespace velmar
