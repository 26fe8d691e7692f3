// The power display's refresh: the gauge and the coloured percentage follow the charge, the status line follows the
// power source and the battery state.

#include "fake_platform.h"
#include "power/power_display.h"

#include <gtest/gtest.h>

using namespace velmar;
using Colour = velmar::DisplayColour;
using velmar::test::FakePlatform;

namespace {

// What the status line held before the refresh: a value of no known meaning must leave exactly this.
constexpr const char *kEarlierText = "Battery Low";
constexpr DisplayColour kEarlierColour = DisplayColour::Magenta;

// Fills every field with a value no row expects, so each check shows whether the refresh wrote
// that field; the failing-reading test compares against a second call of this function, which
// gives the same display.
PowerDisplay earlierDisplay()
{
    PowerDisplay d;
    d.gaugeValue = 60;
    d.gaugeEnabled = true;
    d.percentText = "60% ";
    d.percentColour = DisplayColour::Green;
    d.statusText = kEarlierText;
    d.statusColour = kEarlierColour;
    return d;
}

// Builds the reading positionally: source, battery state, then charge, with std::nullopt when no
// charge is known.
PowerStatus status(PowerSource source, BatteryState battery, std::optional<int> charge)
{
    return {source, battery, charge};
}

// A charge of std::nullopt means no charge reading; value is the expected gauge position.
struct GaugeRow {
    const char *name;
    std::optional<int> charge;
    int value;
    bool enabled;
    const char *text;
    DisplayColour colour;
};

TEST(PowerDisplay, GaugeAndPercentageFollowTheCharge)
{
    // Bands by charge: under 25 red, 25 to 49 magenta, 50 to 74 green, 75 and up blue. Values from
    // 101 to 254 clamp to 100, so 254 shows "100% " in blue, while a missing charge, negatives,
    // 255 and 256 disable the gauge at 0 with "0% " in red.
    const GaugeRow rows[] = {
        {"undetermined", std::nullopt, 0, false, "0% ", Colour::Red},
        {"empty", 0, 0, true, "0% ", Colour::Red},
        {"24-red", 24, 24, true, "24% ", Colour::Red},
        {"25-magenta-band-includes-its-lower-limit", 25, 25, true, "25% ", Colour::Magenta},
        {"26-magenta", 26, 26, true, "26% ", Colour::Magenta},
        {"49-magenta", 49, 49, true, "49% ", Colour::Magenta},
        {"50-green-band-includes-its-lower-limit", 50, 50, true, "50% ", Colour::Green},
        {"51-green", 51, 51, true, "51% ", Colour::Green},
        {"74-green", 74, 74, true, "74% ", Colour::Green},
        {"75-blue", 75, 75, true, "75% ", Colour::Blue},
        {"87-blue", 87, 87, true, "87% ", Colour::Blue},
        {"100-blue", 100, 100, true, "100% ", Colour::Blue},
        {"101-shown-full", 101, 100, true, "100% ", Colour::Blue},
        {"254-shown-full", 254, 100, true, "100% ", Colour::Blue},
        {"negative-as-undetermined", -1, 0, false, "0% ", Colour::Red},
        {"255-as-undetermined", 255, 0, false, "0% ", Colour::Red},
        {"past-255-as-undetermined", 256, 0, false, "0% ", Colour::Red},
    };
    for (const GaugeRow &row : rows) {
        FakePlatform platform;
        // Mains and High hold the status line fixed, so only the charge varies between rows.
        platform.power = status(PowerSource::Mains, BatteryState::High, row.charge);
        PowerDisplay display = earlierDisplay();
        updatePowerDisplay(platform, display);
        EXPECT_EQ(display.gaugeValue, row.value) << row.name;
        EXPECT_EQ(display.gaugeEnabled, row.enabled) << row.name;
        EXPECT_EQ(display.percentText, row.text) << row.name;
        EXPECT_EQ(display.percentColour, row.colour) << row.name;
    }
}

// colour is checked only when text is set; otherwise the earlier colour must remain.
struct StatusRow {
    const char *name;
    PowerSource source;
    BatteryState state;
    const char *text; // nullptr: the line is left as it was
    DisplayColour colour;
};

TEST(PowerDisplay, StatusLineFollowsSourceAndState)
{
    using S = PowerSource;
    using B = BatteryState;
    // On mains the line is the AC line whatever the state, even Unrecognised. An Unknown source
    // gives a red line of its own. On battery each known state has its line, and Unknown shares
    // the black line of NoSystemBattery. Unrecognised in either field leaves the line as it was.
    const StatusRow rows[] = {
        {"mains", S::Mains, B::High, "Unit is on AC Power", Colour::Green},
        {"mains-while-charging", S::Mains, B::Charging, "Unit is on AC Power", Colour::Green},
        {"mains-state-unrecognised", S::Mains, B::Unrecognised, "Unit is on AC Power", Colour::Green},
        {"source-unknown", S::Unknown, B::High, "AC Status Unknown", Colour::Red},
        {"battery-ok", S::Battery, B::High, "Battery OK", Colour::Green},
        {"battery-low", S::Battery, B::Low, "Battery Low", Colour::Magenta},
        {"battery-critical", S::Battery, B::Critical, "Battery Critical", Colour::Red},
        {"battery-charging", S::Battery, B::Charging, "Battery Charging", Colour::Blue},
        {"no-system-battery", S::Battery, B::NoSystemBattery, "No Battery Status", Colour::Black},
        {"state-unknown", S::Battery, B::Unknown, "No Battery Status", Colour::Black},
        {"state-unrecognised-unchanged", S::Battery, B::Unrecognised, nullptr, Colour::Black},
        {"source-unrecognised-unchanged", S::Unrecognised, B::High, nullptr, Colour::Black},
    };
    for (const StatusRow &row : rows) {
        FakePlatform platform;
        // A charge of 87 falls in the blue band and is shown as "87% ".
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
    // A single powerStatus call carries source, state and charge together, so one refresh makes
    // exactly one call.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"powerStatus"}));
}

TEST(PowerDisplay, FollowsChangesFromRefreshToRefresh)
{
    FakePlatform platform;
    // One display is carried through every refresh, starting default-constructed.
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
    EXPECT_EQ(display.gaugeValue, 87);
    EXPECT_EQ(display.percentText, "87% ");
    EXPECT_EQ(display.statusText, "Battery OK");

    // A state of no known meaning keeps the line; plugging in replaces it.
    platform.power.battery = BatteryState::Unrecognised;
    updatePowerDisplay(platform, display);
    EXPECT_EQ(display.statusText, "Battery OK");
    // Mains replaces the kept line, though the state is still Unrecognised.
    platform.power.source = PowerSource::Mains;
    updatePowerDisplay(platform, display);
    EXPECT_EQ(display.statusText, "Unit is on AC Power");
    EXPECT_EQ(display.statusColour, DisplayColour::Green);
}

// A throwing reading must leave the display exactly as it was, so the refresh may write no field
// before the reading returns.
TEST(PowerDisplay, AFailingReadingChangesNothing)
{
    FakePlatform platform;
    platform.power = status(PowerSource::Mains, BatteryState::High, 30);
    // The fake calls onCall with "powerStatus" before handing back the reading, so the throw comes
    // from the only reading a refresh makes.
    platform.onCall = [](const std::string &call) {
        if (call == "powerStatus")
            throw Error(ErrorNumber::Internal, "source gone");
    };
    PowerDisplay display = earlierDisplay();
    EXPECT_THROW(updatePowerDisplay(platform, display), Error);
    // Compares whole displays with PowerDisplay's equality, so a change to any field fails the
    // check.
    EXPECT_EQ(display, earlierDisplay());
}

} // namespace
