#include "actions/power_actions.h"

#include <algorithm>

namespace velmar {

namespace {

// A session id becomes one argument of a command line split at spaces: letters and digits only.
bool isSessionId(const std::string &id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

} // namespace

const PowerActionRow &powerActionRow(PowerAction action)
{
    for (const PowerActionRow &row : kPowerActions) {
        if (row.action == action)
            return row;
    }
    throw Error(kErrorInternal, "Unknown power action");
}

std::string powerCommandLine(const PowerActionRow &row, Platform &platform)
{
    switch (platform.commandSet()) {
    case CommandSet::WindowsShutdown:
        return row.windowsCommand;
    case CommandSet::Systemd:
        break;
    }
    std::string commandLine = row.systemdCommand;
    if (row.endsLoginSession) {
        const std::string session = platform.loginSessionId();
        if (!isSessionId(session))
            throw Error(kErrorFileNotFound, "No login session to end" + (session.empty() ? "" : ": " + session));
        commandLine += ' ' + session;
    }
    return commandLine;
}

void RunPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action)
{
    const PowerActionRow &row = powerActionRow(action);
    if (toolkit.messageBox(row.message, row.title, kConfirmStyle) != kAnswerYes)
        return;
    // Started, not waited for: the system ends the program with everything else.
    platform.runCommandLine(powerCommandLine(row, platform), kMinimisedWithFocus);
}

void ExitProgram(Toolkit &toolkit)
{
    toolkit.endProgram(0);
}

} // namespace velmar
