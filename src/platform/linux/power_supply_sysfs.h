#pragma once

// Reads the kernel's power-supply class: one folder per supply, holding its uevent (every attribute at once) and one
// small text file per attribute.

#include "platform/linux/power_supply_mapping.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::linux_backend {

// An attribute the reader takes: its file in the supply's folder, its key in the supply's uevent, the field it fills.
struct SupplyAttributeName {
    const char *file;
    std::string_view ueventKey;
    Attribute SupplyAttributes::*field;
};

inline constexpr std::array<SupplyAttributeName, 12> kSupplyAttributeNames{{
    {"type", "POWER_SUPPLY_TYPE", &SupplyAttributes::type},
    {"online", "POWER_SUPPLY_ONLINE", &SupplyAttributes::online},
    {"present", "POWER_SUPPLY_PRESENT", &SupplyAttributes::present},
    {"scope", "POWER_SUPPLY_SCOPE", &SupplyAttributes::scope},
    {"status", "POWER_SUPPLY_STATUS", &SupplyAttributes::status},
    {"capacity", "POWER_SUPPLY_CAPACITY", &SupplyAttributes::capacity},
    {"capacity_level", "POWER_SUPPLY_CAPACITY_LEVEL", &SupplyAttributes::capacityLevel},
    {"energy_now", "POWER_SUPPLY_ENERGY_NOW", &SupplyAttributes::energyNow},
    {"energy_full", "POWER_SUPPLY_ENERGY_FULL", &SupplyAttributes::energyFull},
    {"charge_now", "POWER_SUPPLY_CHARGE_NOW", &SupplyAttributes::chargeNow},
    {"charge_full", "POWER_SUPPLY_CHARGE_FULL", &SupplyAttributes::chargeFull},
    {"voltage_min_design", "POWER_SUPPLY_VOLTAGE_MIN_DESIGN", &SupplyAttributes::voltageMinDesign},
}};

// The longest attribute file the reader takes: every attribute read is a word or a number.
inline constexpr std::size_t kLongestAttribute = 64;
// The longest uevent the reader takes: the kernel hands out one page at most.
inline constexpr std::size_t kLongestUevent = 4096;

// The attributes a supply's uevent names ("POWER_SUPPLY_CAPACITY=87" lines); those it does not name are absent.
// The kernel leaves out of it what the driver cannot tell at the moment, as if the supply had no such attribute.
SupplyAttributes attributesFromUevent(std::string_view uevent);

// The attributes of every supply below root (normally /sys/class/power_supply); nothing when root itself cannot be
// listed. Each file is opened without blocking and read only when it is a regular file, in one read of a bounded
// length. A supply gone between the listing and the reading is left out; a supply folder or uevent that is there but
// cannot be read gives an unreadable supply; within a folder read file by file, only a missing file is an absent
// attribute.
std::optional<std::vector<SupplyAttributes>> readPowerSupplies(const std::string &root);

} // namespace velmar::linux_backend
