#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

// The colours the power display writes its texts in; the window gives each its shade.
enum class DisplayColour { Black, Red, Green, Blue, Magenta };

// What the power controls of the main window show; the gauge's value is carried between the steps of a tick.
struct PowerDisplay {
    int gaugeValue = 0;                                  // the gauge's value, 0..100
    bool gaugeEnabled = false;                           // whether the gauge is enabled
    std::string percentText;                             // the percentage's text
    DisplayColour percentColour = DisplayColour::Black;  // the percentage's text colour
    std::string statusText;                              // the status line's text
    DisplayColour statusColour = DisplayColour::Magenta; // the status line's text colour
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
