/*
 * Turns the system's power status into a PowerStatus: the AC-line byte picks the source, the
 * battery-flag byte picks one state, and the percentage becomes the charge. powerStatusOf only
 * translates, so it takes any fields; powerStatus fetches them and returns a default-built
 * PowerStatus when the fetch fails.
 */
#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

namespace velmar::win_backend {

namespace {

PowerSource sourceOf(std::uint8_t acLineStatus)
{
    switch (acLineStatus) {
    case 0:
        return PowerSource::Battery;
    case 1:
        return PowerSource::Mains;
    case 255:
        return PowerSource::Unknown;
    default:
        return PowerSource::Unrecognised;
    }
}

BatteryState stateOf(std::uint8_t batteryFlag)
{
    switch (batteryFlag) {
    case 1:
        return BatteryState::High;
    case 2:
        return BatteryState::Low;
    case 4:
        return BatteryState::Critical;
    case 8:
        return BatteryState::Charging;
    case 128:
        return BatteryState::NoSystemBattery;
    case 255:
        return BatteryState::Unknown;
    default:
        return BatteryState::Unrecognised; // e.g. 9, high and charging: the status line stays as it was
    }
}

} // namespace

PowerStatus powerStatusOf(const PowerFields &fields)
{
    PowerStatus status;
    status.source = sourceOf(fields.acLineStatus);
    status.battery = stateOf(fields.batteryFlag);
    // Only 255 leaves the charge empty; 101 to 254 pass through as they are, and the display then
    // shows them as full.
    if (fields.batteryLifePercent != 255)
        status.chargePercent = fields.batteryLifePercent;
    return status;
}

PowerStatus powerStatus()
{
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status))
        return {};
    return powerStatusOf({status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent});
}

} // namespace velmar::win_backend
