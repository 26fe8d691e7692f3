#include "actions/power_actions.h"

#include <utility>

namespace velmar {

const PowerActionRow &powerActionRow(PowerAction action)
{
    for (const PowerActionRow &row : kPowerActions) {
        if (row.action == action)
            return row;
    }
    throw Error(ErrorNumber::Internal, "Unknown power action");
}

std::optional<std::string> powerCommandLine(const PowerActionRow &row, Platform &platform)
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
            return std::nullopt;
        commandLine += ' ' + session;
    }
    return commandLine;
}

const PowerActionRow *powerActionRowOf(const std::string &commandLine, CommandSet commands)
{
    for (const PowerActionRow &row : kPowerActions) {
        const std::string command = commands == CommandSet::WindowsShutdown ? row.windowsCommand : row.systemdCommand;
        if (commandLine == command)
            return &row;
        // The session's id follows the command that ends it.
        if (row.endsLoginSession && commands == CommandSet::Systemd && commandLine.size() > command.size() + 1 &&
            commandLine.compare(0, command.size() + 1, command + ' ') == 0)
            return &row;
    }
    return nullptr;
}

std::string commandFailureText(const CommandFailure &failure)
{
    std::string text = "The command did not succeed:\n" + failure.commandLine + "\n\n";
    switch (failure.ending) {
    case CommandFailure::Ending::ExitStatus:
        text += "Exit status: " + std::to_string(failure.code);
        break;
    case CommandFailure::Ending::Signal:
        text += "Ended by signal " + std::to_string(failure.code);
        break;
    }
    if (!failure.firstErrorLine.empty())
        text += "\n" + failure.firstErrorLine;
    return text;
}

std::string commandFailureTitle(const CommandFailure &failure, CommandSet commands)
{
    const PowerActionRow *row = powerActionRowOf(failure.commandLine, commands);
    return row ? row->title : "Velmar Orbisk";
}

void runPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action)
{
    const PowerActionRow &row = powerActionRow(action);
    // Settled before the question, so that Yes never leads to a command that cannot be built.
    const std::optional<std::string> commandLine = powerCommandLine(row, platform);
    if (!commandLine) {
        toolkit.showError(row.title, kNoLoginSessionText);
        return;
    }
    if (!toolkit.confirm(row.title, row.message))
        return;
    // Started, not waited for: the system ends the program with everything else, or the platform reports the
    // command's failure later.
    platform.startCommand(*commandLine);
}

// Marks a box of the power actions open for as long as it lives, however its handler ends.
class PowerActions::OpenBox {
public:
    explicit OpenBox(bool &open) : m_open(open) { m_open = true; }
    ~OpenBox() { m_open = false; }
    OpenBox(const OpenBox &) = delete;
    OpenBox &operator=(const OpenBox &) = delete;

private:
    bool &m_open;
};

void PowerActions::run(PowerAction action)
{
    if (m_boxOpen)
        return;
    const OpenBox open(m_boxOpen);
    runPowerAction(m_platform, m_toolkit, action);
}

void PowerActions::reportFailures()
{
    for (CommandFailure &failure : m_platform.takeCommandFailures())
        m_failures.push_back(std::move(failure));
    if (m_boxOpen)
        return;
    const OpenBox open(m_boxOpen);
    while (!m_failures.empty()) {
        const CommandFailure failure = std::move(m_failures.front());
        m_failures.pop_front();
        m_toolkit.showError(commandFailureTitle(failure, m_platform.commandSet()), commandFailureText(failure));
    }
}

void exitProgram(Toolkit &toolkit)
{
    toolkit.endProgram(0);
}

} // namespace velmar
