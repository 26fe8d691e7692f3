#include "platform/win/window_win.h"

#include "platform/win/windows_api.h"

namespace velmar::win_backend {

static_assert(kGwlExStyle == GWL_EXSTYLE);
static_assert(kWsExLayered == WS_EX_LAYERED);
static_assert(kLwaAlpha == LWA_ALPHA);

namespace {

HWND toHwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

std::uint32_t setWindowLong(WindowHandle window, int index, std::uint32_t value)
{
    // A successful call does not clear the last error (its result may be the old style 0), so it is cleared first:
    // an error left over from an earlier call must not read as a failure of this one.
    SetLastError(0);
    SetWindowLongA(toHwnd(window), index, static_cast<LONG>(value));
    return GetLastError();
}

std::uint32_t setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                         std::uint32_t flags)
{
    SetLastError(0);
    SetLayeredWindowAttributes(toHwnd(window), colourKey, alpha, flags);
    return GetLastError();
}

bool translucentWindow(WindowHandle window, std::uint8_t alpha)
{
    setWindowLong(window, kGwlExStyle, kWsExLayered);
    // Only the alpha counts: the colour key 0 is ignored without LWA_COLORKEY.
    return setLayeredWindowAttributes(window, 0, alpha, kLwaAlpha) == 0;
}

} // namespace velmar::win_backend
