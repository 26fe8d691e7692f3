// Window opacity on Windows: the window system's own layered-window calls on the window's native handle.

#include "app/qt_toolkit.h"

#include "platform/win/window_win.h"

#include <QWidget>

namespace velmar {

bool QtToolkit::setWindowOpacity(WindowHandle window, std::uint8_t alpha)
{
    // Qt keeps a frameless window layered only while its own opacity for it is below 1: every repaint sets the
    // layered style by that opacity again. So Qt is told the same opacity first (it sets the same alpha).
    if (QWidget *widget = QWidget::find(static_cast<WId>(window)))
        widget->setWindowOpacity(alpha / 255.0);
    return win_backend::translucentWindow(window, alpha);
}

} // namespace velmar
