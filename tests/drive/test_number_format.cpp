// The number pattern "###,###.##" with the user's separators.

#include "drive/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmar;

namespace {

// Each pair is the group separator, then the decimal separator. The separators that take several
// bytes in UTF-8 check that grouping inserts whole separators.
const NumberSeparators kEnglish{",", "."};
const NumberSeparators kGerman{".", ","};
const NumberSeparators kFrench{"\u202F", ","};       // narrow no-break space, three bytes in UTF-8
const NumberSeparators kNoBreakSpace{"\u00A0", ","}; // two bytes in UTF-8
const NumberSeparators kSwiss{"\u2019", "."};        // right single quotation mark
const NumberSeparators kApostrophe{"'", "."};
const NumberSeparators kNoGrouping{"", ","}; // e.g. Portuguese: no group separator

struct Row {
    const char *name;
    double value;
    const NumberSeparators &separators;
    const char *text;
};

// The rows require at most two decimals, rounded half away from zero, with trailing zeros dropped.
// No zero goes before the separator, and the separator is always written, so zero prints as the
// lone separator. A result that rounds to zero loses its minus sign, and a carry can open a new
// group. 0.125 is exact in binary, so it really is halfway and gives .13.
const Row kRows[] = {
    {"gigabytes", 465.7617416381836, kEnglish, "465.76"},
    {"one-group", 117737.5693359375, kEnglish, "117,737.57"},
    {"trailing-zero-dropped", 226698.89935302734, kEnglish, "226,698.9"},
    {"three-groups", 1234567.891, kEnglish, "1,234,567.89"},
    {"whole-number-keeps-separator", 30, kEnglish, "30."},
    {"half-away-from-zero-no-leading-zero", 0.125, kEnglish, ".13"},
    {"one-decimal", 0.5, kEnglish, ".5"},
    {"rounds-to-zero-lone-separator", 0.004, kEnglish, "."},
    {"zero-lone-separator", 0, kEnglish, "."},
    {"leading-zero-decimal-kept", 7.05, kEnglish, "7.05"},
    {"carry-into-a-new-group", 999999.996, kEnglish, "1,000,000."},
    {"no-width-limit", 1e15, kEnglish, "1,000,000,000,000,000."},
    {"half-cent-on-a-huge-figure", 70368744177664.125, kEnglish, "70,368,744,177,664.13"},
    {"beyond-2^53", 18446744073709551616.0, kEnglish, "18,446,744,073,709,551,616."},
    {"negative", -1234.5, kEnglish, "-1,234.5"},
    {"negative-rounding-to-zero-has-no-sign", -0.004, kEnglish, "."},
    {"german", 1234567.891, kGerman, "1.234.567,89"},
    {"german-whole", 30, kGerman, "30,"},
    {"german-zero", 0, kGerman, ","},
    {"french-narrow-no-break-space", 117737.5693359375, kFrench, "117\u202F737,57"},
    {"french-three-groups", 1234567.891, kFrench, "1\u202F234\u202F567,89"},
    {"french-below-a-thousand", 465.7617416381836, kFrench, "465,76"},
    {"no-break-space", 1234567.891, kNoBreakSpace, "1\u00A0234\u00A0567,89"},
    {"swiss-quotation-mark", 1234567.891, kSwiss, "1\u2019234\u2019567.89"},
    {"apostrophe", 117737.5693359375, kApostrophe, "117'737.57"},
    {"no-group-separator", 1234567.891, kNoGrouping, "1234567,89"},
};

} // namespace

TEST(FormatNumber, FollowsThePattern)
{
    for (const Row &row : kRows)
        EXPECT_EQ(formatNumber(row.value, row.separators), row.text) << row.name;
}

// Infinities and NaN have no digits to write, so formatNumber must throw Error with
// ErrorNumber::Overflow. Returning any text fails the case.
TEST(FormatNumber, NoNumberIsAnOverflowError)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        try {
            formatNumber(value, kEnglish);
            ADD_FAILURE() << value << " gave a text";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), ErrorNumber::Overflow);
        }
    }
}
