#pragma once

#include "platform/platform.h"

#include <string>

namespace velmar {

enum class PowerAction { Shutdown, LogOff, Restart };

// Asks for confirmation and, on Yes, starts the system's command for the action.
void RunPowerAction(Platform &platform, Toolkit &toolkit, PowerAction action);

// Ends the program at once, asking nothing.
void ExitProgram(Toolkit &toolkit);

} // namespace velmar
