/*
 * Turns drive figures into the panel's five captions, the numbers written by formatNumber with the
 * given separators.
 */
#include "drive/drive_panel.h"

#include "drive/number_format.h"

namespace velmar {

DrivePanelTexts drivePanelTexts(const DriveFigures &figures, const NumberSeparators &separators)
{
    DrivePanelTexts texts;
    texts.diskSize = formatNumber(figures.totalGigabytes, separators) + " GB";
    texts.freeSpace = formatNumber(figures.freeMegabytes, separators) + " MB";
    texts.usedSpace = formatNumber(figures.usedMegabytes, separators) + " MB";
    // An empty label shows as "(No Label)"; an empty file-system name stays empty.
    texts.label = figures.volumeLabel.empty() ? "(No Label)" : figures.volumeLabel;
    texts.fileSystem = figures.fileSystemName;
    return texts;
}

} // namespace velmar
