// The power readings from GetSystemPowerStatus, as the system reports them, and what the power display makes of them.

#include "platform/win/win_services.h"
#include "power/power_display.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

using namespace velmar;
using namespace velmar::test;

TEST(WindowsPower, ReadingsComeThroughAsTheSystemReportsThem)
{
    SYSTEM_POWER_STATUS status{};
    ASSERT_TRUE(GetSystemPowerStatus(&status));
    const auto platform = makePlatform();
    EXPECT_EQ(platform->powerStatus(),
              win_backend::powerStatusOf({status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent}));
    RecordProperty("ACLineStatus", status.ACLineStatus);
    RecordProperty("BatteryFlag", status.BatteryFlag);
    RecordProperty("BatteryLifePercent", status.BatteryLifePercent);
}

TEST(WindowsPower, OnMainsWithoutBatteryTheDisplaySaysSo)
{
    SYSTEM_POWER_STATUS status{};
    ASSERT_TRUE(GetSystemPowerStatus(&status));
    // Wine on a machine without a battery: mains power, no system battery, charge undetermined.
    if (status.ACLineStatus != 1 || status.BatteryFlag != 128 || status.BatteryLifePercent != 255)
        GTEST_SKIP() << "this machine reports " << int(status.ACLineStatus) << " " << int(status.BatteryFlag) << " "
                     << int(status.BatteryLifePercent) << ", not mains power without a battery";
    const auto platform = makePlatform();
    PowerDisplay display;
    updatePowerDisplay(*platform, display);
    EXPECT_EQ(display.statusText, "Unit is on AC Power");
    EXPECT_EQ(display.statusColour, DisplayColour::Green);
    EXPECT_EQ(display.gaugeValue, 0);
    EXPECT_FALSE(display.gaugeEnabled);
    EXPECT_EQ(display.percentText, "0% ");
    EXPECT_EQ(display.percentColour, DisplayColour::Red);
}

TEST(WindowsPower, SystemCodesMapOntoThePowerSituation)
{
    using S = PowerSource;
    using B = BatteryState;
    struct Row {
        const char *name;
        win_backend::PowerFields fields;
        PowerStatus status;
    };
    // The battery flag is a set of bits: high or low or critical, plus charging; only the single values have a
    // meaning of their own, and a combination reaches the display as unrecognised (it keeps its line).
    const Row rows[] = {
        {"mains-no-battery", {1, 128, 255}, {S::Mains, B::NoSystemBattery, std::nullopt}},
        {"battery-high", {0, 1, 87}, {S::Battery, B::High, 87}},
        {"battery-low", {0, 2, 20}, {S::Battery, B::Low, 20}},
        {"battery-critical", {0, 4, 3}, {S::Battery, B::Critical, 3}},
        {"battery-charging", {1, 8, 60}, {S::Mains, B::Charging, 60}},
        {"mains-high-and-charging", {1, 9, 70}, {S::Mains, B::Unrecognised, 70}},
        {"battery-medium-no-bit-set", {0, 0, 50}, {S::Battery, B::Unrecognised, 50}},
        {"source-of-no-meaning", {2, 1, 50}, {S::Unrecognised, B::High, 50}},
        {"all-undetermined", {255, 255, 255}, {S::Unknown, B::Unknown, std::nullopt}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(win_backend::powerStatusOf(row.fields), row.status) << row.name;
}
