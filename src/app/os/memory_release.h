#pragma once

namespace velmar {

// Hands the heap's free pages back to the system. The C library keeps what a window or a box freed for the next
// allocation, so a program that briefly needed more (the splash's picture, a question box's layout and texts) would
// hold that much for the rest of a day-long run. Called after such a moment has passed; does nothing where the C
// library has no such call.
void returnFreedMemory();

} // namespace velmar
