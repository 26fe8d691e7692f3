#include "app/memory_release.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmar {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // Also the free pages between allocations in use, not only those at the heap's top.
    malloc_trim(0);
#endif
}

} // namespace velmar
