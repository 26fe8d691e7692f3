#pragma once

// The codes of the three power readings, besides kPowerUnknown (platform.h) which every reading may take.

namespace velmar {

// Power source.
constexpr int kOnBattery = 0;
constexpr int kOnMains = 1;

// Battery state.
constexpr int kBatteryHigh = 1;
constexpr int kBatteryLow = 2;
constexpr int kBatteryCritical = 4;
constexpr int kBatteryCharging = 8;
constexpr int kNoSystemBattery = 128;

// Charge percent: 0 to 100.
constexpr int kFullCharge = 100;

} // namespace velmar
