#include "app/splash_window.h"
#include "app/program.h"
#include "app/qt_toolkit.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    // On a Wayland session a client cannot place its own window or set its opacity: run through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("velmar-orbisk: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 2;
    }
#endif

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Orbisk"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/icon.png")));
    // The hidden splash keeps the program alive when the main window is closed; Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto platform = velmar::makePlatform();
    velmar::QtToolkit toolkit;
    velmar::Program program(*platform, toolkit);
    program.splashWindow().show();
    return QApplication::exec();
}
