#pragma once

#include "drive/drive_figures.h"
#include "platform/platform.h"

#include <QWidget>

#include <optional>
#include <utility>

namespace velmar {

class FittedLabel;

// The drive panel at the top of the main window: under the heading "Hard drive info:" and in a frame, the system
// volume's label, capacity, used and free space; the file-system name and its caption are there, hidden. It stands at
// the window's top-left corner, as wide as the window and reaching down to the control beneath it, so that its
// figures may grow that far.
class DrivePanel : public QWidget {
    Q_OBJECT

public:
    DrivePanel(QWidget *window, int bottom);

    // Queries the system volume and shows its figures. A failed query shows zero figures and "(No Label)"; no notice
    // is shown for it, and the next refresh tries again.
    void refresh(Platform &platform);

    // The figures as the last query left them.
    const DriveFigures &figures() const { return m_drive; }

private:
    FittedLabel *label(const char *name) const;
    // Sets how far each auto-size label may grow.
    void limitLabels();
    void show(NumberSeparators separators);

    DriveFigures m_drive;
    // What the panel shows now, and with which separators: a refresh that finds both unchanged writes nothing.
    std::optional<std::pair<DriveFigures, NumberSeparators>> m_shown;

    FittedLabel *m_diskSizeLabel = nullptr;
    FittedLabel *m_freeSpaceLabel = nullptr;
    FittedLabel *m_usedSpaceLabel = nullptr;
    FittedLabel *m_volumeLabelLabel = nullptr;
    FittedLabel *m_fileSystemLabel = nullptr;
};

} // namespace velmar
