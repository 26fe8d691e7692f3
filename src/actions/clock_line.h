#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

// The clock line: two spaces, the time of day, two spaces, the date.
std::string ClockLine(const std::string &time, const std::string &date);

// The clock line for now, as the platform gives the time and date texts.
std::string Timer2_Text(Platform &platform);

} // namespace velmar
