#pragma once

// Window opacity for a native window, for the main window's TranslucentForm on Windows (the Qt window passes its
// winId()). Plain C++ in the interface; no toolkit types.

#include "platform/platform.h"

#include <cstdint>

namespace velmar::win_backend {

// SetWindowLongA(window, index, value) with the last error cleared first; returns the last error after the call
// (0 = none).
std::uint32_t setWindowLong(WindowHandle window, int index, std::uint32_t value);

// SetLayeredWindowAttributes(window, colourKey, alpha, flags) with the last error cleared first; returns the last
// error after the call (0 = none).
std::uint32_t setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                         std::uint32_t flags);

// The translucency step: the extended style becomes exactly WS_EX_LAYERED (replaced, not combined), then the whole
// window gets the opacity alpha (0 transparent .. 255 opaque); true when the system reports no error.
bool translucentWindow(WindowHandle window, std::uint8_t alpha);

} // namespace velmar::win_backend
