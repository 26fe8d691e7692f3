/*
 * Puts the Linux backend behind the Platform interface. LinuxPlatform keeps only the folder of
 * power-supply entries, and each of its methods forwards to the matching linux_backend function.
 * The logic reached through makePlatform therefore never calls the system itself.
 * makeLinuxPlatform takes the folder as an argument, so a root other than the system's can be
 * given.
 */
#include "platform/platform.h"
#include "platform/linux/linux_services.h"

#include <ctime>
#include <utility>

namespace velmar {

namespace {

class LinuxPlatform final : public Platform {
public:
    // The folder that powerStatus reads. It is kept for the platform's life, so each call reads
    // the entries anew.
    explicit LinuxPlatform(std::string powerSupplyRoot) : m_powerSupplyRoot(std::move(powerSupplyRoot)) {}

    int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName) override
    {
        return linux_backend::volumeInformation(root, volumeName, fileSystemName);
    }

    void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                       ByteCount &totalFree) override
    {
        linux_backend::diskFreeSpace(root, availableToCaller, totalBytes, totalFree);
    }

    int powerStatus(int which) override { return linux_backend::powerStatus(m_powerSupplyRoot, which); }

    // Power commands for this backend are always built from the Systemd set.
    CommandSet commandSet() const override { return CommandSet::Systemd; }

    void runCommandLine(const std::string &commandLine, int windowStyle) override
    {
        linux_backend::runCommandLine(commandLine, windowStyle);
    }

    std::string loginSessionId() override { return linux_backend::loginSessionId(); }

    NumberSeparators numberSeparators() override { return linux_backend::numberSeparators(); }

    // std::time with a null pointer only returns the seconds since the epoch and writes nowhere.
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
    // The sysfs folder where the kernel lists the machine's batteries and mains adapters.
    return linux_backend::makeLinuxPlatform("/sys/class/power_supply");
}

} // namespace velmar
