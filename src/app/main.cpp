#include "app/controls.h"
#include "app/font_warm_up.h"
#include "app/splash_window.h"
#include "app/program.h"
#include "app/qt_toolkit.h"
#include "app/single_instance.h"
#include "app/start_up.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line, the display, and one strip per display: settled before Qt starts.
    velmar::SingleInstance instance;
    if (const auto status = velmar::prepareStart(argc, argv, instance))
        return *status;

    velmar::FontWarmUp fonts;  // beside the start of Qt: the splash's caption is measured before it is shown
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Orbisk"));
    QApplication::setWindowIcon(velmar::programIcon());
    // The hidden splash keeps the program alive when the main window is closed; Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto platform = velmar::makePlatform();
    velmar::QtToolkit toolkit;
    velmar::Program program(*platform, toolkit);
    fonts.join();
    program.splashWindow().show();
    instance.serve([&program] { velmar::bringForward([&program] { program.showMainWindow(); }); });
    return QApplication::exec();
}
