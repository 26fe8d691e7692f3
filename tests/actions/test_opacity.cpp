// Window opacity: the one window call, its result, the slider's value as an opacity.

#include "actions/opacity.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakeUiServices;

TEST(ApplyOpacity, AsksTheWindowSystemOnceAndReportsWhetherItTookIt)
{
    struct Row {
        const char *name;
        std::uint8_t opacity;
        bool taken;
    };
    // Each row runs with a fresh fake whose window system takes or refuses the opacity; the
    // refusing row uses the same 200 as the load-value row, so only the answer differs.
    const Row rows[] = {
        {"load-value", 200, true},
        {"fully-transparent", 0, true},
        {"fully-opaque", 255, true},
        {"window-system-refuses", 200, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeUiServices toolkit;
        toolkit.opacityTaken = row.taken;
        EXPECT_EQ(applyOpacity(toolkit, 42, row.opacity), row.taken);
        // The single call names window 42 and the opacity in decimal, e.g. "setWindowOpacity 42
        // 200", and it is made even when the window system refuses.
        EXPECT_EQ(toolkit.calls, std::vector<std::string>{"setWindowOpacity 42 " + std::to_string(row.opacity)});
    }
}

TEST(OpacityFromSlider, WholeBytesPassOthersOverflow)
{
    EXPECT_EQ(opacityFromSlider(70), 70);
    EXPECT_EQ(opacityFromSlider(255), 255);
    EXPECT_EQ(opacityFromSlider(0), 0);
    // -1 lies below a byte and 256 just above its top of 255; each must throw Error numbered
    // Overflow.
    for (int outside : {-1, 256, 100000}) {
        try {
            opacityFromSlider(outside);
            ADD_FAILURE() << outside << " passed";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), ErrorNumber::Overflow) << outside;
        }
    }
}
