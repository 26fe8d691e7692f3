#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar {

// The figures the main window keeps of one drive; each refresh overwrites all of them.
struct DriveFigures {
    double freeMegabytes = 0.0; // available to the calling user
    double totalGigabytes = 0.0;
    double usedMegabytes = 0.0; // total minus available, taken before conversion
    std::string volumeLabel;
    std::string fileSystemName;

    bool operator==(const DriveFigures &) const = default;
};

// A byte count as the nearest double (exact below 2^53).
double bytesToDouble(std::uint64_t bytes);

// Reads the label and file-system name of the system volume into figures.
void readVolumeInfo(Platform &platform, DriveFigures &figures);

// Reads the available, total and used space of the system volume into figures.
void readDiskSpace(Platform &platform, DriveFigures &figures);

} // namespace velmar
