#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmar {

// A count of bytes as the system delivers it: unsigned 64-bit, little-endian, byte 0 least significant.
using ByteCount = std::array<std::uint8_t, 8>;

// A receive buffer for a volume or file-system name: NUL-ended text at its start.
constexpr std::size_t kNameBufferSize = 255;
using NameBuffer = std::array<char, kNameBufferSize>;

// Which power reading to take, by its dispatch code.
constexpr int kPowerSource = 1;
constexpr int kBatteryState = 2;
constexpr int kChargePercent = 3;

// The value of any power reading that cannot be determined.
constexpr int kPowerUnknown = 255;

// Group and decimal separators of the user's regional settings, each UTF-8 text (possibly several bytes).
struct NumberSeparators {
    std::string group;
    std::string decimal;
    bool operator==(const NumberSeparators &) const = default;
};

// Which command lines the system understands for the power actions.
enum class CommandSet { WindowsShutdown, Systemd };

// Window style asked for a started command: minimised, with focus.
constexpr int kMinimisedWithFocus = 2;

// An error that ends a handler: shown with its number and text by the program-wide error handling.
class Error : public std::runtime_error {
public:
    Error(int number, const std::string &text) : std::runtime_error(text), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};

// Numbers of the errors the program raises itself.
constexpr int kErrorFileNotFound = 53;   // a command could not be started
constexpr int kErrorOverflow = 6;        // a value does not fit where it goes
constexpr int kErrorInternal = 51;       // anything else that escaped a handler

// The system services the program's logic uses; nothing else of the operating system is reached.
class Platform {
public:
    virtual ~Platform() = default;

    // Label and file-system name of the volume at root written NUL-ended into the buffers; nonzero when read,
    // buffers left as they were when not.
    virtual int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName) = 0;

    // Bytes available to the caller, total bytes and total free bytes of the volume at root; buffers left as they
    // were (the caller zeroes them) when the query fails.
    virtual void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                               ByteCount &totalFree) = 0;

    // One power reading by its code (kPowerSource, kBatteryState, kChargePercent), read anew at each call.
    virtual int powerStatus(int which) = 0;

    // The command lines this system takes for the power actions.
    virtual CommandSet commandSet() const = 0;

    // Starts a command line (program name first, arguments separated by single spaces) with a window style and
    // returns at once without waiting; throws Error when it cannot be started.
    virtual void runCommandLine(const std::string &commandLine, int windowStyle) = 0;

    // Id of the login session the program runs in (letters and digits), as the session manager names it; empty when
    // there is none or the system does not name sessions.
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

// The platform of the machine the program runs on.
std::unique_ptr<Platform> makePlatform();

// An opaque handle of a top-level window, as the window system knows it.
using WindowHandle = std::uintptr_t;

// Message-box styles and answers.
constexpr int kMbOk = 0;
constexpr int kMbYesNo = 4;
constexpr int kMbCritical = 16;
constexpr int kMbInformation = 64;
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Window-style values of the layered-window calls.
constexpr int kGwlExStyle = -20;
constexpr std::uint32_t kWsExLayered = 0x80000;
constexpr std::uint32_t kLwaAlpha = 2;

// What the logic needs of the window toolkit.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Shows a modal message box and waits; style as the classic codes (68 = Yes and No with the information icon,
    // Yes the default); returns kAnswerYes, kAnswerNo or kAnswerOk.
    virtual int messageBox(const std::string &prompt, const std::string &title, int style) = 0;

    // Ends the program: every window closes, hidden ones too, timers stop, the process exits with status.
    virtual void endProgram(int status) = 0;

    // Replaces the window's extended style (index kGwlExStyle) with style.
    virtual void setWindowLong(WindowHandle window, int index, std::uint32_t style) = 0;

    // Gives the whole window one opacity (alpha 0..255) when flags holds kLwaAlpha.
    virtual void setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                            std::uint32_t flags) = 0;

    // Error code of the latest of the two window calls above; 0 = none.
    virtual std::uint32_t lastError() = 0;
};

} // namespace velmar
