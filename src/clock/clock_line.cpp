#include "clock/clock_line.h"

namespace velmar {

std::string clockLine(const std::string &time, const std::string &date)
{
    return "  " + time + "  " + date;
}

std::string clockLine(Platform &platform)
{
    // One reading for both, so a line taken at midnight never pairs the new day's time with the old day's date.
    const std::time_t now = platform.now();
    const std::string time = platform.timeText(now);
    return clockLine(time, platform.dateText(now));
}

} // namespace velmar
