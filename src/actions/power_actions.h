#pragma once

#include "actions/user_interface.h"
#include "platform/platform.h"

#include <array>
#include <deque>
#include <string>

namespace velmar {

// One power action: its button and the box that asks first. The system's command for it is the platform's.
struct PowerActionRow {
    PowerAction action;
    const char *caption;   // the button's text
    const char *title;     // of the confirmation box
    const char *message;   // of the confirmation box
    bool endsLoginSession; // where the system names sessions, the one to end is looked up first
};

// The power actions, in the order of their buttons on the main window.
inline constexpr std::array<PowerActionRow, 3> kPowerActions{{
    {PowerAction::Shutdown, "Shutdown", "Shutdown warning! - Velmar",
     "Are you sure you want to Shutdown your computer?", false},
    {PowerAction::LogOff, "Log off", "Log off warning! - Velmar", "Are you sure you want to Log off your computer?",
     true},
    {PowerAction::Restart, "Restart", "Restart warning! - Velmar", "Are you sure you want to restart your computer?",
     false},
}};

// The table's row of an action.
const PowerActionRow &powerActionRow(PowerAction action);

// What the box says when Log off has no login session to end.
inline constexpr const char *kNoLoginSessionText = "There is no login session to end, so there is nothing to log off.";

// The text of the box that reports a failed command: the command, how it ended and its first line of error.
std::string commandFailureText(const CommandFailure &failure);

// The title of the box that reports a failed command: that of its action's box.
std::string commandFailureTitle(const CommandFailure &failure);

// Settles the login session first where the action ends one the system names: when there is none says so in a box;
// else asks for confirmation and, on Yes, has the platform start the system's command for the action.
void runPowerAction(Platform &platform, UiServices &ui, PowerAction action);

// The power actions of the running program and the reports of their commands, one box at a time: while one of their
// boxes is open (its own event loop still delivers presses, e.g. from accessibility tools), another button or a
// report opens no second box.
class PowerActions {
public:
    PowerActions(Platform &platform, UiServices &ui) : m_platform(platform), m_ui(ui) {}

    // A power button was pressed: runPowerAction, unless a box is open.
    void run(PowerAction action);

    // Shows each started command that failed, one box after the other, titled like its action's box; the program
    // goes on. While a box is open the failures wait for the next call.
    void reportFailures();

    bool boxOpen() const { return m_boxOpen; }

private:
    class OpenBox;

    Platform &m_platform;
    UiServices &m_ui;
    bool m_boxOpen = false;
    std::deque<CommandFailure> m_failures;
};

// Ends the program at once, asking nothing.
void exitProgram(UiServices &ui);

} // namespace velmar
