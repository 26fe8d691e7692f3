#include "app/os/memory_release.h"

#include "platform/win/windows_api.h"

namespace velmar {

void giveBackWorkingSet()
{
    // The system's own call for it: the pages leave the working set for the standby list, from which a page used
    // again comes back without reading the disk.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

// The Windows heap gives freed pages back to the system by itself.
void returnFreedMemory() {}

} // namespace velmar
