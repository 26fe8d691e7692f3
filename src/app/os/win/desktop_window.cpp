// The desktop widget on Windows: a tool window, which has no taskbar button and shows on every virtual desktop. The
// opacity calls add the layered flag to the extended style and keep its other bits, this one among them.

#include "app/os/desktop_window.h"

#include "platform/win/windows_api.h"

#include <QWidget>

namespace velmar {

void prepareDesktopWindow(QWidget &window)
{
    const HWND hwnd = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
}

} // namespace velmar
