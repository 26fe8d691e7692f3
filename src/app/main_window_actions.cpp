// The main window's actions: Exit, the power actions, ABOUT, the opacity slider and the clock line.

#include "app/main_window.h"

#include "actions/opacity.h"
#include "actions/power_actions.h"
#include "app/about_window.h"
#include "app/clock_label.h"
#include "app/controls.h"
#include "app/program.h"
#include "clock/clock_line.h"

#include <QLabel>
#include <QSlider>

namespace velmar {

bool MainWindow::applyOpacity(std::uint8_t opacity)
{
    return velmar::applyOpacity(m_program.toolkit(), static_cast<WindowHandle>(winId()), opacity);
}

void MainWindow::onExitClicked()
{
    exitProgram(m_program.toolkit());
}

void MainWindow::onAboutClicked()
{
    m_program.aboutWindow().show();
}

void MainWindow::onShutdownClicked()
{
    m_program.powerActions().run(PowerAction::Shutdown);
}

void MainWindow::onLogOffClicked()
{
    m_program.powerActions().run(PowerAction::LogOff);
}

void MainWindow::onRestartClicked()
{
    m_program.powerActions().run(PowerAction::Restart);
}

void MainWindow::reportCommandFailures()
{
    m_program.powerActions().reportFailures();
}

void MainWindow::onOpacitySliderClicked()
{
    applyOpacity(opacityFromSlider(m_opacitySlider->value()));
}

void MainWindow::onOpacitySliderStepped()
{
    // The step has moved the thumb; the slider's value follows right after this handler.
    applyOpacity(opacityFromSlider(m_opacitySlider->sliderPosition()));
}

void MainWindow::refreshClock()
{
    m_clockLabel->setLine(clockLine(m_program.platform()));
}

} // namespace velmar
