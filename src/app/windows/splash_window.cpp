#include "app/windows/splash_window.h"

#include "app/object_names.h"
#include "app/os/memory_release.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/picture_box.h"
#include "app/windows/layout.h"
#include "app/windows/main_window.h"
#include "clock/tick_alignment.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace velmar {

namespace names = object_names;
namespace place = layout::splash;

namespace {

// The splash stays four seconds, and every four seconds after that it shows the main window again.
constexpr int kHandOverPeriodMs = 4000;

// What start-up needed and freed (the splash, the fonts' set-up) is not kept for the run, nor the pages of code,
// pictures and fonts only the start read: both go once `window` has sent its first frame. Qt paints a window and
// sends the frame as it handles the window's first exposure, so the release is queued behind that handling. Deletes
// itself after.
class ReleaseAfterFirstFrame : public QObject {
    Q_OBJECT

public:
    explicit ReleaseAfterFirstFrame(QWidget &window) : QObject(&window), m_window(window.windowHandle())
    {
        if (m_window) {
            m_window->installEventFilter(this);
        } else {
            release();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { release(); });
        }
        return false;
    }

private:
    void release()
    {
        giveBackWorkingSet();
        returnFreedMemory();
        deleteLater();
    }

    QWindow *m_window;
};

} // namespace

SplashWindow::SplashWindow(Program &program)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_program(program)
{
    setObjectName(QString::fromLatin1(names::kSplashWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    // Started at login or from a menu, the program does not take the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Loading..."));
    setFixedSize(place::kWindow);
    setAutoFillBackground(true);
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::CaptionText));
    setPalette(palette);

    // Back to front, so the caption stands over the picture's corner.
    m_picture = new PictureBox(this, names::kSplashPicture, QStringLiteral(":/resources/splash.png"), place::kPicture);
    makeLabel(this, names::kSplashCaption, QStringLiteral("Loading..."), place::kCaption,
              designFont(kMsSansSerif, 12, true), systemColour(SystemColour::ButtonText), false);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setObjectName(QString::fromLatin1(names::kSplashTimer));
    m_handOverTimer->setInterval(kHandOverPeriodMs);
    // Set just after the wall clock's second at each firing, as the main window's tick is (its interval stays within
    // a few milliseconds of four seconds): the two share a wake-up every fourth second instead of waking the program
    // apart.
    m_handOverTimer->setTimerType(Qt::PreciseTimer);
    connect(m_handOverTimer, &QTimer::timeout, this, [this] { m_program.handle([this] { handOver(); }); });
    m_handOverTimer->start();
}

void SplashWindow::handOver()
{
    const int intoSecond = millisecondsIntoSecond(std::chrono::system_clock::now());
    m_handOverTimer->start(alignedInterval(kHandOverPeriodMs, intoSecond));
    const bool wasShown = isVisible();
    if (wasShown) {
        hide();
        // Hidden for the rest of the run: its picture and the window system's window with its backing store are let
        // go; the widget itself stays, as does its timer (a later show makes the window anew).
        m_picture->release();
        destroy();
    }
    m_program.showMainWindow();
    if (wasShown)
        new ReleaseAfterFirstFrame(m_program.mainWindow());
}

} // namespace velmar

#include "splash_window.moc"
