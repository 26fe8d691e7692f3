// Fuzzes the mapping of power supplies onto the power situation: any supplies at all map to states the power display
// knows, and a device's own supplies never change them. The same input, taken as a supply's uevent, gives values that
// are lines of it.

#include "power_supply_text.h"

#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace velmar;
using namespace velmar::linux_backend;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "power supply mapping: %s\n", what);
        std::abort();
    }
}

void checkStatus(const PowerStatus &status)
{
    check(status.source != PowerSource::Unrecognised, "the kernel's supplies gave a source of no known meaning");
    check(status.battery != BatteryState::Unrecognised,
          "the kernel's supplies gave a battery state of no known meaning");
    check(!status.chargePercent || (*status.chargePercent >= 0 && *status.chargePercent <= kFullCharge),
          "charge percent outside 0..100");
    check(status.battery != BatteryState::NoSystemBattery || !status.chargePercent,
          "a charge percent without a system battery");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<SupplyAttributes> supplies =
        fuzz::parseSupplies(std::string_view(reinterpret_cast<const char *>(data), size));
    const PowerStatus status = mapPowerSupplies(supplies);
    checkStatus(status);

    // The same supplies again, each also reported as a device's own (a mouse, a headset): nothing changes.
    const std::size_t count = supplies.size();
    for (std::size_t i = 0; i < count; ++i) {
        SupplyAttributes device = supplies[i];
        device.scope = "Device\n";
        supplies.push_back(std::move(device));
    }
    check(mapPowerSupplies(supplies) == status, "a device's own supply changed the readings");

    // The same bytes as a supply's uevent: every value it gives is one line of it, and maps as well.
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    SupplyAttributes fromUevent = attributesFromUevent(text);
    for (const auto &attribute : kSupplyAttributeNames) {
        const Attribute &value = fromUevent.*attribute.field;
        check(!value.isUnreadable(), "a uevent's value came out unreadable");
        check(!value || (value->find('\n') == std::string::npos &&
                         text.find(std::string(attribute.ueventKey) + "=" + *value) != std::string_view::npos),
              "a uevent's value is not one of its lines");
    }
    checkStatus(mapPowerSupplies({fromUevent}));
    return 0;
}
