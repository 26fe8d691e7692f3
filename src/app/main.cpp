#include "app/os/single_instance.h"
#include "app/program.h"
#include "app/qt_toolkit.h"
#include "app/start_up.h"
#include "app/style/shared_pictures.h"
#include "app/windows/splash_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line, the display, and one strip per display: settled before Qt starts.
    velmar::SingleInstance instance;
    if (const auto status = velmar::prepareStart(argc, argv, instance))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Orbisk"));
    QApplication::setWindowIcon(velmar::programIcon());
    // The hidden splash keeps the program alive when the main window is closed; Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto platform = velmar::makePlatform();
    velmar::QtToolkit toolkit;
    velmar::Program program(*platform, toolkit);
    program.splashWindow().show();
    instance.serve([&program] { velmar::bringForward([&program] { program.showMainWindow(); }); });
    return QApplication::exec();
}
