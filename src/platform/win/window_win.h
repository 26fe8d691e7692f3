#pragma once

// Window opacity for a native window (the Qt window passes its winId()). Plain C++ in the interface; no toolkit types.

#include "platform/platform.h"

#include <cstdint>

namespace velmar::win_backend {

// The translucency step: WS_EX_LAYERED is added to the window's extended style (its other bits, such as
// WS_EX_TOOLWINDOW, are kept), then the whole window gets the opacity alpha (0 transparent .. 255 opaque); true when
// the system reports no error.
bool translucentWindow(WindowHandle window, std::uint8_t alpha);

} // namespace velmar::win_backend
