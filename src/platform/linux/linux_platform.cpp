#include "platform/platform.h"
#include "platform/linux/linux_services.h"

#include <ctime>
#include <utility>

namespace velmar {

namespace {

class LinuxPlatform final : public Platform {
public:
    explicit LinuxPlatform(std::string powerSupplyRoot) : m_powerSupplyRoot(std::move(powerSupplyRoot)) {}

    VolumeInfo volumeInfo(const std::string &root) override { return linux_backend::volumeInfo(root); }

    DiskSpace diskSpace(const std::string &root) override { return linux_backend::diskSpace(root); }

    PowerStatus powerStatus() override { return linux_backend::powerStatus(m_powerSupplyRoot); }

    CommandSet commandSet() const override { return CommandSet::Systemd; }

    void startCommand(const std::string &commandLine) override { linux_backend::startCommand(commandLine); }

    std::string loginSessionId() override { return linux_backend::loginSessionId(); }

    NumberSeparators numberSeparators() override { return linux_backend::numberSeparators(); }

    std::time_t now() override { return std::time(nullptr); }

    std::string timeText(std::time_t t) override { return linux_backend::timeText(t); }

    std::string dateText(std::time_t t) override { return linux_backend::dateText(t); }

private:
    std::string m_powerSupplyRoot;
};

} // namespace

std::unique_ptr<Platform> linux_backend::makeLinuxPlatform(const std::string &powerSupplyRoot)
{
    return std::make_unique<LinuxPlatform>(powerSupplyRoot);
}

std::unique_ptr<Platform> makePlatform()
{
    return linux_backend::makeLinuxPlatform("/sys/class/power_supply");
}

} // namespace velmar
