#pragma once

#include <QWidget>

class QPushButton;

namespace velmar {

class Program;

// The About window: product, version and year beside a picture, and a Close button that hides it.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(Program &program);

    // Hides the window; it stays loaded, where it was.
    void onCloseClicked();

private:
    Program &m_program;
    QPushButton *m_closeButton = nullptr;
};

} // namespace velmar
