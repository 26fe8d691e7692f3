#pragma once

namespace velmar {

// Hands the heap's free pages back to the system. The C library keeps what a window or a box freed for the next
// allocation, so a program that briefly needed more (the splash's picture, a question box's layout and texts) would
// hold that much for the rest of a day-long run. Called after such a moment has passed; does nothing where the C
// library has no such call.
void returnFreedMemory();

} // namespace velmar

namespace velmar {

// Has every thread allocate from the main thread's heap. The C library otherwise gives each thread that allocates a
// heap of its own, kept for the rest of the run with its free pages in it: the thread that reads the font configuration
// at start-up leaves one behind, holding that configuration and the garbage of parsing it, and each of Qt's threads
// (the X event reader, D-Bus, painting helpers) has one more. The program's threads allocate little and seldom, so
// sharing one heap costs them nothing that shows. Called first in main(), before any thread starts; does nothing where
// the C library has no such setting.
void shareOneHeapBetweenThreads();

} // namespace velmar
