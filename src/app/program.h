#pragma once

#include "platform/platform.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>
#include <string>

namespace velmar {

class Form1;
class Form2;
class frmRoomLeft;

// The text and number an escaped error is reported with.
struct ErrorReport {
    int number;
    std::string text;
};
ErrorReport describeError(const std::exception &error);

// The running program: its services and the one instance of each window, created the first time code names it.
class Program : public QObject {
public:
    Program(Platform &platform, Toolkit &toolkit);
    ~Program() override;

    Platform &platform() { return m_platform; }
    Toolkit &toolkit() { return m_toolkit; }

    // The splash window, created on first use.
    Form1 &form1();
    // The main window, created and loaded on first use (and again after it was closed).
    frmRoomLeft &mainWindow();
    // The About window, created on first use.
    Form2 &form2();

    // Shows the main window modeless, creating and loading it first when it is not loaded.
    void showMainWindow();

    bool mainWindowLoaded() const { return !m_main.isNull(); }
    bool form2Loaded() const { return !m_form2.isNull(); }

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
    Toolkit &m_toolkit;
    QPointer<Form1> m_form1;
    QPointer<frmRoomLeft> m_main;
    QPointer<Form2> m_form2;
    bool m_mainEverShown = false;
    bool m_ending = false;
};

} // namespace velmar
