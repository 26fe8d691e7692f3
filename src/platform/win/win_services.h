#pragma once

// The Windows implementations behind the platform interface, one area per file. Plain C++ in the interface; the
// Windows headers stay inside the .cpp files.

#include "platform/command_failures.h"
#include "platform/platform.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmar::win_backend {

// drive_win.cpp: GetVolumeInformationA and GetDiskFreeSpaceExA on a drive's root; the system volume's is "C:\".
// The names come through the system's 255-byte receive buffers, each cut at its first NUL, as UTF-8.
VolumeInfo volumeInfo(const std::string &root);
DiskSpace diskSpace(const std::string &root);
VolumeInfo systemVolume();
DiskSpace systemDiskSpace();

// power_win.cpp: the three fields of GetSystemPowerStatus, passed through as the system reports them.
struct PowerFields {
    std::uint8_t acLineStatus;       // 0 battery, 1 mains, 255 unknown
    std::uint8_t batteryFlag;        // 1 high, 2 low, 4 critical, 8 charging (combinable), 128 none, 255 unknown
    std::uint8_t batteryLifePercent; // 0..100, 255 unknown
};
// The power situation the fields describe; combined battery flags (e.g. 9 = high and charging) are unrecognised.
PowerStatus powerStatusOf(const PowerFields &fields);
PowerStatus powerStatus();

// power_actions_win.cpp: the words of the command that carries out the action (program first): shutdown.exe,
// forced, at once. It logs off the session it runs in, so Log off names none.
std::vector<std::string> powerCommand(PowerAction action);

// process_win.cpp: the command line CreateProcessA is given for the words: each separated by a space, quoted where
// the started program's reading of its command line would otherwise split or change it.
std::string windowsCommandLine(const std::vector<std::string> &words);

// CreateProcessA, shown minimised with focus, not waited for; throws Error when it cannot start. A thread watches it
// for watchTime: an exit code other than 0 in that time goes to failures, named by the action, with the first line
// of its error output.
void startCommand(const std::vector<std::string> &words, PowerAction action,
                  const std::shared_ptr<CommandFailureQueue> &failures,
                  std::chrono::milliseconds watchTime = kCommandWatchTime);

// locale_win.cpp: the user's regional settings, as UTF-8.
NumberSeparators numberSeparators();
std::string timeText(std::time_t t);
std::string dateText(std::time_t t);

// Text in the system's ANSI code page as UTF-8; at most maxBytes bytes, cut before a character that does not fit.
std::string ansiToUtf8(const std::string &text, std::size_t maxBytes);

} // namespace velmar::win_backend
