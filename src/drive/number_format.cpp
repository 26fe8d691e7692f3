#include "drive/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace velmar {

namespace {

// Below 2^53 every double that has a fraction is below 2^53 as well; at and above it every double is an integer.
constexpr double kTwoTo53 = 9007199254740992.0;

struct Rounded {
    std::string integerDigits; // without leading zeros; empty when the integer part is zero
    unsigned hundredths = 0;   // 0..99
};

// The magnitude taken to the nearest hundredth, a half away from zero, from the value's exact binary value (so a
// drive figure such as 0.125 rounds up, and no product with 100 loses a digit on large figures).
Rounded roundToHundredths(double magnitude)
{
    Rounded rounded;
    if (magnitude >= kTwoTo53) {
        char digits[400];
        const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 0);
        rounded.integerDigits.assign(digits, result.ptr);
        return rounded;
    }

    // magnitude = mantissa * 2^-shift exactly, with mantissa below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = 53 - exponent;
    std::uint64_t cents = 0;
    if (shift <= 0) {
        cents = (mantissa << -shift) * 100; // an integer below 2^53: the product stays below 2^60
    } else if (shift <= 60) {
        const std::uint64_t scaled = mantissa * 100; // below 2^60
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        cents = scaled >> shift;
        if (remainder >= (std::uint64_t{1} << (shift - 1)))
            ++cents;
    }
    // else: below a two-hundredth of a hundredth, rounds to zero.

    rounded.hundredths = static_cast<unsigned>(cents % 100);
    if (const std::uint64_t whole = cents / 100; whole != 0)
        rounded.integerDigits = std::to_string(whole);
    return rounded;
}

} // namespace

std::string formatNumber(double value, const NumberSeparators &separators)
{
    if (!std::isfinite(value))
        throw Error(ErrorNumber::Overflow, "Overflow");

    const Rounded rounded = roundToHundredths(std::fabs(value));
    std::string text;
    if (value < 0 && (!rounded.integerDigits.empty() || rounded.hundredths != 0))
        text += '-';

    // Groups of three from the right, however many digits there are.
    const std::string &digits = rounded.integerDigits;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0)
            text += separators.group;
        text += digits[i];
    }

    text += separators.decimal;
    if (rounded.hundredths != 0) {
        text += static_cast<char>('0' + rounded.hundredths / 10);
        if (rounded.hundredths % 10 != 0)
            text += static_cast<char>('0' + rounded.hundredths % 10);
    }
    return text;
}

} // namespace velmar
