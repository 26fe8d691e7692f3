#include "actions/power_actions.h"

namespace velmar {

void RunPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action)
{
    // Placeholder until the power actions land: nothing is started.
    (void)platform;
    (void)toolkit;
    (void)action;
}

void ExitProgram(Toolkit &toolkit)
{
    toolkit.endProgram(0);
}

} // namespace velmar
