#pragma once

// The Linux implementations behind the platform interface, one area per file.

#include "platform/platform.h"

#include <string>

namespace velmar::linux_backend {

// drive_linux.cpp: the root file system stands for the system drive.
int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName);
void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                   ByteCount &totalFree);

// power_linux.cpp: the kernel's power-supply class below sysfsRoot.
int powerStatus(const std::string &sysfsRoot, int which);

// process_linux.cpp: starts a command without a shell, detached, not waited for.
void runCommandLine(const std::string &commandLine, int windowStyle);

// locale_linux.cpp and clock_linux.cpp: the user's regional settings.
NumberSeparators numberSeparators();
std::string timeText(std::time_t t);
std::string dateText(std::time_t t);

} // namespace velmar::linux_backend
