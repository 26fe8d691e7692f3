#pragma once

// The system services the program's logic uses; nothing else of the operating system is reached.

#include "platform/errors.h"
#include "platform/power_status.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace velmar {

// Label and file-system name of a volume, UTF-8; empty when unknown.
struct VolumeInfo {
    std::string label;
    std::string fileSystem;
    bool operator==(const VolumeInfo &) const = default;
};

// Space on a volume in bytes; all zero when the query fails.
struct DiskSpace {
    std::uint64_t total = 0;
    std::uint64_t available = 0;  // to the calling user
    std::uint64_t free = 0;       // on the whole volume, reserved blocks included
    bool operator==(const DiskSpace &) const = default;
};

// Group and decimal separators of the user's regional settings, each UTF-8 text (possibly several bytes).
struct NumberSeparators {
    std::string group;
    std::string decimal;
    bool operator==(const NumberSeparators &) const = default;
};

// Which command lines the system understands for the power actions.
enum class CommandSet { WindowsShutdown, Systemd };

// How long a started command is watched: a failure within this time is reported, a later end is not.
inline constexpr std::chrono::seconds kCommandWatchTime{30};

// A started command that failed within its watch time.
struct CommandFailure {
    enum class Ending {
        ExitStatus,  // it exited with a status other than 0
        Signal,      // a signal ended it
    };
    std::string commandLine;    // as it was started
    Ending ending = Ending::ExitStatus;
    long long code = 0;         // the exit status, or the signal's number
    std::string firstErrorLine; // the first line it wrote to its error output, without the line end; empty when none
    bool operator==(const CommandFailure &) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Label and file-system name of the volume at root; empty strings when the query fails.
    virtual VolumeInfo volumeInfo(const std::string &root) = 0;

    // Total, available and free bytes of the volume at root; all zero when the query fails.
    virtual DiskSpace diskSpace(const std::string &root) = 0;

    // The power situation, read anew at each call.
    virtual PowerStatus powerStatus() = 0;

    // The command lines this system takes for the power actions.
    virtual CommandSet commandSet() const = 0;

    // Starts a command line (program name first, arguments separated by single spaces) and returns at once without
    // waiting; throws Error when it cannot be started. The command is watched for kCommandWatchTime: a failure within
    // that time is handed out once by takeCommandFailures.
    virtual void startCommand(const std::string &commandLine) = 0;

    // The started commands that failed within their watch time since the last call, oldest first.
    virtual std::vector<CommandFailure> takeCommandFailures() = 0;

    // Id of the login session the user's Log off ends (letters and digits), as the session manager names it: the
    // program's own session, else the user's graphical one; empty when there is none or the system does not name
    // sessions.
    virtual std::string loginSessionId() = 0;

    // Group and decimal separators of the user's regional settings.
    virtual NumberSeparators numberSeparators() = 0;

    // The current time from the system clock.
    virtual std::time_t now() = 0;

    // Time of day with seconds, in the user's regional format, UTF-8.
    virtual std::string timeText(std::time_t t) = 0;

    // Short date, in the user's regional format, UTF-8.
    virtual std::string dateText(std::time_t t) = 0;
};

// Whether id can name a login session: letters and digits only, so it stays one argument of a command line.
inline bool isLoginSessionId(const std::string &id)
{
    if (id.empty())
        return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// The platform of the machine the program runs on.
std::unique_ptr<Platform> makePlatform();

} // namespace velmar
