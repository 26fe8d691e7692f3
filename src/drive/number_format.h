#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

// A value written with the pattern "###,###.##" and the given separators: to the nearest hundredth (a half away from
// zero), the integer digits grouped in threes with no leading zero, the decimal separator always, then the decimals
// without trailing zeros; a minus sign first when a negative value does not round to zero. Throws Error (overflow)
// for an infinite or undefined value.
std::string formatNumber(double value, const NumberSeparators &separators);

} // namespace velmar
