// Window opacity on X11 (and Wayland through XWayland): Qt sets the _NET_WM_WINDOW_OPACITY property, which a
// compositing window manager shows.

#include "app/qt_toolkit.h"

#include <QGuiApplication>
#include <QWidget>

namespace velmar {

bool QtToolkit::setWindowOpacity(WindowHandle window, std::uint8_t alpha)
{
    QWidget *widget = QWidget::find(static_cast<WId>(window));
    if (!widget)
        return false;
    // Only the X11 back end of Qt applies a window opacity here; a native Wayland client cannot set one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    widget->setWindowOpacity(alpha / 255.0);
    return true;
}

} // namespace velmar
