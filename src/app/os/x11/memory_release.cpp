#include "app/os/memory_release.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <optional>

namespace velmar {

namespace {

// One mapping of /proc/self/smaps: its header line and the fields the choice reads.
struct Mapping {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::string_view permissions;
    std::uint64_t device = 0; // major and minor together, as read
    std::uint64_t inode = 0;
    std::string_view path;
    std::optional<std::uint64_t> residentKb, anonymousKb, swapKb, privateDirtyKb, sharedDirtyKb, lockedKb;
    std::optional<std::string_view> vmFlags;
};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole of `text` as a number of `base`; nothing for anything else.
template <typename Number> std::optional<Number> wholeNumber(std::string_view text, int base)
{
    Number value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Splits off the first space-separated word of `rest`.
std::string_view nextWord(std::string_view &rest)
{
    rest = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
    const auto space = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, space);
    rest = rest.substr(space);
    return word;
}

bool isHeader(std::string_view line)
{
    return !line.empty() && ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'));
}

// "7fa586f0b000-7fa5873b2000 r-xp 0010b000 fe:00 14885250     /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2"
std::optional<Mapping> parseHeader(std::string_view line)
{
    Mapping mapping;
    std::string_view rest = line;
    const std::string_view range = nextWord(rest);
    mapping.permissions = nextWord(rest);
    const std::string_view offset = nextWord(rest);
    const std::string_view device = nextWord(rest);
    const std::string_view inode = nextWord(rest);
    mapping.path = trimmed(rest);

    const auto dash = range.find('-');
    const auto colon = device.find(':');
    if (dash == std::string_view::npos || colon == std::string_view::npos || mapping.permissions.size() != 4)
        return std::nullopt;
    const auto begin = wholeNumber<std::uintptr_t>(range.substr(0, dash), 16);
    const auto end = wholeNumber<std::uintptr_t>(range.substr(dash + 1), 16);
    const auto major = wholeNumber<std::uint32_t>(device.substr(0, colon), 16);
    const auto minor = wholeNumber<std::uint32_t>(device.substr(colon + 1), 16);
    const auto inodeNumber = wholeNumber<std::uint64_t>(inode, 10);
    if (!begin || !end || *end <= *begin || !wholeNumber<std::uint64_t>(offset, 16) || !major || !minor || !inodeNumber)
        return std::nullopt;
    mapping.begin = *begin;
    mapping.end = *end;
    mapping.device = (std::uint64_t{*major} << 32) | *minor;
    mapping.inode = *inodeNumber;
    return mapping;
}

// "Anonymous:             0 kB": the number of kB; nothing when the value is not in that form.
std::optional<std::uint64_t> kilobytes(std::string_view value)
{
    value = trimmed(value);
    if (value.size() < 3 || value.substr(value.size() - 3) != " kB")
        return std::nullopt;
    return wholeNumber<std::uint64_t>(trimmed(value.substr(0, value.size() - 3)), 10);
}

// Reads one field line into `mapping`; false when the line is not a field at all.
bool readField(std::string_view line, Mapping &mapping)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line[0] < 'A' || line[0] > 'Z')
        return false;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    if (name == "VmFlags")
        mapping.vmFlags = trimmed(value);
    else if (name == "Rss")
        mapping.residentKb = kilobytes(value);
    else if (name == "Anonymous")
        mapping.anonymousKb = kilobytes(value);
    else if (name == "Swap")
        mapping.swapKb = kilobytes(value);
    else if (name == "Private_Dirty")
        mapping.privateDirtyKb = kilobytes(value);
    else if (name == "Shared_Dirty")
        mapping.sharedDirtyKb = kilobytes(value);
    else if (name == "Locked")
        mapping.lockedKb = kilobytes(value);
    return true;
}

bool isFile(const Mapping &mapping)
{
    return mapping.inode != 0 && mapping.device != 0 && mapping.path.starts_with('/');
}

bool hasFlag(std::string_view flags, std::string_view flag)
{
    while (!flags.empty()) {
        if (nextWord(flags) == flag)
            return true;
        flags = trimmed(flags);
    }
    return false;
}

bool isZero(const std::optional<std::uint64_t> &kb)
{
    return kb && *kb == 0;
}

bool droppable(const Mapping &mapping, std::span<const std::uint64_t> trustedDevices)
{
    const std::string_view path = mapping.path;
    // A file's own pages, on a device the program's libraries are read from: not a special mapping of the kernel's,
    // not a memory-only file, not one gone from its folder, not a device's memory.
    if (!isFile(mapping) || path.ends_with(" (deleted)") || path.starts_with("/memfd:") || path.starts_with("/dev/") ||
        path.starts_with("/SYSV"))
        return false;
    if (std::find(trustedDevices.begin(), trustedDevices.end(), mapping.device) == trustedDevices.end())
        return false;
    // Not writable, and nothing written: a written page of a private mapping would be lost.
    const std::string_view permissions = mapping.permissions;
    if (permissions[1] != '-' || (permissions[3] != 'p' && permissions[3] != 's'))
        return false;
    if (!isZero(mapping.anonymousKb) || !isZero(mapping.swapKb) || !isZero(mapping.privateDirtyKb) ||
        !isZero(mapping.sharedDirtyKb) || (mapping.lockedKb && *mapping.lockedKb != 0))
        return false;
    // Its record read whole (the flags come last), and no flag of a mapping the kernel treats apart: I/O or raw page
    // frames, locked, huge pages, pages a user-space fault handler fills.
    if (!mapping.vmFlags || !mapping.residentKb || *mapping.residentKb == 0)
        return false;
    for (const std::string_view flag : {"io", "pf", "lo", "ht", "um", "uw"}) {
        if (hasFlag(*mapping.vmFlags, flag))
            return false;
    }
    return true;
}

// Calls `each` with every mapping of the text, its record read; false when a line is not understood or the mappings
// are not in rising order of address.
template <typename Each> bool forEachMapping(std::string_view smaps, Each &&each)
{
    std::optional<Mapping> current;
    std::uintptr_t lastEnd = 0;
    while (!smaps.empty()) {
        const auto newline = std::min(smaps.find('\n'), smaps.size());
        const std::string_view line = smaps.substr(0, newline);
        smaps = smaps.substr(std::min(newline + 1, smaps.size()));
        if (line.empty())
            continue;
        if (isHeader(line)) {
            if (current)
                each(*current);
            current = parseHeader(line);
            if (!current || current->begin < lastEnd)
                return false;
            lastEnd = current->end;
        } else if (!current || !readField(line, *current)) {
            return false;
        }
    }
    if (current)
        each(*current);
    return true;
}

} // namespace

std::vector<PageRange> droppableFilePages(std::string_view smaps, std::span<const std::uintptr_t> trustedAddresses)
{
    // The text is read twice rather than its mappings held: the give-back, run just before the heap is trimmed,
    // allocates next to nothing.
    std::array<std::uint64_t, 4> trustedDevices{};
    std::size_t trustedCount = 0;
    const bool understood = forEachMapping(smaps, [&](const Mapping &mapping) {
        for (const std::uintptr_t address : trustedAddresses) {
            if (address >= mapping.begin && address < mapping.end && isFile(mapping) &&
                trustedCount < trustedDevices.size())
                trustedDevices[trustedCount++] = mapping.device;
        }
    });
    std::vector<PageRange> ranges;
    if (!understood || trustedCount == 0)
        return ranges;
    const std::span<const std::uint64_t> trusted(trustedDevices.data(), trustedCount);
    forEachMapping(smaps, [&](const Mapping &mapping) {
        if (!droppable(mapping, trusted))
            return;
        if (!ranges.empty() && ranges.back().end == mapping.begin)
            ranges.back().end = mapping.end;
        else
            ranges.push_back({mapping.begin, mapping.end});
    });
    return ranges;
}

namespace {

// The memory map as the kernel writes it, read with plain calls into a buffer of its own (a mapping, not the heap,
// which is about to be trimmed). Empty when anything fails or it is larger than the bound.
class SmapsText {
public:
    SmapsText()
    {
        void *buffer =
            mmap(nullptr, kBound, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (buffer == MAP_FAILED)
            return;
        m_buffer = static_cast<char *>(buffer);
        const int file = open("/proc/self/smaps", O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return;
        std::size_t size = 0;
        bool whole = false;
        while (size < kBound) {
            const ssize_t count = read(file, m_buffer + size, kBound - size);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                whole = count == 0;
                break;
            }
            size += static_cast<std::size_t>(count);
        }
        close(file);
        if (whole)
            m_size = size;
    }
    ~SmapsText()
    {
        if (m_buffer)
            munmap(m_buffer, kBound);
    }
    SmapsText(const SmapsText &) = delete;
    SmapsText &operator=(const SmapsText &) = delete;

    std::string_view text() const { return {m_buffer, m_size}; }

private:
    // About 1.2 kB a mapping: room for some 6,000, where the program has about 450.
    static constexpr std::size_t kBound = 8 << 20;
    char *m_buffer = nullptr;
    std::size_t m_size = 0;
};

} // namespace

void giveBackWorkingSet()
{
    // Devices trusted to give a page back quickly: the C library's and the program's own. A font on a network home
    // or a user-space file system that stalls is not let go, as bringing it back would stall the window.
    const std::array trusted{reinterpret_cast<std::uintptr_t>(&::madvise),
                             reinterpret_cast<std::uintptr_t>(&giveBackWorkingSet)};
    std::vector<PageRange> ranges;
    {
        const SmapsText smaps;
        if (smaps.text().empty())
            return;
        ranges = droppableFilePages(smaps.text(), trusted);
    }
    // Between the reading and here the program's own thread maps and unmaps no file (it is this one: the windows,
    // libraries and fonts are all loaded on it), so each range is still the clean file mapping that was read.
    for (const PageRange &range : ranges)
        madvise(reinterpret_cast<void *>(range.begin), range.end - range.begin, MADV_DONTNEED);
}

void returnFreedMemory()
{
    // Also the free pages between allocations in use, not only those at the heap's top.
    malloc_trim(0);
}

} // namespace velmar
