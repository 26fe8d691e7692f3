// One refresh of the drive panel with the real system services, and the pieces it is made of. The refresh runs
// every second for as long as the program runs.

#include "drive/drive_figures.h"
#include "drive/drive_panel.h"

#ifdef __linux__
#include "platform/linux/drive_linux.h"
#include "platform/linux/locale_linux.h"
#include "platform/linux/mountinfo.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace velmar;

namespace {

// The whole drive-panel refresh but the label writes: volume information, disk space, the five label texts.
void BM_RefreshCycle(benchmark::State &state)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    DriveFigures fields;
    for (auto _ : state) {
        readVolumeInfo(*platform, fields);
        readDiskSpace(*platform, fields);
        DrivePanelTexts texts = drivePanelTexts(fields, platform->numberSeparators());
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_RefreshCycle);

void BM_ReadVolumeInfo(benchmark::State &state)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    DriveFigures fields;
    for (auto _ : state) {
        readVolumeInfo(*platform, fields);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadVolumeInfo);

void BM_ReadDiskSpace(benchmark::State &state)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    DriveFigures fields;
    for (auto _ : state) {
        readDiskSpace(*platform, fields);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadDiskSpace);

void BM_NumberSeparators(benchmark::State &state)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    for (auto _ : state) {
        NumberSeparators separators = platform->numberSeparators();
        benchmark::DoNotOptimize(separators);
    }
}
BENCHMARK(BM_NumberSeparators);

void BM_DrivePanelTexts(benchmark::State &state)
{
    DriveFigures fields{117737.5693359375, 465.7617416381836, 359202.4541015625, "SYSTEM", "ext4"};
    const NumberSeparators separators{"\u202F", ","};
    for (auto _ : state) {
        DrivePanelTexts texts = drivePanelTexts(fields, separators);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_DrivePanelTexts);

#ifdef __linux__

// What each tick would cost if nothing were kept: open, read and parse the mount table, scan the labels.
void BM_VolumeReadAfresh(benchmark::State &state)
{
    for (auto _ : state) {
        linux_backend::VolumeWatch watch("/", "/proc/self/mountinfo", "/dev/disk/by-label");
        auto volume = watch.current();
        benchmark::DoNotOptimize(volume);
    }
}
BENCHMARK(BM_VolumeReadAfresh);

// The kernel writing the mount table out, without parsing it.
void BM_MountInfoRead(benchmark::State &state)
{
    const int fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    char chunk[16384];
    for (auto _ : state) {
        lseek(fd, 0, SEEK_SET);
        std::size_t total = 0;
        for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
            total += static_cast<std::size_t>(n);
        benchmark::DoNotOptimize(total);
    }
    close(fd);
}
BENCHMARK(BM_MountInfoRead);

void BM_MountInfoParse(benchmark::State &state)
{
    std::string text;
    const int fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    char chunk[16384];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    for (auto _ : state) {
        auto mounts = linux_backend::parseMountInfo(text);
        benchmark::DoNotOptimize(mounts);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_MountInfoParse);

// The label directory scanned (the fixture's when this machine publishes none).
void BM_LabelScan(benchmark::State &state)
{
    const std::string dir =
        access("/dev/disk/by-label", F_OK) == 0 ? "/dev/disk/by-label" : VELMAR_FIXTURES "/drive/by-label";
    for (auto _ : state) {
        std::string label = linux_backend::labelOfDevices(dir, {0});
        benchmark::DoNotOptimize(label);
    }
}
BENCHMARK(BM_LabelScan);

void BM_Statvfs(benchmark::State &state)
{
    struct statvfs space {};
    for (auto _ : state)
        benchmark::DoNotOptimize(statvfs("/", &space));
}
BENCHMARK(BM_Statvfs);

void BM_SeparatorsOfLocale(benchmark::State &state)
{
    for (auto _ : state) {
        NumberSeparators separators = linux_backend::separatorsOfLocale("fr_FR.UTF-8");
        benchmark::DoNotOptimize(separators);
    }
}
BENCHMARK(BM_SeparatorsOfLocale);

#endif

} // namespace
