#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

std::vector<std::string> powerCommand(PowerAction action, const std::string &sessionId)
{
    // -i (ignore inhibitor locks as far as the caller's rights go) and --no-ask-password (fail rather than ask for a
    // password) come closest to a forced action with no further question, without needing root; --force is left out
    // because it needs root and skips the orderly stop of the system's services.
    switch (action) {
    case PowerAction::Shutdown:
        return {"systemctl", "poweroff", "-i", "--no-ask-password"};
    case PowerAction::LogOff:
        // Letters and digits only: the id can never be read as an option.
        if (!isLoginSessionId(sessionId))
            throw Error(ErrorNumber::Internal, "No login session to end");
        return {"loginctl", "--no-ask-password", "terminate-session", sessionId};
    case PowerAction::Restart:
        return {"systemctl", "reboot", "-i", "--no-ask-password"};
    }
    throw Error(ErrorNumber::Internal, "Unknown power action");
}

} // namespace velmar::linux_backend
