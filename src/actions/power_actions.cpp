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

std::string commandFailureText(const CommandFailure &failure)
{
    std::string text = "The command did not succeed:\n" + failure.commandText + "\n\n";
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

std::string commandFailureTitle(const CommandFailure &failure)
{
    return powerActionRow(failure.action).title;
}

void runPowerAction(Platform &platform, UiServices &ui, PowerAction action)
{
    const PowerActionRow &row = powerActionRow(action);
    // Settled before the question, so that Yes never leads to a command that cannot be built.
    std::string session;
    if (row.endsLoginSession && platform.logOffNamesSession()) {
        session = platform.loginSessionId();
        if (!isLoginSessionId(session)) {
            ui.showError(row.title, kNoLoginSessionText);
            return;
        }
    }
    if (!ui.confirm(row.title, row.message))
        return;
    // Started, not waited for: the system ends the program with everything else, or the platform reports the
    // command's failure later.
    platform.startPowerAction(action, session);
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
    runPowerAction(m_platform, m_ui, action);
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
        m_ui.showError(commandFailureTitle(failure), commandFailureText(failure));
    }
}

void exitProgram(UiServices &ui)
{
    ui.endProgram(0);
}

} // namespace velmar
