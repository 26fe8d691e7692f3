#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

namespace velmar::win_backend {

int powerReading(const PowerFields &fields, int which)
{
    // The system's own codes are the program's codes; combined battery flags (e.g. 9 = high and charging) pass
    // through unchanged.
    switch (which) {
    case kPowerSource:
        return fields.acLineStatus;
    case kBatteryState:
        return fields.batteryFlag;
    case kChargePercent:
        return fields.batteryLifePercent;
    default:
        return kPowerUnknown;
    }
}

int powerStatus(int which)
{
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status))
        return kPowerUnknown;
    return powerReading({status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent}, which);
}

} // namespace velmar::win_backend
