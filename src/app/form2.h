#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmar {

class Program;
class PictureBox;

// The About window: product, version and year beside a picture, and a Close button that hides it.
class Form2 : public QWidget {
public:
    explicit Form2(Program &program);

    // Hides the window; it stays loaded, where it was.
    void Command1_Click();

    QPushButton *Command1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    PictureBox *Image1 = nullptr;

private:
    Program &m_program;
};

} // namespace velmar
