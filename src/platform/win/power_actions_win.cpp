#include "platform/win/win_services.h"

namespace velmar::win_backend {

std::vector<std::string> powerCommand(PowerAction action)
{
    // Forced (-f) and at once (-t 0): no program may hold the action up, and nothing asks again.
    switch (action) {
    case PowerAction::Shutdown:
        return {"shutdown", "-s", "-f", "-t", "0"};
    case PowerAction::LogOff:
        return {"shutdown", "-l", "-f", "-t", "0"};
    case PowerAction::Restart:
        return {"shutdown", "-r", "-f", "-t", "0"};
    }
    throw Error(ErrorNumber::Internal, "Unknown power action");
}

} // namespace velmar::win_backend
