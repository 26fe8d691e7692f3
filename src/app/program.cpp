#include "app/program.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/frmroomleft.h"

#include <new>
#include <system_error>
#include <typeinfo>

namespace velmar {

ErrorReport describeError(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return {own->number(), own->what()};
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return {7, "Out of memory"};
    if (const auto *system = dynamic_cast<const std::system_error *>(&error))
        return {system->code().value(), system->what()};
    return {kErrorInternal, error.what()};
}

Program::Program(Platform &platform, Toolkit &toolkit) : m_platform(platform), m_toolkit(toolkit) {}

Program::~Program()
{
    // The windows go with the program; none of them runs closing logic.
    delete m_form2.data();
    delete m_main.data();
    delete m_form1.data();
}

Form1 &Program::form1()
{
    if (m_form1.isNull()) {
        m_form1 = new Form1(*this);
        connect(m_form1.data(), &QObject::destroyed, this, [this] { splashGone(); });
    }
    return *m_form1;
}

frmRoomLeft &Program::mainWindow()
{
    if (m_main.isNull()) {
        m_main = new frmRoomLeft(*this);
        m_main->Form_Load();
    }
    return *m_main;
}

Form2 &Program::form2()
{
    if (m_form2.isNull())
        m_form2 = new Form2(*this);
    return *m_form2;
}

void Program::showMainWindow()
{
    frmRoomLeft &window = mainWindow();
    window.show();
    m_mainEverShown = true;
}

void Program::splashGone()
{
    // The splash closed before it ever handed over: its timer went with it and no window remains.
    if (!m_mainEverShown && !m_ending) {
        m_ending = true;
        m_toolkit.endProgram(0);
    }
}

void Program::reportAndEnd(const std::exception &error)
{
    if (m_ending)
        return;
    m_ending = true;
    const ErrorReport report = describeError(error);
    m_toolkit.messageBox("Run-time error '" + std::to_string(report.number) + "':\n\n" + report.text,
                         "Velmar Orbisk", kMbOk | kMbCritical);
    m_toolkit.endProgram(1);
}

} // namespace velmar
