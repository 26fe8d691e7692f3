#pragma once

// The Linux implementations behind the platform interface, one area per file.

#include "platform/platform.h"

#include <memory>
#include <string>

namespace velmar::linux_backend {

// linux_platform.cpp: the Linux platform, its power readings taken from the power-supply class at powerSupplyRoot
// (makePlatform() uses /sys/class/power_supply; a test can point it at a tree of its own).
std::unique_ptr<Platform> makeLinuxPlatform(const std::string &powerSupplyRoot);

// drive_linux.cpp: the root file system stands for the system drive.
VolumeInfo volumeInfo(const std::string &root);
DiskSpace diskSpace(const std::string &root);

// power_linux.cpp: the kernel's power-supply class below sysfsRoot.
PowerStatus powerStatus(const std::string &sysfsRoot);

// process_linux.cpp: starts a command without a shell, detached, not waited for; the login session it may end.
void startCommand(const std::string &commandLine);
std::string loginSessionId();
// The session named by the lines of /proc/self/cgroup (a "session-<id>.scope" in the path); empty when none.
std::string sessionFromCgroup(const std::string &cgroupText);

// locale_linux.cpp and clock_linux.cpp: the user's regional settings.
NumberSeparators numberSeparators();
std::string timeText(std::time_t t);
std::string dateText(std::time_t t);
// The same in the named locale ("" = the user's), local time of the process's time zone.
std::string timeText(std::time_t t, const std::string &localeName);
std::string dateText(std::time_t t, const std::string &localeName);

} // namespace velmar::linux_backend
