// The desktop widget on Windows: a tool window, which has no taskbar button and shows on every virtual desktop. The
// opacity call replaces the window's extended style with the layered flag alone, so the tool-window flag is added
// again before each show.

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
