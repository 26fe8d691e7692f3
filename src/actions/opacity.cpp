/*
 * Maps slider positions to window opacity and applies it through the user interface.
 */
#include "actions/opacity.h"

#include "platform/errors.h"

namespace velmar {

bool applyOpacity(UiServices &ui, WindowHandle window, std::uint8_t opacity)
{
    return ui.setWindowOpacity(window, opacity);
}

std::uint8_t opacityFromSlider(int position)
{
    // The range is checked before the cast, which would otherwise wrap 256 to 0.
    if (position < 0 || position > 255)
        throw Error(ErrorNumber::Overflow, "Overflow");
    return static_cast<std::uint8_t>(position);
}

} // namespace velmar
