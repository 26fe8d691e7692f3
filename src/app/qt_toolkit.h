#pragma once

#include "actions/user_interface.h"

namespace velmar {

// The user interface's services with Qt.
class QtToolkit final : public UiServices {
public:
    bool confirm(const std::string &title, const std::string &text) override;
    void showError(const std::string &title, const std::string &text) override;
    // In os/x11/window_opacity.cpp or os/win/window_opacity.cpp, as the build chooses.
    bool setWindowOpacity(WindowHandle window, std::uint8_t alpha) override;
    void endProgram(int status) override;
};

} // namespace velmar
