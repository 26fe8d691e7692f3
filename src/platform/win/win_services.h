#pragma once

// The Windows implementations behind the platform interface, one area per file. Plain C++ in the interface; the
// Windows headers stay inside the .cpp files.

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace velmar::win_backend {

// drive_win.cpp: GetVolumeInformationA and GetDiskFreeSpaceExA on the drive root ("C:\").
int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName);
void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                   ByteCount &totalFree);

// power_win.cpp: the three fields of GetSystemPowerStatus, passed through as the system reports them.
struct PowerFields {
    std::uint8_t acLineStatus;        // 0 battery, 1 mains, 255 unknown
    std::uint8_t batteryFlag;         // 1 high, 2 low, 4 critical, 8 charging (combinable), 128 none, 255 unknown
    std::uint8_t batteryLifePercent;  // 0..100, 255 unknown
};
// The reading `which` (kPowerSource, kBatteryState, kChargePercent) of fields; kPowerUnknown for any other code.
int powerReading(const PowerFields &fields, int which);
int powerStatus(int which);

// process_win.cpp: CreateProcessA with a show-window style, not waited for; throws Error when it cannot start.
void runCommandLine(const std::string &commandLine, int windowStyle);

// locale_win.cpp: the user's regional settings, as UTF-8.
NumberSeparators numberSeparators();
std::string timeText(std::time_t t);
std::string dateText(std::time_t t);

// Text in the system's ANSI code page as UTF-8; at most maxBytes bytes, cut before a character that does not fit.
std::string ansiToUtf8(const std::string &text, std::size_t maxBytes);

} // namespace velmar::win_backend
