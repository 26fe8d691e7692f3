#pragma once

#include "platform/platform.h"
#include "platform/toolkit.h"

#include <array>
#include <deque>
#include <optional>
#include <string>

namespace velmar {

enum class PowerAction { Shutdown, LogOff, Restart };

// One power action: the box that asks first, and the command line that carries it out on each kind of system.
struct PowerActionRow {
    PowerAction action;
    const char *caption;         // the button's text
    const char *title;           // of the confirmation box
    const char *message;         // of the confirmation box
    const char *windowsCommand;  // for CommandSet::WindowsShutdown
    const char *systemdCommand;  // for CommandSet::Systemd
    bool endsLoginSession;       // the systemd command takes the login session's id as its last argument
};

// The power actions, in the order of their buttons on the main window.
//
// On systemd, -i (ignore inhibitor locks as far as the caller's rights go) and --no-ask-password (fail rather than
// ask for a password) come closest to a forced action with no further question, without needing root; --force is
// left out because it needs root and skips the orderly stop of the system's services.
inline constexpr std::array<PowerActionRow, 3> kPowerActions{{
    {PowerAction::Shutdown, "Shutdown", "Shutdown warning! - Velmar", "Are you sure you want to Shutdown your computer?",
     "shutdown -s -f -t 0", "systemctl poweroff -i --no-ask-password", false},
    {PowerAction::LogOff, "Log off", "Log off warning! - Velmar", "Are you sure you want to Log off your computer?",
     "shutdown -l -f -t 0", "loginctl --no-ask-password terminate-session", true},
    {PowerAction::Restart, "Restart", "Restart warning! - Velmar", "Are you sure you want to restart your computer?",
     "shutdown -r -f -t 0", "systemctl reboot -i --no-ask-password", false},
}};

// The table's row of an action.
const PowerActionRow &powerActionRow(PowerAction action);

// The command line that carries out the row on this platform; nothing when it is to end the login session and there
// is none to end.
std::optional<std::string> powerCommandLine(const PowerActionRow &row, Platform &platform);

// The row whose command line this is on the given system; nullptr when none.
const PowerActionRow *powerActionRowOf(const std::string &commandLine, CommandSet commands);

// What the box says when Log off has no login session to end.
inline constexpr const char *kNoLoginSessionText = "There is no login session to end, so there is nothing to log off.";

// The text of the box that reports a failed command: the command line, how it ended and its first line of error.
std::string commandFailureText(const CommandFailure &failure);

// The title of the box that reports a failed command: that of its action's box.
std::string commandFailureTitle(const CommandFailure &failure, CommandSet commands);

// Settles the command line first: when there is none (no login session to end) says so in a box; else asks for
// confirmation and, on Yes, starts the system's command for the action.
void runPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action);

// The power actions of the running program and the reports of their commands, one box at a time: while one of their
// boxes is open (its own event loop still delivers presses, e.g. from accessibility tools), another button or a
// report opens no second box.
class PowerActions {
public:
    PowerActions(Platform &platform, Toolkit &toolkit) : m_platform(platform), m_toolkit(toolkit) {}

    // A power button was pressed: runPowerAction, unless a box is open.
    void run(PowerAction action);

    // Shows each started command that failed, one box after the other, titled like its action's box; the program
    // goes on. While a box is open the failures wait for the next call.
    void reportFailures();

    bool boxOpen() const { return m_boxOpen; }

private:
    class OpenBox;

    Platform &m_platform;
    Toolkit &m_toolkit;
    bool m_boxOpen = false;
    std::deque<CommandFailure> m_failures;
};

// Ends the program at once, asking nothing.
void exitProgram(Toolkit &toolkit);

} // namespace velmar
