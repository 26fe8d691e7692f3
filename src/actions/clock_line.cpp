/*
 * Joins the platform's time and date texts into one padded clock line.
 */
#include "actions/clock_line.h"

namespace velmar {

std::string ClockLine(const std::string &time, const std::string &date)
{
    // For example, "12:05" and "3/4" give "  12:05  3/4".
    return "  " + time + "  " + date;
}

std::string Timer2_Text(Platform &platform)
{
    const std::string time = platform.timeText(platform.now());
    const std::string date = platform.dateText(platform.now());
    return ClockLine(time, date);
}

} // namespace velmar
