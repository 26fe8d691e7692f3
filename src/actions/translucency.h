#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace velmar {

// Makes the window layered with one uniform opacity; true when the window system reports no error.
bool TranslucentForm(Toolkit &toolkit, WindowHandle window, std::uint8_t opacity);

// The opacity for a slider position; throws Error (overflow) outside 0..255.
std::uint8_t OpacityFromSlider(int position);

} // namespace velmar
