#include "platform/linux/power_supply_sysfs.h"

#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmar::linux_backend {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opened without blocking, so a FIFO or a device in place of a file answers at once.
int openWithoutBlocking(int folder, const char *name)
{
    return ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// The text of the open file, at most longest bytes, read into buffer (longest + 1 bytes); nothing when it is no
// regular file, cannot be read or is longer. A regular file hands out all it holds up to the length asked for in one
// read, and sysfs an attribute whole in its first: a read that comes back short has reached the end.
std::optional<std::string_view> readOpenFile(int file, char *buffer, std::size_t longest)
{
    struct stat status;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    ssize_t n = 0;
    do {
        n = ::read(file, buffer, longest + 1);
    } while (n < 0 && errno == EINTR);
    // An error, e.g. the driver failed to ask the battery; or longer than anything the kernel writes there: not the
    // attribute.
    if (n < 0 || static_cast<std::size_t>(n) > longest)
        return std::nullopt;
    return std::string_view(buffer, static_cast<std::size_t>(n));
}

// The text of the attribute file name in folder. Absent only when there is no such file.
Attribute readAttributeFile(int folder, const char *name)
{
    const FileDescriptor file(openWithoutBlocking(folder, name));
    if (!file)
        return errno == ENOENT ? Attribute() : Attribute::unreadable();
    char buffer[kLongestAttribute + 1];
    const auto text = readOpenFile(file.get(), buffer, kLongestAttribute);
    return text ? Attribute(std::string(*text)) : Attribute::unreadable();
}

// Every key the reader takes from a uevent starts alike.
constexpr std::string_view kUeventPrefix = "POWER_SUPPLY_";

// Each key has the prefix, something after it and no equals sign; one bit for each fits in 16.
constexpr bool ueventKeysAreSound()
{
    for (const SupplyAttributeName &attribute : kSupplyAttributeNames) {
        const std::string_view key = attribute.ueventKey;
        if (!key.starts_with(kUeventPrefix) || key.size() == kUeventPrefix.size() ||
            key.find('=') != std::string_view::npos)
            return false;
    }
    return kSupplyAttributeNames.size() <= 16;
}
static_assert(ueventKeysAreSound());

// For each character after the prefix, the attributes whose uevent key goes on with it: one bit each, by their place
// in the names. A line is compared with one key, or with a few that start alike.
constexpr auto kUeventKeysByFirstLetter = [] {
    std::array<std::uint16_t, 256> keys{};
    for (std::size_t i = 0; i < kSupplyAttributeNames.size(); ++i) {
        const char letter = kSupplyAttributeNames[i].ueventKey[kUeventPrefix.size()];
        keys[static_cast<unsigned char>(letter)] |= static_cast<std::uint16_t>(1u << i);
    }
    return keys;
}();

// Fills supply with the attributes its uevent names.
void addUeventAttributes(std::string_view uevent, SupplyAttributes &supply)
{
    const char *next = uevent.data();
    const char *const end = next + uevent.size();
    while (next != end) {
        const auto *lineEnd = static_cast<const char *>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
        const std::string_view line(next, static_cast<std::size_t>((lineEnd ? lineEnd : end) - next));
        next = lineEnd ? lineEnd + 1 : end;
        if (line.size() <= kUeventPrefix.size() || !line.starts_with(kUeventPrefix))
            continue;
        // A line's key runs to its first equals sign: a key taken, which holds none, is followed by one.
        const auto letter = static_cast<unsigned char>(line[kUeventPrefix.size()]);
        for (unsigned keys = kUeventKeysByFirstLetter[letter]; keys != 0; keys &= keys - 1) {
            const SupplyAttributeName &attribute = kSupplyAttributeNames[std::countr_zero(keys)];
            const std::size_t length = attribute.ueventKey.size();
            if (line.size() > length && line[length] == '=' && line.substr(0, length) == attribute.ueventKey) {
                (supply.*attribute.field).setText(line.substr(length + 1));
                break;
            }
        }
    }
}

// Fills supply, as it was made, from the uevent open as file, and names it. Kernels before 5.9 leave the type out of
// the uevent: it comes from typeFile (relative to folder) then.
void readFromUevent(int file, int folder, const char *typeFile, std::string_view name, SupplyAttributes &supply)
{
    char buffer[kLongestUevent + 1];
    const auto uevent = readOpenFile(file, buffer, kLongestUevent);
    if (!uevent) {
        supply.type = Attribute::unreadable();
    } else {
        addUeventAttributes(*uevent, supply);
        if (!supply.type)
            supply.type = readAttributeFile(folder, typeFile);
    }
    supply.name.append(name); // to an empty name: cheaper than assigning
}

// One supply step by step, from its folder opened first: from its uevent where it has one, else file by file. False
// when it has gone.
bool readSupplyFromFolder(int listing, const char *name, SupplyAttributes &supply)
{
    // Each entry is a link to the supply's device folder; one that no longer leads anywhere has gone.
    const FileDescriptor folder(::openat(listing, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!folder) {
        if (errno == ENOENT)
            return false;
        supply = unreadableSupply(name);
        return true;
    }
    const FileDescriptor uevent(openWithoutBlocking(folder.get(), "uevent"));
    if (uevent) {
        readFromUevent(uevent.get(), folder.get(), "type", name, supply);
        return true;
    }
    if (errno != ENOENT) {
        supply = unreadableSupply(name);
        return true;
    }
    for (const SupplyAttributeName &attribute : kSupplyAttributeNames)
        supply.*attribute.field = readAttributeFile(folder.get(), attribute.file);
    supply.name = name;
    return true;
}

// One supply, read into supply as it was made. False when it has gone.
bool readSupply(int listing, const char *name, SupplyAttributes &supply)
{
    // Nearly every supply has a uevent: opened through the listing in one go. Whatever stands in the way (the supply
    // gone, no uevent, a folder or uevent that cannot be opened) is sorted out step by step from the folder.
    constexpr std::string_view uevent = "/uevent";
    constexpr std::string_view type = "/type";
    const std::size_t length = std::strlen(name); // a name in a folder is at most NAME_MAX long
    char path[NAME_MAX + uevent.size() + 1];
    if (length > NAME_MAX)
        return readSupplyFromFolder(listing, name, supply);
    std::memcpy(path, name, length);
    std::memcpy(path + length, uevent.data(), uevent.size());
    path[length + uevent.size()] = '\0';
    const FileDescriptor file(openWithoutBlocking(listing, path));
    if (!file)
        return readSupplyFromFolder(listing, name, supply);
    std::memcpy(path + length, type.data(), type.size());
    path[length + type.size()] = '\0';
    readFromUevent(file.get(), listing, path, std::string_view(name, length), supply);
    return true;
}

} // namespace

SupplyAttributes attributesFromUevent(std::string_view uevent)
{
    SupplyAttributes supply;
    addUeventAttributes(uevent, supply);
    return supply;
}

std::optional<std::vector<SupplyAttributes>> readPowerSupplies(const std::string &root)
{
    // Only a folder, opened without blocking.
    const FileDescriptor listing(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!listing)
        return std::nullopt;
    std::vector<SupplyAttributes> supplies;
    // The entries a read of the listing gives: a machine's supplies fit in one read.
    alignas(dirent64) char entries[4096];
    for (;;) {
        const ssize_t size = ::getdents64(listing.get(), entries, sizeof entries);
        if (size < 0)
            return std::nullopt; // the listing broke off: what was listed is not the whole picture
        if (size == 0)
            break;
        // Each entry: its length, and its name ending in a zero byte.
        const auto entryLength = [&](std::size_t at) {
            unsigned short length = 0;
            std::memcpy(&length, entries + at + offsetof(dirent64, d_reclen), sizeof length);
            return std::size_t{length};
        };
        const auto entryName = [&](std::size_t at) { return entries + at + offsetof(dirent64, d_name); };
        const auto end = static_cast<std::size_t>(size);
        std::size_t listed = 0;
        for (std::size_t at = 0; at < end; at += entryLength(at))
            listed += entryName(at)[0] != '.';
        supplies.reserve(supplies.size() + listed);
        for (std::size_t at = 0; at < end; at += entryLength(at)) {
            const char *name = entryName(at);
            if (name[0] == '.')
                continue;
            if (!readSupply(listing.get(), name, supplies.emplace_back()))
                supplies.pop_back();
        }
    }
    return supplies;
}

} // namespace velmar::linux_backend
