#pragma once

#include <QWidget>

class QTimer;

namespace velmar {

class PictureBox;
class Program;

// The splash window: centred, titled "Loading...", handing over to the main window after four seconds.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(Program &program);

    // Hides the splash and shows the main window (loading it first when it is not loaded).
    void handOver();

private:
    Program &m_program;
    QTimer *m_handOverTimer = nullptr;
    PictureBox *m_picture = nullptr;
};

} // namespace velmar
