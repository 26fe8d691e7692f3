#pragma once

// The power situation as the system reports it, in the program's own terms.

#include <optional>

namespace velmar {

// Where the machine takes its power from.
enum class PowerSource {
    Battery,
    Mains,
    Unknown,      // the system cannot tell
    Unrecognised, // the system answered with a value of no known meaning
};

// The state of the system battery.
enum class BatteryState {
    High,
    Low,
    Critical,
    Charging,
    NoSystemBattery,
    Unknown,      // the system cannot tell
    Unrecognised, // the system answered with a value (or mix of values) of no known meaning
};

// One reading of the power situation; the charge is empty when undetermined. A charge above 100 is passed on as the
// system reported it: the power display decides how to show it.
struct PowerStatus {
    PowerSource source = PowerSource::Unknown;
    BatteryState battery = BatteryState::Unknown;
    std::optional<int> chargePercent;
    bool operator==(const PowerStatus &) const = default;
};

// The charge of a full battery, in percent.
constexpr int kFullCharge = 100;

} // namespace velmar
