#pragma once

// The power situation in the classic codes, so each expectation reads as one short row: source 0 battery, 1 mains;
// state 1 high, 2 low, 4 critical, 8 charging, 128 no system battery; 255 unknown; 254 unrecognised.

#include "platform/power_status.h"

#include <ostream>

namespace velmar::test {

struct PowerCodes {
    int powerSource;
    int batteryState;
    int chargePercent;
    bool operator==(const PowerCodes &) const = default;
};

inline void PrintTo(const PowerCodes &codes, std::ostream *os)
{
    *os << "{source " << codes.powerSource << ", state " << codes.batteryState << ", charge " << codes.chargePercent
        << "}";
}

constexpr int U = 255;

inline PowerCodes codesOf(const PowerStatus &status)
{
    int source = 254;
    switch (status.source) {
    case PowerSource::Battery: source = 0; break;
    case PowerSource::Mains: source = 1; break;
    case PowerSource::Unknown: source = U; break;
    case PowerSource::Unrecognised: break;
    }
    int state = 254;
    switch (status.battery) {
    case BatteryState::High: state = 1; break;
    case BatteryState::Low: state = 2; break;
    case BatteryState::Critical: state = 4; break;
    case BatteryState::Charging: state = 8; break;
    case BatteryState::NoSystemBattery: state = 128; break;
    case BatteryState::Unknown: state = U; break;
    case BatteryState::Unrecognised: break;
    }
    return {source, state, status.chargePercent.value_or(U)};
}

} // namespace velmar::test
