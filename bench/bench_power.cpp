// One tick of the power monitor on a laptop with mains and one battery: read the power-supply tree (once per
// reading, as the program does), map it, and update what the three controls show.

#include "power/power_display.h"
#include "power_supply_platform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PowerTick(benchmark::State &state)
{
    velmar::test::PowerSupplyTreePlatform platform(velmar::test::powerTree("laptop-discharging-87"));
    velmar::PowerDisplay display;
    for (auto _ : state) {
        velmar::updatePowerDisplay(platform, display);
        benchmark::DoNotOptimize(display);
    }
    if (display.percentText != "87% " || display.statusText != "Battery OK")
        state.SkipWithError("the tree was not read as a laptop unplugged at 87 %");
}
BENCHMARK(BM_PowerTick);

} // namespace
