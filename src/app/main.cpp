#include "actions/power_actions.h"
#include "app/os/end_signals.h"
#include "app/os/font_warm_up.h"
#include "app/os/single_instance.h"
#include "app/program.h"
#include "app/qt_messages.h"
#include "app/qt_toolkit.h"
#include "app/start_up.h"
#include "app/style/shared_pictures.h"
#include "app/windows/splash_window.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // The command line, the display, and one strip per display: settled before Qt starts.
    velmar::SingleInstance instance;
    if (const auto status = velmar::prepareStart(argc, argv, instance))
        return *status;
    // Qt ends the process itself when the X server goes away: the guard goes then too.
    instance.releaseAtExit();

    // Not Qt's thousand notes of a script that fonts it tries do not cover.
    velmar::filterQtMessages();
    velmar::FontWarmUp fonts; // beside the start of Qt: the splash's caption is measured before it is shown
    auto app = std::make_unique<QApplication>(argc, argv);
    velmar::letGoOfDisplayProbe(); // Qt holds its own connection now
    QApplication::setApplicationName(QStringLiteral("Velmar Orbisk"));
    QApplication::setWindowIcon(velmar::programIcon());
    // The hidden splash keeps the program alive when the main window is closed; Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto platform = velmar::makePlatform();
    velmar::QtToolkit toolkit;
    auto program = std::make_unique<velmar::Program>(*platform, toolkit);
    // A logout, a closed terminal or a plain kill ends the program as Exit does.
    auto endSignals = std::make_unique<velmar::EndSignals>([&toolkit] { velmar::exitProgram(toolkit); });
    fonts.join();
    program->splashWindow().show();
    instance.serve([&program] { velmar::bringForward([&program] { program->showMainWindow(); }); });
    const int status = QApplication::exec();

    // What others can see goes before anything may be waited for (a power-supply read stuck in the kernel is left
    // behind): the guard, so that a new start runs at once; then the windows and the connection to the X server.
    instance.release();
    endSignals.reset();
    program.reset();
    app.reset();
    return status;
}
