/*
 * Puts the Windows backend behind the Platform interface. WinPlatform holds no state of its own,
 * and each of its methods forwards to the matching win_backend function. makePlatform builds it
 * without arguments, because the Windows functions query the system directly: unlike on Linux,
 * power status needs no folder.
 */
#include "platform/platform.h"
#include "platform/win/win_services.h"

#include <ctime>

namespace velmar {

namespace {

class WinPlatform final : public Platform {
public:
    int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName) override
    {
        return win_backend::volumeInformation(root, volumeName, fileSystemName);
    }

    void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                       ByteCount &totalFree) override
    {
        win_backend::diskFreeSpace(root, availableToCaller, totalBytes, totalFree);
    }

    int powerStatus(int which) override { return win_backend::powerStatus(which); }

    // Power commands for this backend are always built from the Windows shutdown set.
    CommandSet commandSet() const override { return CommandSet::WindowsShutdown; }

    void runCommandLine(const std::string &commandLine, int windowStyle) override
    {
        win_backend::runCommandLine(commandLine, windowStyle);
    }

    // The Windows command logs off the session it runs in; it needs no session's name.
    std::string loginSessionId() override { return {}; }

    NumberSeparators numberSeparators() override { return win_backend::numberSeparators(); }

    // std::time with a null pointer only returns the seconds since the epoch.
    std::time_t now() override { return std::time(nullptr); }

    // win_backend::timeText turns the time into local text in the user's format, and gives empty
    // text for times the system cannot represent.
    std::string timeText(std::time_t t) override { return win_backend::timeText(t); }

    std::string dateText(std::time_t t) override { return win_backend::dateText(t); }
};

} // namespace

std::unique_ptr<Platform> makePlatform()
{
    return std::make_unique<WinPlatform>();
}

} // namespace velmar
