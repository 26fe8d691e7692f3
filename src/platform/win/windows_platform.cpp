#include "platform/platform.h"
#include "platform/win/win_services.h"

#include <ctime>

namespace velmar {

namespace {

class WinPlatform final : public Platform {
public:
    VolumeInfo systemVolume() override { return win_backend::systemVolume(); }

    DiskSpace systemDiskSpace() override { return win_backend::systemDiskSpace(); }

    PowerStatus powerStatus() override { return win_backend::powerStatus(); }

    // shutdown -l logs off the session it runs in.
    bool logOffNamesSession() const override { return false; }

    void startPowerAction(PowerAction action, const std::string &) override
    {
        win_backend::startCommand(win_backend::powerCommand(action), action, m_failures);
    }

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
