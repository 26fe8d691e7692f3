#pragma once

#include "drive/hard_drive_space.h"

#include <string>

namespace velmar {

// The captions of the drive panel's five value labels.
struct DriveTexts {
    std::string DiskSize;       // lblDiskSize
    std::string FreeDiskSpace;  // lblFreeDiskSpace
    std::string UsedDiskSpace;  // lblUsedDiskSpace
    std::string DiskLabel;      // lblDiskLabel
    std::string FileSystem;     // lblFileSystem
    bool operator==(const DriveTexts &) const = default;
};

// A value written with the pattern "###,###.##" and the given separators: to the nearest hundredth (a half away from
// zero), the integer digits grouped in threes with no leading zero, the decimal separator always, then the decimals
// without trailing zeros; a minus sign first when a negative value does not round to zero. Throws Error (overflow)
// for an infinite or undefined value.
std::string NumberText(double value, const NumberSeparators &separators);

// The panel's captions for the drive fields; InMegabytes chooses the capacity's unit.
DriveTexts ShowDriveInfo(const DriveFields &fields, bool InMegabytes, const NumberSeparators &separators);

} // namespace velmar
