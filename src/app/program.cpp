#include "app/program.h"

#include "app/accessibility.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app/windows/splash_window.h"

#include <QPixmapCache>

#include <new>
#include <system_error>
#include <typeinfo>

namespace velmar {

ErrorReport describeError(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return {static_cast<int>(own->number()), own->what()};
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return {static_cast<int>(ErrorNumber::OutOfMemory), "Out of memory"};
    if (const auto *system = dynamic_cast<const std::system_error *>(&error))
        return {system->code().value(), system->what()};
    return {static_cast<int>(ErrorNumber::Internal), error.what()};
}

Program::Program(Platform &platform, UiServices &toolkit) : m_platform(platform), m_toolkit(toolkit)
{
    // The style keeps its drawings of buttons, sliders and icons in Qt's pixmap cache under names that include each
    // control's palette, and every window opened anew has palettes of its own: the cache fills with drawings no
    // window shows any more, up to 10 MB, and Qt keeps each name even after its drawing has gone. The few controls
    // here are drawn quickly and rarely, so nothing is kept; the windows' pictures are shared by the program itself.
    QPixmapCache::setCacheLimit(0);
    installAccessibility();
}

Program::~Program()
{
    // The windows go with the program; none of them runs closing logic.
    delete m_about.data();
    delete m_main.data();
    delete m_splash.data();
}

SplashWindow &Program::splashWindow()
{
    if (m_splash.isNull()) {
        m_splash = new SplashWindow(*this);
        connect(m_splash.data(), &QObject::destroyed, this, [this] { splashGone(); });
    }
    return *m_splash;
}

MainWindow &Program::mainWindow()
{
    if (m_main.isNull()) {
        m_main = new MainWindow(*this);
        m_main->load();
    }
    return *m_main;
}

AboutWindow &Program::aboutWindow()
{
    if (m_about.isNull())
        m_about = new AboutWindow(*this);
    return *m_about;
}

void Program::showMainWindow()
{
    MainWindow &window = mainWindow();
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
    m_toolkit.showError("Velmar Orbisk", "Run-time error '" + std::to_string(report.number) + "':\n\n" + report.text);
    m_toolkit.endProgram(1);
}

} // namespace velmar
