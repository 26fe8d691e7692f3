#pragma once

// What the logic needs of the program's user interface; the app implements it with its window toolkit.

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar {

class UiServices {
public:
    virtual ~UiServices() = default;

    // Asks a question in a modal box with Yes (the default) and No; true for Yes.
    virtual bool confirm(const std::string &title, const std::string &text) = 0;

    // Shows an error in a modal box with OK and waits until it is closed.
    virtual void showError(const std::string &title, const std::string &text) = 0;

    // Gives the whole window one opacity, 0 transparent to 255 opaque; true when the window system took it.
    virtual bool setWindowOpacity(WindowHandle window, std::uint8_t alpha) = 0;

    // Ends the program: every window closes, hidden ones too, timers stop, the process exits with status.
    virtual void endProgram(int status) = 0;
};

} // namespace velmar
