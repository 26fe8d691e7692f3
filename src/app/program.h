#pragma once

#include "actions/power_actions.h"
#include "actions/user_interface.h"
#include "platform/platform.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>
#include <string>

namespace velmar {

class AboutWindow;
class MainWindow;
class SplashWindow;

// The text and number an escaped error is reported with.
struct ErrorReport {
    int number;
    std::string text;
};
ErrorReport describeError(const std::exception &error);

// The running program: its services and the one instance of each window, created the first time code names it.
class Program : public QObject {
    Q_OBJECT

public:
    Program(Platform &platform, UiServices &toolkit);
    ~Program() override;

    Platform &platform() { return m_platform; }
    UiServices &toolkit() { return m_toolkit; }
    // The power actions and their reports, one box at a time for the whole program.
    PowerActions &powerActions() { return m_powerActions; }

    // The splash window, created on first use.
    SplashWindow &splashWindow();
    // The main window, created and loaded on first use (and again after it was closed).
    MainWindow &mainWindow();
    // The About window, created on first use.
    AboutWindow &aboutWindow();

    // Shows the main window modeless, creating and loading it first when it is not loaded.
    void showMainWindow();

    bool mainWindowLoaded() const { return !m_main.isNull(); }
    bool aboutWindowLoaded() const { return !m_about.isNull(); }

    // Runs one event handler; an error escaping it is shown with its number and text and ends the program.
    template <typename Handler> void handle(Handler &&handler)
    {
        if (m_ending)
            return;
        try {
            handler();
        } catch (const std::exception &error) {
            reportAndEnd(error);
        }
    }

    // The program-wide default error handling.
    void reportAndEnd(const std::exception &error);

private:
    void splashGone();

    Platform &m_platform;
    UiServices &m_toolkit;
    PowerActions m_powerActions{m_platform, m_toolkit};
    QPointer<SplashWindow> m_splash;
    QPointer<MainWindow> m_main;
    QPointer<AboutWindow> m_about;
    bool m_mainEverShown = false;
    bool m_ending = false;
};

} // namespace velmar
