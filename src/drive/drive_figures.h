#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar {

// The figures the main window keeps of one drive; each refresh overwrites all of them.
struct DriveFigures {
    double freeMegabytes = 0.0;  // available to the calling user
    double total = 0.0;          // gigabytes, or megabytes when read in megabytes
    double usedMegabytes = 0.0;  // total minus available, taken before conversion
    std::string volumeLabel;
    std::string fileSystemName;

    bool operator==(const DriveFigures &) const = default;
};

// A byte count as the nearest double (exact below 2^53).
double bytesToDouble(std::uint64_t bytes);

// Reads the label and file-system name of the volume at root into figures.
void readVolumeInfo(Platform &platform, const std::string &root, DriveFigures &figures);

// Reads the available, total and used space of the volume at root into figures.
void readDiskSpace(Platform &platform, const std::string &root, bool inMegabytes, DriveFigures &figures);

} // namespace velmar
