#pragma once

// An independent reference for the drive panel's numbers, worked out in whole numbers rather than doubles.

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar::test {

// bytes / 2^shift as the panel writes it: hundredths rounded half up, groups of three, the decimal separator always,
// trailing zero decimals dropped.
inline std::string exactNumberText(std::uint64_t bytes, int shift, const NumberSeparators &separators = {",", "."})
{
    using Wide = unsigned __int128;
    const Wide cents = (Wide{bytes} * 100 + (Wide{1} << (shift - 1))) >> shift;
    const std::string whole = cents >= 100 ? std::to_string(static_cast<std::uint64_t>(cents / 100)) : "";
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i != 0 && (whole.size() - i) % 3 == 0)
            text += separators.group;
        text += whole[i];
    }
    text += separators.decimal;
    const auto hundredths = static_cast<unsigned>(cents % 100);
    if (hundredths != 0) {
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0)
            text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

} // namespace velmar::test
