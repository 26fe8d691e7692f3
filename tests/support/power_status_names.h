#pragma once

// The power situation in its enum names, for table rows ({PowerSource::Battery, BatteryState::High, 87}), for
// gtest's messages and for a reading handed over as one line of text by a helper process.

#include "platform/power_status.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace velmar {

namespace test {

// A charge the system could not determine, in a row of a table.
inline constexpr std::nullopt_t kNoCharge = std::nullopt;

inline const char *nameOf(PowerSource source)
{
    switch (source) {
    case PowerSource::Battery:
        return "Battery";
    case PowerSource::Mains:
        return "Mains";
    case PowerSource::Unknown:
        return "Unknown";
    case PowerSource::Unrecognised:
        return "Unrecognised";
    }
    return "?";
}

inline const char *nameOf(BatteryState state)
{
    switch (state) {
    case BatteryState::High:
        return "High";
    case BatteryState::Low:
        return "Low";
    case BatteryState::Critical:
        return "Critical";
    case BatteryState::Charging:
        return "Charging";
    case BatteryState::NoSystemBattery:
        return "NoSystemBattery";
    case BatteryState::Unknown:
        return "Unknown";
    case BatteryState::Unrecognised:
        return "Unrecognised";
    }
    return "?";
}

// "Battery High 87"; "-" for an undetermined charge.
inline std::string powerStatusText(const PowerStatus &status)
{
    return std::string(nameOf(status.source)) + " " + nameOf(status.battery) + " " +
           (status.chargePercent ? std::to_string(*status.chargePercent) : "-");
}

// The reading powerStatusText wrote; nothing when the text is not one.
inline std::optional<PowerStatus> powerStatusFromText(const std::string &text)
{
    std::istringstream in(text);
    std::string source, battery, charge;
    if (!(in >> source >> battery >> charge))
        return std::nullopt;
    PowerStatus status;
    bool sourceKnown = false;
    for (PowerSource s : {PowerSource::Battery, PowerSource::Mains, PowerSource::Unknown, PowerSource::Unrecognised})
        if (source == nameOf(s)) {
            status.source = s;
            sourceKnown = true;
        }
    bool batteryKnown = false;
    for (BatteryState b : {BatteryState::High, BatteryState::Low, BatteryState::Critical, BatteryState::Charging,
                           BatteryState::NoSystemBattery, BatteryState::Unknown, BatteryState::Unrecognised})
        if (battery == nameOf(b)) {
            status.battery = b;
            batteryKnown = true;
        }
    if (!sourceKnown || !batteryKnown)
        return std::nullopt;
    if (charge != "-") {
        try {
            status.chargePercent = std::stoi(charge);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    return status;
}

} // namespace test

// How gtest prints a reading: {PowerSource::Battery, BatteryState::High, 87}.
inline void PrintTo(const PowerStatus &status, std::ostream *os)
{
    *os << "{PowerSource::" << test::nameOf(status.source) << ", BatteryState::" << test::nameOf(status.battery) << ", "
        << (status.chargePercent ? std::to_string(*status.chargePercent) : "kNoCharge") << "}";
}

} // namespace velmar
