#include "app/os/memory_release.h"

#include <malloc.h>

namespace velmar {

void returnFreedMemory()
{
    // Also the free pages between allocations in use, not only those at the heap's top.
    malloc_trim(0);
}

} // namespace velmar
