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
    display.percentText = std::to_string(display.gaugeValue) + "% ";
}

void updateBatteryGauge(const PowerStatus &status, PowerDisplay &display)
{
    // No system reports a charge past 254 (a byte whose 255 means unknown): such a value is no charge.
    if (status.chargePercent && *status.chargePercent >= 0 && *status.chargePercent < 255) {
        // More than the gauge holds is shown as full rather than refused, so the gauge never keeps a stale value.
        const int charge = *status.chargePercent;
        display.gaugeValue = charge > kFullCharge ? kFullCharge : charge;
        display.gaugeEnabled = true;
    } else {
        // Undetermined, or a value no charge can have.
        display.gaugeValue = 0;
        display.gaugeEnabled = false;
    }
}

void colourBatteryPercent(PowerDisplay &display)
{
    // Each band includes its lower limit: 25 is magenta and 50 green.
    const int value = display.gaugeValue;
    if (value < 25)
        display.percentColour = DisplayColour::Red;
    else if (value < 50)
        display.percentColour = DisplayColour::Magenta;
    else if (value < 75)
        display.percentColour = DisplayColour::Green;
    else
        display.percentColour = DisplayColour::Blue;
}

void showPowerSource(const PowerStatus &status, PowerDisplay &display)
{
    switch (status.source) {
    case PowerSource::Battery:
        showBatteryStatus(status.battery, display);
        break;
    case PowerSource::Mains:
        display.statusText = "Unit is on AC Power";
        display.statusColour = DisplayColour::Green;
        break;
    case PowerSource::Unknown:
        display.statusText = "AC Status Unknown";
        display.statusColour = DisplayColour::Red;
        break;
    case PowerSource::Unrecognised:
        break; // a value of no known meaning leaves the line as it was
    }
}

void showBatteryStatus(BatteryState state, PowerDisplay &display)
{
    const auto show = [&display](const char *text, DisplayColour colour) {
        display.statusText = text;
        display.statusColour = colour;
    };
    switch (state) {
    case BatteryState::High:
        show("Battery OK", DisplayColour::Green);
        break;
    case BatteryState::Low:
        show("Battery Low", DisplayColour::Magenta);
        break;
    case BatteryState::Critical:
        show("Battery Critical", DisplayColour::Red);
        break;
    case BatteryState::Charging:
        show("Battery Charging", DisplayColour::Blue);
        break;
    case BatteryState::NoSystemBattery:
    case BatteryState::Unknown:
        show("No Battery Status", DisplayColour::Black);
        break;
    case BatteryState::Unrecognised:
        break; // a value of no known meaning leaves the line as it was
    }
}

} // namespace velmar
