// The power display fed by the Linux readings of whole machines described as power-supply trees.

#include "power/power_display.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

struct TreeDisplayRow {
    const char *tree;
    bool enabled;
    const char *text;
    Colour colour;
    const char *line;
    Colour lineColour;
};

TEST(PowerDisplay, ShowsTheLinuxReadingsOfAMachine)
{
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
        updatePowerDisplay(platform, display);
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.tree;
        EXPECT_EQ(display.percentText, row.text) << row.tree;
        EXPECT_EQ(display.percentColour, row.colour) << row.tree;
        EXPECT_EQ(display.statusText, row.line) << row.tree;
        EXPECT_EQ(display.statusColour, row.lineColour) << row.tree;
    }
}

} // namespace
