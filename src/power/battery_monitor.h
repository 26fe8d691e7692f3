#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar {

// 24-bit colours, red in the low byte.
using Colour = std::uint32_t;
constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x008000;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kMagenta = 0xFF00FF;

// What the power controls of the main window show; the gauge's value is carried between the steps of a tick.
struct PowerDisplay {
    float gaugeValue = 0.0f;           // prgBattery value, 0..100
    bool gaugeEnabled = false;         // prgBattery enabled state
    std::string statusText;            // lblStatus text
    Colour statusColour = kBlack;      // lblStatus text colour
    std::string statusStringText;      // lblStatusString text
    Colour statusStringColour = kMagenta;  // lblStatusString text colour
    bool operator==(const PowerDisplay &) const = default;
};

// One tick of the power monitor: gauge, percentage colour, power source line, then the percentage text.
void tmrBattery_Timer(Platform &platform, PowerDisplay &display);

// Reads the charge into the gauge: the percentage, enabled; or empty and disabled when it is undetermined.
void UpdateBatteryGauge(Platform &platform, PowerDisplay &display);

// Colours the percentage text by the band of the gauge's value.
void ColorBatteryPercent(PowerDisplay &display);

// Writes the power source into the status line; on battery, the battery's state instead.
void ShowPowerSource(Platform &platform, PowerDisplay &display);

// Writes the battery's state into the status line; codes it does not know leave the line as it was.
void ShowBatteryStatus(Platform &platform, PowerDisplay &display);

} // namespace velmar
