#include "power/power_display.h"

namespace velmar {

void updatePowerDisplay(Platform &platform, PowerDisplay &display)
{
    updatePowerDisplay(platform.powerStatus(), display);
}

void updatePowerDisplay(const PowerStatus &status, PowerDisplay &display)
{
    updateBatteryGauge(status, display);
    colourBatteryPercent(display);
    showPowerSource(status, display);
    // The gauge only ever holds whole numbers from 0 to 100.
    display.percentText = std::to_string(static_cast<int>(display.gaugeValue)) + "% ";
}

void updateBatteryGauge(const PowerStatus &status, PowerDisplay &display)
{
    // No system reports a charge past 254 (a byte whose 255 means unknown): such a value is no charge.
    if (status.chargePercent && *status.chargePercent >= 0 && *status.chargePercent < 255) {
        // More than the gauge holds is shown as full rather than refused, so the gauge never keeps a stale value.
        const int charge = *status.chargePercent;
        display.gaugeValue = static_cast<float>(charge > kFullCharge ? kFullCharge : charge);
        display.gaugeEnabled = true;
    } else {
        // Undetermined, or a value no charge can have.
        display.gaugeValue = 0.0f;
        display.gaugeEnabled = false;
    }
}

void colourBatteryPercent(PowerDisplay &display)
{
    // Each band includes its lower limit: 25 is magenta and 50 green.
    const float value = display.gaugeValue;
    if (value < 25.0f)
        display.percentColour = kRed;
    else if (value < 50.0f)
        display.percentColour = kMagenta;
    else if (value < 75.0f)
        display.percentColour = kGreen;
    else
        display.percentColour = kBlue;
}

void showPowerSource(const PowerStatus &status, PowerDisplay &display)
{
    switch (status.source) {
    case PowerSource::Battery:
        showBatteryStatus(status.battery, display);
        break;
    case PowerSource::Mains:
        display.statusText = "Unit is on AC Power";
        display.statusColour = kGreen;
        break;
    case PowerSource::Unknown:
        display.statusText = "AC Status Unknown";
        display.statusColour = kRed;
        break;
    case PowerSource::Unrecognised:
        break;  // a value of no known meaning leaves the line as it was
    }
}

void showBatteryStatus(BatteryState state, PowerDisplay &display)
{
    const auto show = [&display](const char *text, Colour colour) {
        display.statusText = text;
        display.statusColour = colour;
    };
    switch (state) {
    case BatteryState::High:
        show("Battery OK", kGreen);
        break;
    case BatteryState::Low:
        show("Battery Low", kMagenta);
        break;
    case BatteryState::Critical:
        show("Battery Critical", kRed);
        break;
    case BatteryState::Charging:
        show("Battery Charging", kBlue);
        break;
    case BatteryState::NoSystemBattery:
    case BatteryState::Unknown:
        show("No Battery Status", kBlack);
        break;
    case BatteryState::Unrecognised:
        break;  // a value of no known meaning leaves the line as it was
    }
}

} // namespace velmar
