#include "drive/drive_panel.h"

namespace velmar {

std::string NumberText(double value, const NumberSeparators &separators)
{
    // Placeholder until the number rules land: the lone decimal separator, as for zero.
    (void)value;
    return separators.decimal;
}

DriveTexts ShowDriveInfo(const DriveFields &fields, bool InMegabytes, const NumberSeparators &separators)
{
    DriveTexts texts;
    texts.DiskSize = NumberText(fields.DiskTotal, separators) + (InMegabytes ? " MB" : " GB");
    texts.FreeDiskSpace = NumberText(fields.DiskFree, separators) + " MB";
    texts.UsedDiskSpace = NumberText(fields.DiskUsed, separators) + " MB";
    texts.DiskLabel = fields.VolumeLabel.empty() ? "(No Label)" : fields.VolumeLabel;
    texts.FileSystem = fields.FileSystemName;
    return texts;
}

} // namespace velmar
