#include "power/battery_monitor.h"

#include "power/power_codes.h"

namespace velmar {

void tmrBattery_Timer(Platform &platform, PowerDisplay &display)
{
    UpdateBatteryGauge(platform, display);
    ColorBatteryPercent(display);
    ShowPowerSource(platform, display);
    // The gauge only ever holds whole numbers from 0 to 100.
    display.statusText = std::to_string(static_cast<int>(display.gaugeValue)) + "% ";
}

void UpdateBatteryGauge(Platform &platform, PowerDisplay &display)
{
    const int charge = platform.powerStatus(kChargePercent);
    if (charge >= 0 && charge < kPowerUnknown) {
        // More than the gauge holds is shown as full rather than refused, so the gauge never keeps a stale value.
        display.gaugeValue = static_cast<float>(charge > kFullCharge ? kFullCharge : charge);
        display.gaugeEnabled = true;
    } else {
        // Undetermined, or a value no charge can have.
        display.gaugeValue = 0.0f;
        display.gaugeEnabled = false;
    }
}

void ColorBatteryPercent(PowerDisplay &display)
{
    // Each band includes its lower limit: 25 is magenta and 50 green.
    const float value = display.gaugeValue;
    if (value < 25.0f)
        display.statusColour = kRed;
    else if (value < 50.0f)
        display.statusColour = kMagenta;
    else if (value < 75.0f)
        display.statusColour = kGreen;
    else
        display.statusColour = kBlue;
}

void ShowPowerSource(Platform &platform, PowerDisplay &display)
{
    switch (platform.powerStatus(kPowerSource)) {
    case kOnBattery:
        ShowBatteryStatus(platform, display);
        break;
    case kOnMains:
        display.statusStringText = "Unit is on AC Power";
        display.statusStringColour = kGreen;
        break;
    case kPowerUnknown:
        display.statusStringText = "AC Status Unknown";
        display.statusStringColour = kRed;
        break;
    default:
        break;  // a code of no known meaning leaves the line as it was
    }
}

void ShowBatteryStatus(Platform &platform, PowerDisplay &display)
{
    const auto show = [&display](const char *text, Colour colour) {
        display.statusStringText = text;
        display.statusStringColour = colour;
    };
    switch (platform.powerStatus(kBatteryState)) {
    case kBatteryHigh:
        show("Battery OK", kGreen);
        break;
    case kBatteryLow:
        show("Battery Low", kMagenta);
        break;
    case kBatteryCritical:
        show("Battery Critical", kRed);
        break;
    case kBatteryCharging:
        show("Battery Charging", kBlue);
        break;
    case kNoSystemBattery:
    case kPowerUnknown:
        show("No Battery Status", kBlack);
        break;
    default:
        break;  // a code of no known meaning leaves the line as it was
    }
}

} // namespace velmar
