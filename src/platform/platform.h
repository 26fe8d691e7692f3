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

// An opaque handle of a top-level window, as the window system knows it.
using WindowHandle = std::uintptr_t;

// Label and file-system name of a volume, UTF-8; empty when unknown.
struct VolumeInfo {
    std::string label;
    std::string fileSystem;
    bool operator==(const VolumeInfo &) const = default;
};

// Space on a volume in bytes; all zero when the query fails.
struct DiskSpace {
    std::uint64_t total = 0;
    std::uint64_t available = 0; // to the calling user
    std::uint64_t free = 0;      // on the whole volume, reserved blocks included
    bool operator==(const DiskSpace &) const = default;
};

// Group and decimal separators of the user's regional settings, each UTF-8 text (possibly several bytes).
struct NumberSeparators {
    std::string group;
    std::string decimal;
    bool operator==(const NumberSeparators &) const = default;
};

// What the user can ask of the system: each backend carries it out with a command of its own.
enum class PowerAction { Shutdown, LogOff, Restart };

// How long a started command is watched: a failure within this time is reported, a later end is not.
inline constexpr std::chrono::seconds kCommandWatchTime{30};

// A started command that failed within its watch time.
struct CommandFailure {
    enum class Ending {
        ExitStatus, // it exited with a status other than 0
        Signal,     // a signal ended it
    };
    PowerAction action = PowerAction::Shutdown; // what the command was to carry out
    std::string commandText; // the command as it was started, its words separated by spaces, for the user to read
    Ending ending = Ending::ExitStatus;
    long long code = 0;         // the exit status, or the signal's number
    std::string firstErrorLine; // the first line it wrote to its error output, without the line end; empty when none
    bool operator==(const CommandFailure &) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Label and file-system name of the system volume; empty strings when the query fails.
    virtual VolumeInfo systemVolume() = 0;

    // Total, available and free bytes of the system volume; all zero when the query fails.
    virtual DiskSpace systemDiskSpace() = 0;

    // The power situation, read anew at each call.
    virtual PowerStatus powerStatus() = 0;

    // Whether Log off must name the login session it ends (loginSessionId); false where the system's command ends the
    // session it runs in.
    virtual bool logOffNamesSession() const = 0;

    // Starts the system's command for the action, without a shell, and returns at once without waiting; sessionId is
    // the login session Log off ends where logOffNamesSession() (an isLoginSessionId), else ignored. Throws Error when
    // the command cannot be started. It is watched for kCommandWatchTime: a failure within that time is handed out
    // once by takeCommandFailures.
    virtual void startPowerAction(PowerAction action, const std::string &sessionId) = 0;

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

// Whether id can name a login session: letters and digits only, so it is one argument and never an option.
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
