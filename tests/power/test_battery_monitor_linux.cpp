// The power monitor fed by the Linux readings of whole machines described as power-supply trees.

#include "power/battery_monitor.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

// One machine: tree is the name test::powerTree turns into the platform's readings; the rest is
// what one tick must show.
struct TreeDisplayRow {
    const char *tree;
    bool enabled;
    const char *text;
    Colour colour;
    const char *line;
    Colour lineColour;
};

TEST(BatteryMonitor, ShowsTheLinuxReadingsOfAMachine)
{
    // The charging laptop shows the mains line, because the source decides before the state does;
    // the garbage capacity disables the gauge while the line still follows the battery state.
    const TreeDisplayRow rows[] = {
        {"laptop-discharging-87", true, "87% ", kBlue, "Battery OK", kGreen},
        {"laptop-charging", true, "54% ", kGreen, "Unit is on AC Power", kGreen},
        {"critical-on-battery", true, "3% ", kRed, "Battery Critical", kRed},
        {"desktop-no-supplies", false, "0% ", kRed, "Unit is on AC Power", kGreen},
        {"garbage-capacity", false, "0% ", kRed, "Battery OK", kGreen},
    };
    for (const TreeDisplayRow &row : rows) {
        test::PowerSupplyTreePlatform platform(test::powerTree(row.tree));
        PowerDisplay display;
        // One tick on a fresh display, so each row depends on its tree alone.
        tmrBattery_Timer(platform, display);
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.tree;
        EXPECT_EQ(display.statusText, row.text) << row.tree;
        EXPECT_EQ(display.statusColour, row.colour) << row.tree;
        EXPECT_EQ(display.statusStringText, row.line) << row.tree;
        EXPECT_EQ(display.statusStringColour, row.lineColour) << row.tree;
    }
}

} // namespace
