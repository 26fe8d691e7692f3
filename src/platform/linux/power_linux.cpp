#include "platform/linux/linux_services.h"
#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"

#include <exception>

namespace velmar::linux_backend {

PowerStatus powerStatus(const std::string &sysfsRoot)
{
    try {
        const auto supplies = readPowerSupplies(sysfsRoot);
        if (!supplies)
            return {};
        return mapPowerSupplies(*supplies);
    } catch (const std::exception &) {
        // Out of memory while reading a few small files: the readings are unknown, the program goes on.
        return {};
    }
}

} // namespace velmar::linux_backend
