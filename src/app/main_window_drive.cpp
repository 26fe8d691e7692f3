// The main window's drive panel: query the system drive and write its five labels. A failed query shows zero
// figures and "(No Label)"; no notice is shown for it, and the next tick tries again.

#include "app/main_window.h"

#include "app/controls.h"
#include "app/program.h"
#include "drive/drive_panel.h"

namespace velmar {

void MainWindow::readDrive()
{
    readVolumeInfo(m_program.platform(), m_drive);
    readDiskSpace(m_program.platform(), m_drive);
}

void MainWindow::showDrivePanel()
{
    // Most seconds the drive's figures are those of the second before: nothing to write.
    NumberSeparators separators = m_program.platform().numberSeparators();
    if (m_shownDrive && m_shownDrive->first == m_drive && m_shownDrive->second == separators)
        return;
    const DrivePanelTexts texts = drivePanelTexts(m_drive, separators);
    m_shownDrive.emplace(m_drive, std::move(separators));
    // Auto-size labels take the size of their text whenever it changes, in a font that keeps it inside the window. A
    // volume label is whatever the volume's owner wrote, so it is shown as plain text, never read as markup.
    const auto show = [](FittedLabel *label, const std::string &text) {
        label->showText(QString::fromStdString(text));
    };
    show(m_diskSizeLabel, texts.diskSize);
    show(m_freeSpaceLabel, texts.freeSpace);
    show(m_usedSpaceLabel, texts.usedSpace);
    show(m_volumeLabelLabel, texts.label);
    show(m_fileSystemLabel, texts.fileSystem);
}

void MainWindow::refreshDrivePanel()
{
    readDrive();
    showDrivePanel();
}

} // namespace velmar
