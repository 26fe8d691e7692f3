#include "drive/drive_figures.h"

#include <utility>

namespace velmar {

double bytesToDouble(std::uint64_t bytes)
{
    return static_cast<double>(bytes);
}

void readVolumeInfo(Platform &platform, const std::string &root, DriveFigures &figures)
{
    VolumeInfo info = platform.volumeInfo(root);
    figures.volumeLabel = std::move(info.label);
    figures.fileSystemName = std::move(info.fileSystem);
}

void readDiskSpace(Platform &platform, const std::string &root, bool inMegabytes, DriveFigures &figures)
{
    const DiskSpace space = platform.diskSpace(root);
    const double availableBytes = bytesToDouble(space.available);
    const double totalBytes = bytesToDouble(space.total);
    figures.usedMegabytes = (totalBytes - availableBytes) / 1024 / 1024;
    figures.freeMegabytes = availableBytes / 1024 / 1024;
    figures.total = inMegabytes ? totalBytes / 1024 / 1024 : totalBytes / 1024 / 1024 / 1024;
}

} // namespace velmar
