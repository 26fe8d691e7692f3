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
    float gaugeValue = 0.0f;               // prgBattery value, 0..100
    bool gaugeEnabled = false;             // prgBattery enabled state
    std::string percentText;               // lblStatus text
    Colour percentColour = kBlack;         // lblStatus text colour
    std::string statusText;                // lblStatusString text
    Colour statusColour = kMagenta;        // lblStatusString text colour
    bool operator==(const PowerDisplay &) const = default;
};

// One refresh of the power display from one reading of the power situation: gauge, percentage colour, power source
// line, then the percentage text.
void updatePowerDisplay(Platform &platform, PowerDisplay &display);
void updatePowerDisplay(const PowerStatus &status, PowerDisplay &display);

// Puts the charge into the gauge: the percentage, enabled; or empty and disabled when it is undetermined.
void updateBatteryGauge(const PowerStatus &status, PowerDisplay &display);

// Colours the percentage text by the band of the gauge's value.
void colourBatteryPercent(PowerDisplay &display);

// Writes the power source into the status line; on battery, the battery's state instead.
void showPowerSource(const PowerStatus &status, PowerDisplay &display);

// Writes the battery's state into the status line; a state of no known meaning leaves the line as it was.
void showBatteryStatus(BatteryState state, PowerDisplay &display);

} // namespace velmar
