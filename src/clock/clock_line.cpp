#include "clock/clock_line.h"

namespace velmar {

ClockLine clockLine(const std::string &time, const std::string &date)
{
    ClockLine line;
    line.timeLine = "  " + time;
    line.date = date;
    line.text = line.timeLine + "  " + date;
    return line;
}

ClockReading readClock(Platform &platform)
{
    // One reading for both, so a line taken at midnight never pairs the new day's time with the old day's date.
    const std::time_t now = platform.now();
    ClockReading reading;
    reading.time = platform.timeText(now);
    reading.date = platform.dateText(now);
    return reading;
}

ClockLine clockLine(Platform &platform)
{
    const ClockReading reading = readClock(platform);
    return clockLine(reading.time, reading.date);
}

} // namespace velmar
