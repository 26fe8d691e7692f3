#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velmar {

// Gives back the pages of files the program has only read (the libraries' code and constants, its own file, the
// fonts): what start-up or a box alone needed is not held for the rest of a day-long run. The system keeps those
// pages in its file cache, so what the program uses again comes back from there at its next use, without reading the
// disk. Pages the program wrote are never let go. Called once the main window's first frame has been sent and after
// each box has closed; does nothing where the system's memory map cannot be read.
void giveBackWorkingSet();

// A range of whole pages, [begin, end).
struct PageRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool operator==(const PageRange &) const = default;
};

// Which pages giveBackWorkingSet lets go, chosen from the text of Linux's /proc/self/smaps: mappings of a file on the
// device of one of the mappings holding `trustedAddresses` (the C library, the program itself), not writable and
// never written (no anonymous, swapped or dirty pages: a written private page would be lost and the file's own one
// read in its place), with resident pages; never the kernel's special mappings, memory-only files (memfd, shared
// memory), deleted files, devices, nor locked or I/O mappings. Adjacent ranges are joined. Empty when the text is not
// understood or holds none of the trusted addresses: nothing is a safer answer than a partial guess. Linux only.
std::vector<PageRange> droppableFilePages(std::string_view smaps, std::span<const std::uintptr_t> trustedAddresses);

// Hands the heap's free pages back to the system. The C library keeps what a window or a box freed for the next
// allocation, so a program that briefly needed more (the splash's picture, a question box's layout and texts) would
// hold that much for the rest of a day-long run. Called after such a moment has passed; does nothing where the C
// library has no such call.
void returnFreedMemory();

} // namespace velmar
