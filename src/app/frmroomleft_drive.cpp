// The main window's drive panel: query the system drive and write its five labels. A failed query shows zero
// figures and "(No Label)"; no notice is shown for it, and the next tick tries again.

#include "app/frmroomleft.h"

#include "app/program.h"
#include "drive/drive_panel.h"

#include <QLabel>

namespace velmar {

int frmRoomLeft::ReadVolumeInfo(std::string DriveRoot)
{
    return velmar::ReadVolumeInfo(m_program.platform(), DriveRoot, m_drive);
}

void frmRoomLeft::ReadDiskSpace(std::string DriveRoot, bool InMegabytes)
{
    velmar::ReadDiskSpace(m_program.platform(), DriveRoot, InMegabytes, m_drive);
}

void frmRoomLeft::ShowDriveInfo(bool InMegabytes)
{
    const DriveTexts texts = velmar::ShowDriveInfo(m_drive, InMegabytes, m_program.platform().numberSeparators());
    // Auto-size labels take the size of their text whenever it changes. A volume label is whatever the volume's
    // owner wrote, so it is shown as plain text, never read as markup.
    const auto show = [](QLabel *label, const std::string &text) {
        if (label->textFormat() != Qt::PlainText)
            label->setTextFormat(Qt::PlainText);
        const QString caption = QString::fromStdString(text);
        if (label->text() != caption) {
            label->setText(caption);
            label->adjustSize();
        }
    };
    show(lblDiskSize, texts.DiskSize);
    show(lblFreeDiskSpace, texts.FreeDiskSpace);
    show(lblUsedDiskSpace, texts.UsedDiskSpace);
    show(lblDiskLabel, texts.DiskLabel);
    show(lblFileSystem, texts.FileSystem);
}

void frmRoomLeft::Timer1_Timer()
{
    ReadVolumeInfo("C:\\");
    ReadDiskSpace("C:\\", false);
    ShowDriveInfo(false);
}

} // namespace velmar
