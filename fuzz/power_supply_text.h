#pragma once

// Power supplies written as text, for the fuzz targets and their seeds:
//
//   [BAT0]                 starts a supply folder
//   type=Battery           an attribute file holding "Battery\n", as the kernel writes it
//   capacity:87            an attribute file holding "87", no newline
//
// Attribute names are the kernel's file names; lines of any other shape, and attributes no supply reads, are skipped.

#include "platform/linux/power_supply_mapping.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::fuzz {

using linux_backend::SupplyAttributes;

struct AttributeFile {
    const char *name;
    std::optional<std::string> SupplyAttributes::*field;
};

// Every attribute file the reader looks at, with the field it fills.
inline constexpr AttributeFile kAttributeFiles[] = {
    {"type", &SupplyAttributes::type},
    {"online", &SupplyAttributes::online},
    {"present", &SupplyAttributes::present},
    {"scope", &SupplyAttributes::scope},
    {"status", &SupplyAttributes::status},
    {"capacity", &SupplyAttributes::capacity},
    {"capacity_level", &SupplyAttributes::capacityLevel},
    {"energy_now", &SupplyAttributes::energyNow},
    {"energy_full", &SupplyAttributes::energyFull},
    {"charge_now", &SupplyAttributes::chargeNow},
    {"charge_full", &SupplyAttributes::chargeFull},
    {"voltage_min_design", &SupplyAttributes::voltageMinDesign},
};

// More supplies than any machine lists: keeps one input cheap.
inline constexpr std::size_t kMostSupplies = 32;

inline std::vector<SupplyAttributes> parseSupplies(std::string_view text)
{
    std::vector<SupplyAttributes> supplies;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            if (supplies.size() == kMostSupplies)
                break;
            supplies.emplace_back().name = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t separator = line.find_first_of("=:");
        if (separator == std::string_view::npos || supplies.empty())
            continue;
        const std::string_view name = line.substr(0, separator);
        std::string value(line.substr(separator + 1));
        if (line[separator] == '=')
            value += '\n';
        for (const AttributeFile &file : kAttributeFiles)
            if (name == file.name)
                supplies.back().*file.field = std::move(value);
    }
    return supplies;
}

} // namespace velmar::fuzz
