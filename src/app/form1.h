#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace velmar {

class Program;
class PictureBox;

// The splash window: centred, titled "Loading...", handing over to the main window after four seconds.
class Form1 : public QWidget {
public:
    explicit Form1(Program &program);

    // Hides the splash and shows the main window (loading it first when it is not loaded).
    void Timer1_Timer();

    QTimer *Timer1 = nullptr;

private:
    Program &m_program;
    PictureBox *Image1 = nullptr;
    QLabel *Label1 = nullptr;
};

} // namespace velmar
