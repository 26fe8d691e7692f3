// One tick of the power monitor on a laptop with mains and one battery: read the power-supply tree (once per
// reading, as the program does), map it, and update what the three controls show; from attribute files, from uevents,
// and through the Linux platform's reading thread.

#include "platform/linux/linux_services.h"
#include "power/power_display.h"
#include "power_supply_platform.h"

#include <benchmark/benchmark.h>

namespace {

void tick(benchmark::State &state, velmar::Platform &platform, const char *percent, const char *line)
{
    velmar::PowerDisplay display;
    for (auto _ : state) {
        velmar::updatePowerDisplay(platform, display);
        benchmark::DoNotOptimize(display);
    }
    if (display.percentText != percent || display.statusText != line)
        state.SkipWithError("the tree was not read as expected");
}

void BM_PowerTick(benchmark::State &state)
{
    velmar::test::PowerSupplyTreePlatform platform(velmar::test::powerTree("laptop-discharging-87"));
    tick(state, platform, "87% ", "Battery OK");
}
BENCHMARK(BM_PowerTick);

void BM_PowerTickFromUevents(benchmark::State &state)
{
    velmar::test::PowerSupplyTreePlatform platform(velmar::test::powerTree("laptop-charging"));
    tick(state, platform, "54% ", "Unit is on AC Power");
}
BENCHMARK(BM_PowerTickFromUevents);

void BM_PowerTickThroughTheReadingThread(benchmark::State &state)
{
    const auto platform = velmar::linux_backend::makeLinuxPlatform(velmar::test::powerTree("laptop-charging"));
    tick(state, *platform, "54% ", "Unit is on AC Power");
}
BENCHMARK(BM_PowerTickThroughTheReadingThread);

} // namespace
