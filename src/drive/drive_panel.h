#pragma once

#include "drive/drive_figures.h"

#include <string>

namespace velmar {

// The captions of the drive panel's five value labels.
struct DrivePanelTexts {
    std::string diskSize;   // lblDiskSize
    std::string freeSpace;  // lblFreeDiskSpace
    std::string usedSpace;  // lblUsedDiskSpace
    std::string label;      // lblDiskLabel
    std::string fileSystem; // lblFileSystem
    bool operator==(const DrivePanelTexts &) const = default;
};

// The panel's captions for the drive figures.
DrivePanelTexts drivePanelTexts(const DriveFigures &figures, const NumberSeparators &separators);

} // namespace velmar
