// The power monitor's tick: the gauge and the coloured percentage follow the charge, the status line follows the
// power source and the battery state.

#include "power/battery_monitor.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;

namespace {

// Shorthand for the reading that means no value is known, used in the rows wherever a reading is
// undetermined.
constexpr int U = kPowerUnknown;

// What the status line held before the tick: a code it does not know must leave exactly this.
constexpr const char *kEarlierText = "Battery Low";
constexpr Colour kEarlierColour = kMagenta;

// Every field starts from a value the rows never expect, such as 60 and "60% ", so each check
// shows whether the tick wrote that field.
PowerDisplay earlierDisplay()
{
    PowerDisplay d;
    d.gaugeValue = 60.0f;
    d.gaugeEnabled = true;
    d.statusText = "60% ";
    d.statusColour = kGreen;
    d.statusStringText = kEarlierText;
    d.statusStringColour = kEarlierColour;
    return d;
}

struct GaugeRow {
    const char *name;
    int charge;
    float value;
    bool enabled;
    const char *text;
    Colour colour;
};

TEST(BatteryMonitor, GaugeAndPercentageFollowTheCharge)
{
    // Bands by charge: below 25 red, 25 to 49 magenta, 50 to 74 green, 75 and up blue. Values from
    // 101 to 254 are shown as 100, while negative values, U and 256 disable the gauge and show "0%
    // " in red.
    const GaugeRow rows[] = {
        {"undetermined", U, 0.0f, false, "0% ", kRed},
        {"empty", 0, 0.0f, true, "0% ", kRed},
        {"24-red", 24, 24.0f, true, "24% ", kRed},
        {"25-magenta-band-includes-its-lower-limit", 25, 25.0f, true, "25% ", kMagenta},
        {"26-magenta", 26, 26.0f, true, "26% ", kMagenta},
        {"49-magenta", 49, 49.0f, true, "49% ", kMagenta},
        {"50-green-band-includes-its-lower-limit", 50, 50.0f, true, "50% ", kGreen},
        {"51-green", 51, 51.0f, true, "51% ", kGreen},
        {"74-green", 74, 74.0f, true, "74% ", kGreen},
        {"75-blue", 75, 75.0f, true, "75% ", kBlue},
        {"87-blue", 87, 87.0f, true, "87% ", kBlue},
        {"100-blue", 100, 100.0f, true, "100% ", kBlue},
        {"101-shown-full", 101, 100.0f, true, "100% ", kBlue},
        {"254-shown-full", 254, 100.0f, true, "100% ", kBlue},
        {"negative-as-undetermined", -1, 0.0f, false, "0% ", kRed},
        {"past-255-as-undetermined", 256, 0.0f, false, "0% ", kRed},
    };
    for (const GaugeRow &row : rows) {
        FakePlatform platform;
        // Source 1 is mains, so the status line does not need the battery state and none is given.
        platform.power = {{kChargePercent, row.charge}, {kPowerSource, 1}};
        PowerDisplay display = earlierDisplay();
        tmrBattery_Timer(platform, display);
        EXPECT_EQ(display.gaugeValue, row.value) << row.name;
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.name;
        EXPECT_EQ(display.statusText, row.text) << row.name;
        EXPECT_EQ(display.statusColour, row.colour) << row.name;
    }
}

// stateRead: whether the tick asked for the battery state, counted as calls that start with
// "powerStatus 2".
struct StatusRow {
    const char *name;
    int source;
    int state;
    const char *text;  // nullptr: the line is left as it was
    Colour colour;
    bool stateRead;
};

TEST(BatteryMonitor, StatusLineFollowsSourceAndState)
{
    // Source 1 wins whatever the state, and the state is then not read. An unknown source gives
    // its own red line, also without reading it. Only source 0 reads the state, where 0, 3 and 9
    // leave the line, as do sources 2 and -1.
    const StatusRow rows[] = {
        {"mains", 1, 1, "Unit is on AC Power", kGreen, false},
        {"mains-while-charging", 1, 8, "Unit is on AC Power", kGreen, false},
        {"source-unknown", U, 1, "AC Status Unknown", kRed, false},
        {"battery-ok", 0, 1, "Battery OK", kGreen, true},
        {"battery-low", 0, 2, "Battery Low", kMagenta, true},
        {"battery-critical", 0, 4, "Battery Critical", kRed, true},
        {"battery-charging", 0, 8, "Battery Charging", kBlue, true},
        {"no-system-battery", 0, 128, "No Battery Status", kBlack, true},
        {"state-unknown", 0, U, "No Battery Status", kBlack, true},
        {"state-0-unchanged", 0, 0, nullptr, 0, true},
        {"state-9-unchanged", 0, 9, nullptr, 0, true},
        {"state-3-unchanged", 0, 3, nullptr, 0, true},
        {"source-2-unchanged", 2, 1, nullptr, 0, false},
        {"source-negative-unchanged", -1, 1, nullptr, 0, false},
    };
    for (const StatusRow &row : rows) {
        FakePlatform platform;
        platform.power = {{kChargePercent, 87}, {kPowerSource, row.source}, {kBatteryState, row.state}};
        PowerDisplay display = earlierDisplay();
        tmrBattery_Timer(platform, display);
        EXPECT_EQ(display.statusStringText, row.text ? row.text : kEarlierText) << row.name;
        EXPECT_EQ(display.statusStringColour, row.text ? row.colour : kEarlierColour) << row.name;
        EXPECT_EQ(platform.count("powerStatus 2"), row.stateRead ? 1u : 0u) << row.name;
        // The two halves are independent: the percentage follows the charge alone.
        EXPECT_EQ(display.statusText, "87% ") << row.name;
    }
}

TEST(BatteryMonitor, ReadsChargeThenSourceThenStateOncePerTick)
{
    FakePlatform platform;
    platform.power = {{kChargePercent, 87}, {kPowerSource, 0}, {kBatteryState, 1}};
    PowerDisplay display;
    tmrBattery_Timer(platform, display);
    // The expected order maps the reading numbers: 3 is the charge, 1 the source and 2 the state,
    // each read once in one tick.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"powerStatus 3", "powerStatus 1", "powerStatus 2"}));
}

TEST(BatteryMonitor, FollowsChangesFromTickToTick)
{
    FakePlatform platform;
    // One display is carried through every tick, so each step starts from what the previous tick
    // left.
    PowerDisplay display;

    // A desktop: nothing known of a battery.
    platform.power = {{kChargePercent, U}, {kPowerSource, 1}, {kBatteryState, 128}};
    tmrBattery_Timer(platform, display);
    EXPECT_FALSE(display.gaugeEnabled);
    EXPECT_EQ(display.statusStringText, "Unit is on AC Power");

    // The charge comes back: the gauge is enabled again.
    platform.power = {{kChargePercent, 87}, {kPowerSource, 0}, {kBatteryState, 1}};
    tmrBattery_Timer(platform, display);
    EXPECT_TRUE(display.gaugeEnabled);
    EXPECT_EQ(display.gaugeValue, 87.0f);
    EXPECT_EQ(display.statusText, "87% ");
    EXPECT_EQ(display.statusStringText, "Battery OK");

    // A state of no known meaning keeps the line; plugging in replaces it.
    platform.power[kBatteryState] = 9;
    tmrBattery_Timer(platform, display);
    EXPECT_EQ(display.statusStringText, "Battery OK");
    platform.power[kPowerSource] = 1;
    tmrBattery_Timer(platform, display);
    EXPECT_EQ(display.statusStringText, "Unit is on AC Power");
    EXPECT_EQ(display.statusStringColour, kGreen);
}

TEST(BatteryMonitor, AFailingReadingEndsTheTickAtThatStep)
{
    FakePlatform platform;
    platform.power = {{kChargePercent, 30}, {kPowerSource, 1}};
    // Throws on the source reading, the second of the three, after the charge has been read.
    platform.onCall = [](const std::string &call) {
        if (call == "powerStatus 1")
            throw Error(kErrorInternal, "source gone");
    };
    PowerDisplay display = earlierDisplay();
    // The tick does not catch the error; it reaches the caller.
    EXPECT_THROW(tmrBattery_Timer(platform, display), Error);
    // Gauge and colour had run; the status line and the percentage text had not.
    EXPECT_EQ(display.gaugeValue, 30.0f);
    EXPECT_EQ(display.statusColour, kMagenta);
    EXPECT_EQ(display.statusText, "60% ");
    EXPECT_EQ(display.statusStringText, kEarlierText);
}

} // namespace
