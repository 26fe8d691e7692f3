/*
 * Reads a volume's label, file-system name and space into DriveFields through the platform's raw
 * buffers. Each byte count arrives as eight bytes, least significant first, and is rebuilt as a
 * double from two 32-bit halves before division by 1024 per unit step.
 */
#include "drive/hard_drive_space.h"

#include <algorithm>

namespace velmar {

double UnsignedToDouble(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    // Every partial sum stays an integer below 2^32, so the result is exact.
    double value = b2 * 65536.0;
    value += b3 * 16777216.0;
    value += b1 * 256.0;
    value += b0;
    return value;
}

namespace {

// The text of a receive buffer up to, not including, its first NUL.
std::string untilFirstNul(const NameBuffer &buffer)
{
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    // A buffer with no NUL gives its whole length.
    return std::string(buffer.begin(), end);
}

double countToDouble(const ByteCount &count)
{
    const double low = UnsignedToDouble(count[0], count[1], count[2], count[3]);
    const double high = UnsignedToDouble(count[4], count[5], count[6], count[7]);
    // Example: high half 1 and low half 5 give 4294967301; the sum is exact while below 2^53.
    return high * 4294967296.0 + low;
}

} // namespace

int ReadVolumeInfo(Platform &platform, const std::string &DriveRoot, DriveFields &fields)
{
    // Zero-filled first, so a buffer the call leaves untouched reads as an empty string.
    NameBuffer volumeName{};
    NameBuffer fileSystemName{};
    const int result = platform.volumeInformation(DriveRoot, volumeName, fileSystemName);
    fields.VolumeLabel = untilFirstNul(volumeName);
    fields.FileSystemName = untilFirstNul(fileSystemName);
    return result;
}

void ReadDiskSpace(Platform &platform, const std::string &DriveRoot, bool InMegabytes, DriveFields &fields)
{
    ByteCount available{};
    ByteCount total{};
    ByteCount totalFree{};
    platform.diskFreeSpace(DriveRoot, available, total, totalFree);

    const double availableBytes = countToDouble(available);
    const double totalBytes = countToDouble(total);
    fields.DiskUsed = (totalBytes - availableBytes) / 1024 / 1024;
    fields.DiskFree = availableBytes / 1024 / 1024;
    // With InMegabytes, DiskTotal shares the unit of DiskFree and DiskUsed.
    fields.DiskTotal = InMegabytes ? totalBytes / 1024 / 1024 : totalBytes / 1024 / 1024 / 1024;
}

} // namespace velmar
