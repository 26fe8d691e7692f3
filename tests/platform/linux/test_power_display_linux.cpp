// The power display fed by the Linux readings of whole machines described as power-supply trees.

#include "power/power_display.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using Colour = velmar::DisplayColour;

namespace {

// tree names a power-supply fixture; enabled, text and colour are the gauge's expected state, line
// and lineColour the status line's.
struct TreeDisplayRow {
    const char *tree;
    bool enabled;
    const char *text;
    DisplayColour colour;
    const char *line;
    DisplayColour lineColour;
};

TEST(PowerDisplay, ShowsTheLinuxReadingsOfAMachine)
{
    // A machine with no supplies or a garbage capacity gets a disabled gauge showing "0% " in red,
    // while its status line still follows the power source; each percent text keeps a trailing
    // space.
    const TreeDisplayRow rows[] = {
        {"laptop-discharging-87", true, "87% ", Colour::Blue, "Battery OK", Colour::Green},
        {"laptop-charging", true, "54% ", Colour::Green, "Unit is on AC Power", Colour::Green},
        {"critical-on-battery", true, "3% ", Colour::Red, "Battery Critical", Colour::Red},
        {"desktop-no-supplies", false, "0% ", Colour::Red, "Unit is on AC Power", Colour::Green},
        {"garbage-capacity", false, "0% ", Colour::Red, "Battery OK", Colour::Green},
    };
    for (const TreeDisplayRow &row : rows) {
        // A new platform and display for each row, so nothing read for one machine carries into
        // the next.
        test::PowerSupplyTreePlatform platform(test::powerTree(row.tree));
        PowerDisplay display;
        updatePowerDisplay(platform, display);
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.tree;
        EXPECT_EQ(display.percentText, row.text) << row.tree;
        EXPECT_EQ(display.percentColour, row.colour) << row.tree;
        EXPECT_EQ(display.statusText, row.line) << row.tree;
        EXPECT_EQ(display.statusColour, row.lineColour) << row.tree;
    }
}

} // namespace
