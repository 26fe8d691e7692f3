// The power readings from GetSystemPowerStatus, as the system reports them, and what the power display makes of them.

#include "platform/win/win_services.h"
#include "power/battery_monitor.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

using namespace velmar;
using namespace velmar::test;

TEST(WindowsPower, ReadingsComeThroughAsTheSystemReportsThem)
{
    SYSTEM_POWER_STATUS status{};
    ASSERT_TRUE(GetSystemPowerStatus(&status));
    const auto platform = makePlatform();
    EXPECT_EQ(platform->powerStatus(kPowerSource), status.ACLineStatus);
    EXPECT_EQ(platform->powerStatus(kBatteryState), status.BatteryFlag);
    EXPECT_EQ(platform->powerStatus(kChargePercent), status.BatteryLifePercent);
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
    tmrBattery_Timer(*platform, display);
    EXPECT_EQ(display.statusStringText, "Unit is on AC Power");
    EXPECT_EQ(display.statusStringColour, kGreen);
    EXPECT_EQ(display.gaugeValue, 0.0f);
    EXPECT_FALSE(display.gaugeEnabled);
    EXPECT_EQ(display.statusText, "0% ");
    EXPECT_EQ(display.statusColour, kRed);
}

TEST(WindowsPower, SystemCodesPassThroughUnchanged)
{
    struct Row {
        const char *name;
        win_backend::PowerFields fields;
        int source, state, charge;
    };
    // The battery flag is a set of bits: high or low or critical, plus charging; the program's codes are the single
    // values, and a combination reaches the display as the number the system reports.
    const Row rows[] = {
        {"mains-no-battery", {1, 128, 255}, 1, 128, 255},
        {"battery-high", {0, 1, 87}, 0, 1, 87},
        {"mains-high-and-charging", {1, 9, 70}, 1, 9, 70},
        {"battery-medium-no-bit-set", {0, 0, 50}, 0, 0, 50},
        {"all-undetermined", {255, 255, 255}, 255, 255, 255},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(win_backend::powerReading(row.fields, kPowerSource), row.source) << row.name;
        EXPECT_EQ(win_backend::powerReading(row.fields, kBatteryState), row.state) << row.name;
        EXPECT_EQ(win_backend::powerReading(row.fields, kChargePercent), row.charge) << row.name;
        EXPECT_EQ(win_backend::powerReading(row.fields, 4), kPowerUnknown) << row.name;
    }
}
