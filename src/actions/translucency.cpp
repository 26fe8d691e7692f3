/*
 * Makes a window layered with one uniform opacity through toolkit calls, and maps slider positions
 * to opacity.
 */
#include "actions/translucency.h"

namespace velmar {

bool TranslucentForm(Toolkit &toolkit, WindowHandle window, std::uint8_t opacity)
{
    toolkit.setWindowLong(window, kGwlExStyle, kWsExLayered);
    // The alpha is set after the layered style, which the window needs first.
    toolkit.setLayeredWindowAttributes(window, 0, opacity, kLwaAlpha);
    return toolkit.lastError() == 0;
}

std::uint8_t OpacityFromSlider(int position)
{
    if (position < 0 || position > 255)
        throw Error(kErrorOverflow, "Overflow");
    return static_cast<std::uint8_t>(position);
}

} // namespace velmar
