#pragma once

#include "platform/platform.h"
#include "platform/toolkit.h"

#include <array>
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

// The command line that carries out the row on this platform; throws Error when the login session to end is unknown.
std::string powerCommandLine(const PowerActionRow &row, Platform &platform);

// Asks for confirmation and, on Yes, starts the system's command for the action.
void runPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action);

// Ends the program at once, asking nothing.
void exitProgram(Toolkit &toolkit);

} // namespace velmar
