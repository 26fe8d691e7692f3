#include "platform/platform.h"
#include "platform/win/win_services.h"

#include <ctime>

namespace velmar {

namespace {

class WinPlatform final : public Platform {
public:
    VolumeInfo volumeInfo(const std::string &root) override { return win_backend::volumeInfo(root); }

    DiskSpace diskSpace(const std::string &root) override { return win_backend::diskSpace(root); }

    PowerStatus powerStatus() override { return win_backend::powerStatus(); }

    CommandSet commandSet() const override { return CommandSet::WindowsShutdown; }

    void startCommand(const std::string &commandLine) override { win_backend::startCommand(commandLine, m_failures); }

    std::vector<CommandFailure> takeCommandFailures() override { return m_failures->takeAll(); }

    // The Windows command logs off the session it runs in; it needs no session's name.
    std::string loginSessionId() override { return {}; }

    NumberSeparators numberSeparators() override { return win_backend::numberSeparators(); }

    std::time_t now() override { return std::time(nullptr); }

    std::string timeText(std::time_t t) override { return win_backend::timeText(t); }

    std::string dateText(std::time_t t) override { return win_backend::dateText(t); }

private:
    // Shared with the threads that watch started commands, which may outlive the platform.
    std::shared_ptr<CommandFailureQueue> m_failures = std::make_shared<CommandFailureQueue>();
};

} // namespace

std::unique_ptr<Platform> makePlatform()
{
    return std::make_unique<WinPlatform>();
}

} // namespace velmar
