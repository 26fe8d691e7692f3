// The main window's power display: the gauge, the coloured percentage and the status line.

#include "app/frmroomleft.h"

#include "app/controls.h"
#include "app/program.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace velmar {

namespace {

void setTextColour(QLabel *label, Colour colour)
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
    prgBattery->setValue(static_cast<int>(std::lround(m_power.gaugeValue)));
    prgBattery->setEnabled(m_power.gaugeEnabled);
    lblStatus->setText(QString::fromStdString(m_power.statusText));
    setTextColour(lblStatus, m_power.statusColour);
    lblStatusString->setText(QString::fromStdString(m_power.statusStringText));
    setTextColour(lblStatusString, m_power.statusStringColour);
}

} // namespace velmar
