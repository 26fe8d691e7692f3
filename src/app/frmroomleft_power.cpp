// The main window's power display: the gauge, the coloured percentage and the status line.

#include "app/frmroomleft.h"

#include "app/controls.h"
#include "app/program.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace velmar {

namespace {

// The window runs all day: a control is only touched when what it shows changes.
void showText(QLabel *label, const std::string &text)
{
    const QString wanted = QString::fromStdString(text);
    if (label->text() != wanted)
        label->setText(wanted);
}

void showTextColour(QLabel *label, Colour colour)
{
    const QColor wanted = fromBgr(colour);
    if (label->palette().color(QPalette::WindowText) != wanted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, wanted);
        label->setPalette(palette);
    }
}

} // namespace

void frmRoomLeft::tmrBattery_Timer()
{
    velmar::tmrBattery_Timer(m_program.platform(), m_power);
    showPowerDisplay();
}

void frmRoomLeft::showPowerDisplay()
{
    const int value = static_cast<int>(std::lround(m_power.gaugeValue));
    if (prgBattery->value() != value)
        prgBattery->setValue(value);
    if (prgBattery->isEnabled() != m_power.gaugeEnabled)
        prgBattery->setEnabled(m_power.gaugeEnabled);
    showText(lblStatus, m_power.statusText);
    showTextColour(lblStatus, m_power.statusColour);
    showText(lblStatusString, m_power.statusStringText);
    showTextColour(lblStatusString, m_power.statusStringColour);
}

} // namespace velmar
