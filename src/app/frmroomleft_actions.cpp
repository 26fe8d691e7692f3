// The main window's actions: Exit, the power actions, ABOUT, the opacity slider and the clock line.

#include "app/frmroomleft.h"

#include "actions/clock_line.h"
#include "actions/power_actions.h"
#include "actions/translucency.h"
#include "app/form2.h"
#include "app/program.h"

#include <QLabel>
#include <QSlider>

namespace velmar {

// winId creates a native window if the widget has none yet, so the handle passed on is always a
// real one.
bool frmRoomLeft::TranslucentForm(QWidget &window, std::uint8_t opacity)
{
    return velmar::TranslucentForm(m_program.toolkit(), static_cast<WindowHandle>(window.winId()), opacity);
}

void frmRoomLeft::Command1_Click()
{
    ExitProgram(m_program.toolkit());
}

void frmRoomLeft::Command2_Click()
{
    // Program holds the About window and hands out a reference to it; show brings it up again
    // after its Close button has hidden it.
    Form2 &about = m_program.form2();
    about.show();
}

void frmRoomLeft::Command3_Click()
{
    // The three power buttons differ only in the PowerAction they pass.
    RunPowerAction(m_program.platform(), m_program.toolkit(), PowerAction::Shutdown);
}

void frmRoomLeft::Command4_Click()
{
    RunPowerAction(m_program.platform(), m_program.toolkit(), PowerAction::LogOff);
}

void frmRoomLeft::Command5_Click()
{
    RunPowerAction(m_program.platform(), m_program.toolkit(), PowerAction::Restart);
}

void frmRoomLeft::Slider1_Click()
{
    // The slider's value, 70 to 255, goes through OpacityFromSlider before it is applied to this
    // window.
    TranslucentForm(*this, OpacityFromSlider(Slider1->value()));
}

void frmRoomLeft::Timer2_Timer()
{
    Label3->setText(QString::fromStdString(Timer2_Text(m_program.platform())));
}

} // namespace velmar
