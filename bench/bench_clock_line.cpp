// One tick of the clock line with the real clock texts: what the main window pays every second.

#include "clock/clock_line.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ClockLineTick(benchmark::State &state)
{
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    const auto platform = velmar::makePlatform();
    for (auto _ : state)
        benchmark::DoNotOptimize(velmar::clockLine(*platform));
}
BENCHMARK(BM_ClockLineTick);

} // namespace
