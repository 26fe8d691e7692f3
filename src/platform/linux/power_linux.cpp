#include "platform/linux/linux_services.h"
#include "platform/linux/power_supply_sysfs.h"

#include "power/power_supplies.h"

#include <exception>

namespace velmar::linux_backend {

int powerStatus(const std::string &sysfsRoot, int which)
{
    try {
        const auto supplies = readPowerSupplies(sysfsRoot);
        if (!supplies)
            return kPowerUnknown;
        return mapPowerSupplies(*supplies).reading(which);
    } catch (const std::exception &) {
        // Out of memory while reading a few small files: the reading is undetermined, the program goes on.
        return kPowerUnknown;
    }
}

} // namespace velmar::linux_backend
