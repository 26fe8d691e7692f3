#include "actions/opacity.h"

#include "platform/errors.h"

namespace velmar {

bool applyOpacity(Toolkit &toolkit, WindowHandle window, std::uint8_t opacity)
{
    return toolkit.setWindowOpacity(window, opacity);
}

std::uint8_t opacityFromSlider(int position)
{
    if (position < 0 || position > 255)
        throw Error(ErrorNumber::Overflow, "Overflow");
    return static_cast<std::uint8_t>(position);
}

} // namespace velmar
