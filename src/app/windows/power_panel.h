#pragma once

#include "platform/platform.h"
#include "power/power_display.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QProgressBar;

namespace velmar {

class FittedLabel;

// The shade of a colour of the power display.
QColor displayColour(DisplayColour colour);

// The power display of the main window: the charge as a large percentage on its picture, the coloured status line
// beneath it, and the battery gauge at the foot of the actions frame. It spans those controls and nothing else.
class PowerPanel : public QWidget {
    Q_OBJECT

public:
    explicit PowerPanel(QWidget *window);

    // Reads the power situation and shows it; a control is touched only when what it shows changed.
    void refresh(Platform &platform);

private:
    void show();

    // The gauge's value is the one thing carried from one reading to the next.
    PowerDisplay m_power;
    std::optional<PowerDisplay> m_shown; // what the panel shows now
    FittedLabel *m_percentLabel = nullptr;
    FittedLabel *m_statusLabel = nullptr;
    QProgressBar *m_gauge = nullptr;
};

} // namespace velmar
