#pragma once

#include "platform/platform.h"

namespace velmar {

// The window toolkit's services with Qt.
class QtToolkit final : public Toolkit {
public:
    int messageBox(const std::string &prompt, const std::string &title, int style) override;
    void endProgram(int status) override;
    void setWindowLong(WindowHandle window, int index, std::uint32_t style) override;
    void setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    std::uint32_t lastError() override { return m_lastError; }

private:
    std::uint32_t m_lastError = 0;
};

} // namespace velmar
