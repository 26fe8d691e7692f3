#include "actions/power_actions.h"

namespace velmar {

const PowerActionRow &powerActionRow(PowerAction action)
{
    for (const PowerActionRow &row : kPowerActions) {
        if (row.action == action)
            return row;
    }
    throw Error(ErrorNumber::Internal, "Unknown power action");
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
        if (!isLoginSessionId(session))
            throw Error(ErrorNumber::FileNotFound,
                        "No login session to end" + (session.empty() ? "" : ": " + session));
        commandLine += ' ' + session;
    }
    return commandLine;
}

void runPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action)
{
    const PowerActionRow &row = powerActionRow(action);
    if (!toolkit.confirm(row.title, row.message))
        return;
    // Started, not waited for: the system ends the program with everything else.
    platform.startCommand(powerCommandLine(row, platform));
}

void exitProgram(Toolkit &toolkit)
{
    toolkit.endProgram(0);
}

} // namespace velmar
