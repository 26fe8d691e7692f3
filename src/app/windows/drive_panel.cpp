#include "app/windows/drive_panel.h"

#include "app/object_names.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/frame_shape.h"
#include "app/windows/label_rows.h"
#include "app/windows/layout.h"
#include "drive/drive_panel.h"

#include <cstring>
#include <string>

namespace velmar {

namespace names = object_names;
namespace place = layout::main_window;

namespace {

// Back to front: a later sibling paints over an earlier one. The frame goes between the heading and the clock.
const LabelRow kLabels[] = {
    {names::kUsedSpaceLabel, place::kUsedSpaceLabel, "545 MB", Face::Bold975, Ink::ButtonText, Sizing::AutoSize},
    {names::kFreeSpaceLabel, place::kFreeSpaceLabel, "345 MB", Face::Bold975, Ink::ButtonText, Sizing::AutoSize},
    {names::kUsedSpaceCaption, place::kUsedSpaceCaption, "Used Space", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {names::kFreeSpaceCaption, place::kFreeSpaceCaption, "Free Space", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {names::kVolumeLabelLabel, place::kVolumeLabelLabel, "Label", Face::Bold975, Ink::ButtonText, Sizing::AutoSize},
    {names::kVolumeLabelCaption, place::kVolumeLabelCaption, "Disk Label", Face::Bold975, Ink::ButtonText,
     Sizing::AutoSize},
    {names::kFileSystemLabel, place::kFileSystemLabel, "Fat 32", Face::Regular975, Ink::ButtonText,
     Sizing::HiddenAutoSize},
    {names::kFileSystemCaption, place::kFileSystemCaption, "File System", Face::Regular975, Ink::ButtonText,
     Sizing::HiddenAutoSize},
    {names::kDiskSizeLabel, place::kDiskSizeLabel, "32 GB", Face::Bold975, Ink::ButtonText, Sizing::AutoSize},
    {names::kDiskSizeCaption, place::kDiskSizeCaption, "Disk Size", Face::Bold975, Ink::ButtonText, Sizing::AutoSize},
    {names::kDrivePanelHeading, place::kDrivePanelHeading, "Hard drive info:"},
};

// The labels the panel writes its figures to; the others are captions.
bool isFigure(const char *name)
{
    for (const char *figure : {names::kUsedSpaceLabel, names::kFreeSpaceLabel, names::kVolumeLabelLabel,
                               names::kFileSystemLabel, names::kDiskSizeLabel}) {
        if (std::strcmp(name, figure) == 0)
            return true;
    }
    return false;
}

} // namespace

DrivePanel::DrivePanel(QWidget *window, int bottom) : QWidget(window)
{
    // At the window's corner: the rows' places are the window's.
    setGeometry(0, 0, window->width(), bottom);
    for (const LabelRow &row : kLabels)
        makeLabel(this, row);
    new FrameShape(this, names::kDrivePanelFrame, place::kDrivePanelFrame);
    m_usedSpaceLabel = label(names::kUsedSpaceLabel);
    m_freeSpaceLabel = label(names::kFreeSpaceLabel);
    m_volumeLabelLabel = label(names::kVolumeLabelLabel);
    m_fileSystemLabel = label(names::kFileSystemLabel);
    m_diskSizeLabel = label(names::kDiskSizeLabel);
    limitLabels();
}

FittedLabel *DrivePanel::label(const char *name) const
{
    return findChild<FittedLabel *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void DrivePanel::limitLabels()
{
    // A figure may grow to the window's right edge less a margin, a caption up to the figures' column; neither runs
    // under the control beneath the panel.
    for (const LabelRow &row : kLabels) {
        if (row.sizing != Sizing::AutoSize)
            continue;
        FittedLabel *shown = label(row.objectName);
        const int right =
            isFigure(row.objectName) ? width() - place::kFigureMargin : place::kFigureColumn - place::kFigureMargin / 2;
        shown->setLimit(QSize(right - shown->x(), height() - shown->y()));
    }
}

void DrivePanel::refresh(Platform &platform)
{
    readVolumeInfo(platform, m_drive);
    readDiskSpace(platform, m_drive);
    show(platform.numberSeparators());
}

void DrivePanel::show(NumberSeparators separators)
{
    // Most seconds the drive's figures are those of the second before: nothing to write.
    if (m_shown && m_shown->first == m_drive && m_shown->second == separators)
        return;
    const DrivePanelTexts texts = drivePanelTexts(m_drive, separators);
    m_shown.emplace(m_drive, std::move(separators));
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

} // namespace velmar
