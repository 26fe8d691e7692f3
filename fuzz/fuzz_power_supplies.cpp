// Fuzzes the mapping of power supplies onto the three readings: any supplies at all map to codes the power monitor
// knows, and a device's own supplies never change them.

#include "power_supply_text.h"

#include "platform/platform.h"
#include "power/power_codes.h"
#include "power/power_supplies.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace velmar;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "power supply mapping: %s\n", what);
        std::abort();
    }
}

void checkCodes(const PowerCodes &codes)
{
    check(codes.powerSource == kOnBattery || codes.powerSource == kOnMains || codes.powerSource == kPowerUnknown,
          "power source code outside 0, 1, 255");
    const int s = codes.batteryState;
    check(s == kBatteryHigh || s == kBatteryLow || s == kBatteryCritical || s == kBatteryCharging ||
              s == kNoSystemBattery || s == kPowerUnknown,
          "battery state code outside 1, 2, 4, 8, 128, 255");
    check((codes.chargePercent >= 0 && codes.chargePercent <= kFullCharge) || codes.chargePercent == kPowerUnknown,
          "charge percent outside 0..100 and 255");
    check(codes.batteryState != kNoSystemBattery || codes.chargePercent == kPowerUnknown,
          "a charge percent without a system battery");
    check(codes.reading(kPowerSource) == codes.powerSource && codes.reading(kBatteryState) == codes.batteryState &&
              codes.reading(kChargePercent) == codes.chargePercent && codes.reading(0) == kPowerUnknown &&
              codes.reading(4) == kPowerUnknown,
          "a reading by code differs from its field");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<SupplyAttributes> supplies =
        fuzz::parseSupplies(std::string_view(reinterpret_cast<const char *>(data), size));
    const PowerCodes codes = mapPowerSupplies(supplies);
    checkCodes(codes);

    // The same supplies again, each also reported as a device's own (a mouse, a headset): nothing changes.
    const std::size_t count = supplies.size();
    for (std::size_t i = 0; i < count; ++i) {
        SupplyAttributes device = supplies[i];
        device.scope = "Device\n";
        supplies.push_back(std::move(device));
    }
    check(mapPowerSupplies(supplies) == codes, "a device's own supply changed the readings");
    return 0;
}
