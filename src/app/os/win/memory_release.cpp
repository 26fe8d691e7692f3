#include "app/os/memory_release.h"

namespace velmar {

// The Windows heap gives freed pages back to the system by itself.
void returnFreedMemory() {}

} // namespace velmar

namespace velmar {

// The process heap is one heap for every thread already.
void shareOneHeapBetweenThreads() {}

} // namespace velmar
