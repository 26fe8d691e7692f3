#include "app/qt_toolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#ifdef Q_OS_WIN
#include "platform/win/window_win.h"
#endif

namespace velmar {

namespace {

constexpr std::uint32_t kErrorInvalidWindowHandle = 1400;
constexpr std::uint32_t kErrorNotSupported = 50;

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0xF0) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtToolkit::messageBox(const std::string &prompt, const std::string &title, int style)
{
    QMessageBox box(iconFor(style), QString::fromStdString(title), QString::fromStdString(prompt));
    box.setObjectName(QStringLiteral("messageBox"));
    QList<QPair<QPushButton *, int>> buttons;
    switch (style & 0xF) {
    case kMbYesNo:
        buttons << qMakePair(box.addButton(QMessageBox::Yes), kAnswerYes)
                << qMakePair(box.addButton(QMessageBox::No), kAnswerNo);
        break;
    default:
        buttons << qMakePair(box.addButton(QMessageBox::Ok), kAnswerOk);
        break;
    }
    // The default-button bits (256 second, 512 third) choose which button Enter presses; none means the first.
    const int defaultIndex = (style >> 8) & 0x3;
    box.setDefaultButton(buttons.value(defaultIndex < buttons.size() ? defaultIndex : 0).first);
    box.exec();
    for (const auto &[button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Closed without a button (Escape on a Yes/No box means No).
    return (style & 0xF) == kMbYesNo ? kAnswerNo : kAnswerOk;
}

void QtToolkit::endProgram(int status)
{
    // Leaves the event loop: timers stop, main() tears every window down, no window's closing logic runs.
    QCoreApplication::exit(status);
}

#ifdef Q_OS_WIN

// On Windows the window system's own calls do it, on the window's native handle.
void QtToolkit::setWindowLong(WindowHandle window, int index, std::uint32_t style)
{
    m_lastError = win_backend::setWindowLong(window, index, style);
}

void QtToolkit::setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                           std::uint32_t flags)
{
    m_lastError = win_backend::setLayeredWindowAttributes(window, colourKey, alpha, flags);
}

#else

void QtToolkit::setWindowLong(WindowHandle window, int, std::uint32_t)
{
    // X11 and Wayland windows carry no extended style; the opacity alone makes a window translucent there.
    m_lastError = QWidget::find(static_cast<WId>(window)) ? 0 : kErrorInvalidWindowHandle;
}

void QtToolkit::setLayeredWindowAttributes(WindowHandle window, std::uint32_t, std::uint8_t alpha,
                                           std::uint32_t flags)
{
    QWidget *widget = QWidget::find(static_cast<WId>(window));
    if (!widget) {
        m_lastError = kErrorInvalidWindowHandle;
        return;
    }
    // Only the X11 and Windows back ends of Qt apply a window opacity (on X11 the _NET_WM_WINDOW_OPACITY property).
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("windows")) {
        m_lastError = kErrorNotSupported;
        return;
    }
    if (flags & kLwaAlpha)
        widget->setWindowOpacity(alpha / 255.0);
    m_lastError = 0;
}

#endif

} // namespace velmar
