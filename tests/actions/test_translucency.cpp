// Window translucency: the two window calls, the result from the error code, the slider's value as an opacity.

#include "actions/translucency.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakeToolkit;

TEST(TranslucentForm, ReplacesTheExtendedStyleThenSetsTheAlpha)
{
    struct Row {
        const char *name;
        std::uint8_t opacity;
        std::uint32_t error;
        bool result;
    };
    // Every row expects the same two calls in the same order, the second carrying the row's
    // opacity, so both window calls are made even when the error code turns the result false.
    const Row rows[] = {
        {"load-value", 200, 0, true},
        {"fully-transparent", 0, 0, true},
        {"fully-opaque", 255, 0, true},
        {"window-system-error", 200, 1400, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeToolkit toolkit;
        // A nonzero code here, as in the last row, makes TranslucentForm return false; zero gives
        // true for any opacity from 0 to 255.
        toolkit.errorAfterOpacity = row.error;
        EXPECT_EQ(TranslucentForm(toolkit, 42, row.opacity), row.result);
        const std::vector<std::string> expected{
            "setWindowLong 42 -20 524288",
            "setLayeredWindowAttributes 42 0 " + std::to_string(row.opacity) + " 2",
        };
        EXPECT_EQ(toolkit.calls, expected);
    }
}

TEST(OpacityFromSlider, WholeBytesPassOthersOverflow)
{
    EXPECT_EQ(OpacityFromSlider(70), 70);
    EXPECT_EQ(OpacityFromSlider(255), 255);
    EXPECT_EQ(OpacityFromSlider(0), 0);
    // Values just outside 0..255 and one far outside must each throw an Error numbered
    // kErrorOverflow; a call that returns records a failure instead.
    for (int outside : {-1, 256, 100000}) {
        try {
            OpacityFromSlider(outside);
            ADD_FAILURE() << outside << " passed";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), kErrorOverflow) << outside;
        }
    }
}
