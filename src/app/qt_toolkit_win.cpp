// Window opacity on Windows: the window system's own layered-window calls on the window's native handle.

#include "app/qt_toolkit.h"

#include "platform/win/window_win.h"

namespace velmar {

bool QtToolkit::setWindowOpacity(WindowHandle window, std::uint8_t alpha)
{
    return win_backend::translucentWindow(window, alpha);
}

} // namespace velmar
