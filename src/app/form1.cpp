/*
 * Shows a fixed-size splash window, with a picture and a "Loading..." label on a background of the
 * caption-text colour, centred on the primary screen. A timer with a 4000 ms interval passes each
 * timeout to the program's handle, which runs Timer1_Timer; that hides the splash and asks the
 * program to show the main window.
 */
#include "app/form1.h"

#include "app/controls.h"
#include "app/program.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace velmar {

Form1::Form1(Program &program)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_program(program)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Loading..."));
    // 7800 and 4845 twips at 15 to a pixel give a 520 by 323 pixel window.
    setFixedSize(px(7800), px(4845));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::CaptionText));
    setPalette(palette);

    // Back to front, so the label stands over the picture's corner.
    Image1 = new PictureBox(this, "Image1", QStringLiteral(":/resources/splash.jpg"), twipsRect(480, 0, 6795, 4635));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Loading..."), twipsRect(6000, 4320, 1455, 495),
                       designFont(QStringLiteral("MS Sans Serif"), 12, true), systemColour(SystemColour::ButtonText),
                       false);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 pixel wide screen at x 0, (1920 - 520) / 2 places the left edge at 700.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, [this] { m_program.handle([this] { Timer1_Timer(); }); });
    Timer1->start();
}

void Form1::Timer1_Timer()
{
    m_program.form1().hide();
    m_program.showMainWindow();
}

} // namespace velmar
