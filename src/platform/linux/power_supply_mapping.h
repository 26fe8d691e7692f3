#pragma once

// The machine's power supplies as the system describes them, mapped onto the three power readings.

#include "platform/power_status.h"

#include <optional>
#include <string>
#include <vector>

namespace velmar::linux_backend {

// What was read of one power supply: each attribute's text exactly as read (a trailing newline or none), or nothing
// when its file is missing or could not be read. The names and values are those of the Linux power-supply class.
struct SupplyAttributes {
    std::string name;
    std::optional<std::string> type;          // "Battery", "Mains", "USB", "USB_PD", ...
    std::optional<std::string> online;        // 0 offline, 1 online, 2 online (programmable)
    std::optional<std::string> present;       // 0 or 1
    std::optional<std::string> scope;         // "System", "Device" or "Unknown"; absent means the whole system
    std::optional<std::string> status;        // "Charging", "Discharging", "Not charging", "Full", "Unknown"
    std::optional<std::string> capacity;      // percent
    std::optional<std::string> capacityLevel; // "Critical", "Low", "Normal", "High", "Full", "Unknown"
    std::optional<std::string> energyNow;     // µWh
    std::optional<std::string> energyFull;    // µWh
    std::optional<std::string> chargeNow;     // µAh
    std::optional<std::string> chargeFull;    // µAh
    std::optional<std::string> voltageMinDesign;  // µV, turns µAh into µWh
};

// Maps what was read of every listed supply onto the power situation. Never fails: whatever cannot be read, or
// contradicts itself, makes the readings it affects unknown.
PowerStatus mapPowerSupplies(const std::vector<SupplyAttributes> &supplies);

} // namespace velmar::linux_backend
