// Another start of the program, as the session guard's tests need one: a process of its own.
//
//   instance_guard_helper.exe claim <name>          claims the name and ends: status 0 First, 1 AlreadyRunning,
//                                                   2 Unguarded
//   instance_guard_helper.exe hold <name> <event>   claims the name, signals the named event when it holds it (status
//                                                   3 if not), then waits until it is ended from outside
//
// Status 4 for a wrong command.

#include "platform/win/instance_guard.h"
#include "platform/win/windows_api.h"

#include <string>

using velmar::win_backend::InstanceGuard;

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    InstanceGuard guard;
    if (command == "claim" && argc == 3) {
        switch (guard.claim(argv[2])) {
        case InstanceGuard::Claim::First:
            return 0;
        case InstanceGuard::Claim::AlreadyRunning:
            return 1;
        case InstanceGuard::Claim::Unguarded:
            return 2;
        }
    }
    if (command == "hold" && argc == 4) {
        if (guard.claim(argv[2]) != InstanceGuard::Claim::First)
            return 3;
        HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
        if (!held || !SetEvent(held))
            return 3;
        Sleep(INFINITE);
    }
    return 4;
}
