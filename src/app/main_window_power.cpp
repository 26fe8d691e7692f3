// The main window's power display: the gauge, the coloured percentage and the status line.

#include "app/main_window.h"

#include "app/controls.h"
#include "app/program.h"

#include <QLabel>
#include <QProgressBar>

namespace velmar {

namespace {

// The window runs all day: a control is only touched when what it shows changes.
void showText(FittedLabel *label, const std::string &text)
{
    label->showText(QString::fromStdString(text));
}

void showTextColour(QLabel *label, DisplayColour colour)
{
    const QColor wanted = displayColour(colour);
    if (label->palette().color(QPalette::WindowText) != wanted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, wanted);
        label->setPalette(palette);
    }
}

} // namespace

void MainWindow::refreshPower()
{
    updatePowerDisplay(m_program.platform(), m_power);
    showPowerDisplay();
}

void MainWindow::showPowerDisplay()
{
    // Most seconds the power situation is that of the second before: nothing to write.
    if (m_shownPower == m_power)
        return;
    m_shownPower = m_power;
    const int value = m_power.gaugeValue;
    if (m_batteryGauge->value() != value) {
        m_batteryGauge->setValue(value);
        // A screen reader reads the value as a bare number; the description says what it is, as the percentage does.
        m_batteryGauge->setAccessibleDescription(QStringLiteral("%1%").arg(value));
    }
    if (m_batteryGauge->isEnabled() != m_power.gaugeEnabled)
        m_batteryGauge->setEnabled(m_power.gaugeEnabled);
    showText(m_percentLabel, m_power.percentText);
    showTextColour(m_percentLabel, m_power.percentColour);
    showText(m_powerStatusLabel, m_power.statusText);
    showTextColour(m_powerStatusLabel, m_power.statusColour);
}

} // namespace velmar
