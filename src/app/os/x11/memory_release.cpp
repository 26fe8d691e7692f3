#include "app/os/memory_release.h"

#include <malloc.h>

namespace velmar {

void returnFreedMemory()
{
    // Also the free pages between allocations in use, not only those at the heap's top.
    malloc_trim(0);
}

} // namespace velmar

namespace velmar {

void shareOneHeapBetweenThreads()
{
    // Read once, when the first thread other than the main one first allocates: set before any thread starts.
    mallopt(M_ARENA_MAX, 1);
}

} // namespace velmar
