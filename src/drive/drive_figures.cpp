/*
 * Fills DriveFigures from the platform's system-volume reports; the two readers write disjoint
 * fields, so either may run alone or first.
 */
#include "drive/drive_figures.h"

#include <utility>

namespace velmar {

double bytesToDouble(std::uint64_t bytes)
{
    return static_cast<double>(bytes);
}

void readVolumeInfo(Platform &platform, DriveFigures &figures)
{
    VolumeInfo info = platform.systemVolume();
    figures.volumeLabel = std::move(info.label);
    figures.fileSystemName = std::move(info.fileSystem);
}

void readDiskSpace(Platform &platform, DriveFigures &figures)
{
    const DiskSpace space = platform.systemDiskSpace();
    const double availableBytes = bytesToDouble(space.available);
    const double totalBytes = bytesToDouble(space.total);
    // Subtracted in bytes, then divided by 2^20: 2147483648 total and 1073741824 available give
    // 1024.
    figures.usedMegabytes = (totalBytes - availableBytes) / 1024 / 1024;
    figures.freeMegabytes = availableBytes / 1024 / 1024;
    figures.totalGigabytes = totalBytes / 1024 / 1024 / 1024;
}

} // namespace velmar
