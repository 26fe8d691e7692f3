#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar {

// The figures the main window keeps of one drive; each refresh overwrites all of them.
struct DriveFields {
    double DiskFree = 0.0;   // megabytes available to the calling user
    double DiskTotal = 0.0;  // gigabytes (megabytes when read with InMegabytes)
    double DiskUsed = 0.0;   // megabytes: total minus available, taken before conversion
    std::string VolumeLabel;
    std::string FileSystemName;
};

// Four unsigned bytes of a 32-bit value, b0 the least significant, as an exact double.
double UnsignedToDouble(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// Reads the label and file-system name of the volume at DriveRoot into fields; returns the system call's result
// (nonzero when read). Callers ignore it.
int ReadVolumeInfo(Platform &platform, const std::string &DriveRoot, DriveFields &fields);

// Reads the available, total and used space of the volume at DriveRoot into fields.
void ReadDiskSpace(Platform &platform, const std::string &DriveRoot, bool InMegabytes, DriveFields &fields);

} // namespace velmar
