#pragma once

#include "platform/toolkit.h"

namespace velmar {

// The window toolkit's services with Qt.
class QtToolkit final : public Toolkit {
public:
    bool confirm(const std::string &title, const std::string &text) override;
    void showError(const std::string &title, const std::string &text) override;
    // In os/x11/window_opacity.cpp or os/win/window_opacity.cpp, as the build chooses.
    bool setWindowOpacity(WindowHandle window, std::uint8_t alpha) override;
    void endProgram(int status) override;
};

} // namespace velmar
