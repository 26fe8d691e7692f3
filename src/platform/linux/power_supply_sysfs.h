#pragma once

// Reads the kernel's power-supply class: one folder per supply, one small text file per attribute.

#include "platform/linux/power_supply_mapping.h"

#include <optional>
#include <string>
#include <vector>

namespace velmar::linux_backend {

// The attributes of every supply below root (normally /sys/class/power_supply), as read; nothing when root
// itself cannot be listed. Supplies that vanish while being read leave their attributes empty.
std::optional<std::vector<SupplyAttributes>> readPowerSupplies(const std::string &root);

} // namespace velmar::linux_backend
