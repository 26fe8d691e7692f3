#pragma once

#include "actions/user_interface.h"

#include <cstdint>

namespace velmar {

// The opacity the main window starts with.
constexpr std::uint8_t kStartOpacity = 200;

// Gives the window one uniform opacity; true when the window system took it.
bool applyOpacity(UiServices &ui, WindowHandle window, std::uint8_t opacity);

// The opacity for a slider position; throws Error (overflow) outside 0..255.
std::uint8_t opacityFromSlider(int position);

} // namespace velmar
