#pragma once

// The Linux implementations behind the platform interface, one area per file.

#include "platform/command_failures.h"
#include "platform/platform.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::linux_backend {

// linux_platform.cpp: the Linux platform, its power readings taken from the power-supply class at powerSupplyRoot
// (makePlatform() uses /sys/class/power_supply; a test can point it at a tree of its own).
std::unique_ptr<Platform> makeLinuxPlatform(const std::string &powerSupplyRoot);

// drive_linux.cpp: the root file system is the system volume.
VolumeInfo systemVolume();
DiskSpace systemDiskSpace();

// power_linux.cpp: the kernel's power-supply class below sysfsRoot, read on the calling thread.
PowerStatus powerStatus(const std::string &sysfsRoot);

// power_actions_linux.cpp: the words of the command that carries out the action (program first); sessionId is the
// login session Log off ends. Throws Error when Log off is given no isLoginSessionId.
std::vector<std::string> powerCommand(PowerAction action, const std::string &sessionId);

// process_linux.cpp: starts a command given as its words (program first, looked up in PATH) without a shell,
// detached, not waited for; a thread of its own watches it for the watch time, passes on a bounded part of its error
// output and reaps it whenever it ends. Throws Error when it cannot be started.
struct CommandWatch {
    std::shared_ptr<CommandFailureQueue> failures; // where a failure within the watch time goes; none: not reported
    PowerAction action = PowerAction::Shutdown;    // what the command carries out, named in the report of its failure
    std::chrono::milliseconds time = kCommandWatchTime;
    bool usePidfd = true; // false: its end is asked for every tenth of a second, as kernels before 5.3 need
    // Where the first 64 KiB of its error output are passed on, on the watcher's thread, until the watch time ends;
    // none: the program's own error output (a test hands in a sink of its own).
    std::function<void(std::string_view)> passOnTo = {};
};
void startCommand(const std::vector<std::string> &words, const CommandWatch &watch);

// session_linux.cpp: the login session Log off ends.
// The session named by the lines of /proc/self/cgroup (a "session-<id>.scope" in the path); empty when none.
std::string sessionFromCgroup(const std::string &cgroupText);
// The user's graphical session in the login manager's record of the user (its "DISPLAY=<id>" line); empty when none.
std::string displaySessionFromUserRecord(const std::string &record);
// The first of: the id in the environment, the session of the cgroup, the user's graphical session; empty when none.
// The texts are asked for only when needed.
std::string resolveLoginSession(const char *environmentId, const std::function<std::string()> &cgroupText,
                                const std::function<std::string()> &userRecord);
// Where loginSessionId looks: the process's cgroup, and the login manager's folder of user records (a file per uid).
struct LoginSessionSources {
    std::string cgroupFile = "/proc/self/cgroup";
    std::string logindUsersFolder = "/run/systemd/users";
};
std::string loginSessionId(const LoginSessionSources &sources = {});

// locale_linux.cpp and clock_linux.cpp: the user's regional settings.
NumberSeparators numberSeparators();
std::string timeText(std::time_t t);
std::string dateText(std::time_t t);
// The same in the named locale ("" = the user's), local time of the process's time zone.
std::string timeText(std::time_t t, const std::string &localeName);
std::string dateText(std::time_t t, const std::string &localeName);

} // namespace velmar::linux_backend
