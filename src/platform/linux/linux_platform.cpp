/*
 * Builds the Linux Platform by passing most queries straight to the free functions of
 * linux_backend. Power readings go through a PowerReaderThread, so a stalled sysfs read never
 * holds up the caller. Power commands are started detached, and their failures collect in a queue
 * that the caller drains with takeCommandFailures.
 */
#include "platform/linux/linux_services.h"
#include "platform/linux/power_reader_thread.h"
#include "platform/platform.h"

#include <ctime>
#include <utility>

namespace velmar {

namespace {

class LinuxPlatform final : public Platform {
public:
    explicit LinuxPlatform(std::string powerSupplyRoot)
        : m_powerReader([root = std::move(powerSupplyRoot)] { return linux_backend::powerStatus(root); },
                        linux_backend::kPowerReadTiming)
    {
    }

    VolumeInfo systemVolume() override { return linux_backend::systemVolume(); }

    DiskSpace systemDiskSpace() override { return linux_backend::systemDiskSpace(); }

    PowerStatus powerStatus() override { return m_powerReader.status(); }

    // loginctl ends the session it is given, which need not be the one it runs in.
    bool logOffNamesSession() const override { return true; }

    void startPowerAction(PowerAction action, const std::string &sessionId) override
    {
        // The watcher gets its own reference to the queue, so a failure reported after the
        // platform is gone still has somewhere to go. powerCommand throws Error before anything
        // starts when Log off has no valid session id.
        linux_backend::startCommand(linux_backend::powerCommand(action, sessionId), {m_failures, action});
    }

    std::vector<CommandFailure> takeCommandFailures() override { return m_failures->takeAll(); }

    std::string loginSessionId() override { return linux_backend::loginSessionId(); }

    NumberSeparators numberSeparators() override { return linux_backend::numberSeparators(); }

    std::time_t now() override { return std::time(nullptr); }

    std::string timeText(std::time_t t) override { return linux_backend::timeText(t); }

    std::string dateText(std::time_t t) override { return linux_backend::dateText(t); }

private:
    linux_backend::PowerReaderThread m_powerReader;
    // Shared with the threads that watch started commands, which may outlive the platform.
    std::shared_ptr<CommandFailureQueue> m_failures = std::make_shared<CommandFailureQueue>();
};

} // namespace

std::unique_ptr<Platform> linux_backend::makeLinuxPlatform(const std::string &powerSupplyRoot)
{
    // Only makePlatform fixes the sysfs root; any other root given here is read the same way.
    return std::make_unique<LinuxPlatform>(powerSupplyRoot);
}

std::unique_ptr<Platform> makePlatform()
{
    return linux_backend::makeLinuxPlatform("/sys/class/power_supply");
}

} // namespace velmar
