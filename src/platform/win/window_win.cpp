#include "platform/win/window_win.h"

#include "platform/win/windows_api.h"

namespace velmar::win_backend {

bool translucentWindow(WindowHandle window, std::uint8_t alpha)
{
    const HWND hwnd = reinterpret_cast<HWND>(window);
    // A successful call does not clear the last error (its result may be the old style 0), so it is cleared first:
    // an error left over from an earlier call must not read as a failure of this one.
    // The layered flag is added to the extended style the window has: its other bits stay, the tool-window style
    // among them (without it the strip would get a taskbar button and an Alt+Tab entry).
    SetLastError(0);
    const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, style | static_cast<LONG>(WS_EX_LAYERED));
    // Only the alpha counts: the colour key 0 is ignored without LWA_COLORKEY.
    SetLastError(0);
    SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
    return GetLastError() == 0;
}

} // namespace velmar::win_backend
