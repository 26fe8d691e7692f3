// The power display's refresh: the gauge and the coloured percentage follow the charge, the status line follows the
// power source and the battery state.

#include "power/power_display.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

using namespace velmar;
using velmar::test::FakePlatform;

namespace {

// What the status line held before the refresh: a value of no known meaning must leave exactly this.
constexpr const char *kEarlierText = "Battery Low";
constexpr Colour kEarlierColour = kMagenta;

PowerDisplay earlierDisplay()
{
    PowerDisplay d;
    d.gaugeValue = 60.0f;
    d.gaugeEnabled = true;
    d.percentText = "60% ";
    d.percentColour = kGreen;
    d.statusText = kEarlierText;
    d.statusColour = kEarlierColour;
    return d;
}

PowerStatus status(PowerSource source, BatteryState battery, std::optional<int> charge)
{
    return {source, battery, charge};
}

struct GaugeRow {
    const char *name;
    std::optional<int> charge;
    float value;
    bool enabled;
    const char *text;
    Colour colour;
};

TEST(PowerDisplay, GaugeAndPercentageFollowTheCharge)
{
    const GaugeRow rows[] = {
        {"undetermined", std::nullopt, 0.0f, false, "0% ", kRed},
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
        {"255-as-undetermined", 255, 0.0f, false, "0% ", kRed},
        {"past-255-as-undetermined", 256, 0.0f, false, "0% ", kRed},
    };
    for (const GaugeRow &row : rows) {
        FakePlatform platform;
        platform.power = status(PowerSource::Mains, BatteryState::High, row.charge);
        PowerDisplay display = earlierDisplay();
        updatePowerDisplay(platform, display);
        EXPECT_EQ(display.gaugeValue, row.value) << row.name;
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.name;
        EXPECT_EQ(display.percentText, row.text) << row.name;
        EXPECT_EQ(display.percentColour, row.colour) << row.name;
    }
}

struct StatusRow {
    const char *name;
    PowerSource source;
    BatteryState state;
    const char *text;  // nullptr: the line is left as it was
    Colour colour;
};

TEST(PowerDisplay, StatusLineFollowsSourceAndState)
{
    using S = PowerSource;
    using B = BatteryState;
    const StatusRow rows[] = {
        {"mains", S::Mains, B::High, "Unit is on AC Power", kGreen},
        {"mains-while-charging", S::Mains, B::Charging, "Unit is on AC Power", kGreen},
        {"mains-state-unrecognised", S::Mains, B::Unrecognised, "Unit is on AC Power", kGreen},
        {"source-unknown", S::Unknown, B::High, "AC Status Unknown", kRed},
        {"battery-ok", S::Battery, B::High, "Battery OK", kGreen},
        {"battery-low", S::Battery, B::Low, "Battery Low", kMagenta},
        {"battery-critical", S::Battery, B::Critical, "Battery Critical", kRed},
        {"battery-charging", S::Battery, B::Charging, "Battery Charging", kBlue},
        {"no-system-battery", S::Battery, B::NoSystemBattery, "No Battery Status", kBlack},
        {"state-unknown", S::Battery, B::Unknown, "No Battery Status", kBlack},
        {"state-unrecognised-unchanged", S::Battery, B::Unrecognised, nullptr, 0},
        {"source-unrecognised-unchanged", S::Unrecognised, B::High, nullptr, 0},
    };
    for (const StatusRow &row : rows) {
        FakePlatform platform;
        platform.power = status(row.source, row.state, 87);
        PowerDisplay display = earlierDisplay();
        updatePowerDisplay(platform, display);
        EXPECT_EQ(display.statusText, row.text ? row.text : kEarlierText) << row.name;
        EXPECT_EQ(display.statusColour, row.text ? row.colour : kEarlierColour) << row.name;
        // The two halves are independent: the percentage follows the charge alone.
        EXPECT_EQ(display.percentText, "87% ") << row.name;
    }
}

TEST(PowerDisplay, ReadsThePowerSituationOncePerRefresh)
{
    FakePlatform platform;
    platform.power = status(PowerSource::Battery, BatteryState::High, 87);
    PowerDisplay display;
    updatePowerDisplay(platform, display);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"powerStatus"}));
}

TEST(PowerDisplay, FollowsChangesFromRefreshToRefresh)
{
    FakePlatform platform;
    PowerDisplay display;

    // A desktop: nothing known of a battery.
    platform.power = status(PowerSource::Mains, BatteryState::NoSystemBattery, std::nullopt);
    updatePowerDisplay(platform, display);
    EXPECT_FALSE(display.gaugeEnabled);
    EXPECT_EQ(display.statusText, "Unit is on AC Power");

    // The charge comes back: the gauge is enabled again.
    platform.power = status(PowerSource::Battery, BatteryState::High, 87);
    updatePowerDisplay(platform, display);
    EXPECT_TRUE(display.gaugeEnabled);
    EXPECT_EQ(display.gaugeValue, 87.0f);
    EXPECT_EQ(display.percentText, "87% ");
    EXPECT_EQ(display.statusText, "Battery OK");

    // A state of no known meaning keeps the line; plugging in replaces it.
    platform.power.battery = BatteryState::Unrecognised;
    updatePowerDisplay(platform, display);
    EXPECT_EQ(display.statusText, "Battery OK");
    platform.power.source = PowerSource::Mains;
    updatePowerDisplay(platform, display);
    EXPECT_EQ(display.statusText, "Unit is on AC Power");
    EXPECT_EQ(display.statusColour, kGreen);
}

TEST(PowerDisplay, AFailingReadingChangesNothing)
{
    FakePlatform platform;
    platform.power = status(PowerSource::Mains, BatteryState::High, 30);
    platform.onCall = [](const std::string &call) {
        if (call == "powerStatus")
            throw Error(ErrorNumber::Internal, "source gone");
    };
    PowerDisplay display = earlierDisplay();
    EXPECT_THROW(updatePowerDisplay(platform, display), Error);
    EXPECT_EQ(display, earlierDisplay());
}

} // namespace
