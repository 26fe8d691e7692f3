#include "platform/linux/power_supply_sysfs.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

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

// The text of the file name in folder, at most longest bytes. Absent only when there is no such file. Opened without
// blocking, so a FIFO or a device in its place answers at once, and read only when it is a regular file.
Attribute readSmallFile(int folder, const char *name, std::size_t longest)
{
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file)
        return errno == ENOENT ? Attribute() : Attribute::unreadable();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Attribute::unreadable();
    char buffer[kLongestUevent + 1];
    const std::size_t wanted = std::min(longest + 1, sizeof buffer);
    std::size_t used = 0;
    while (used < wanted) {
        const ssize_t n = ::read(file.get(), buffer + used, wanted - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Attribute::unreadable();  // e.g. the driver failed to ask the battery
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > longest)
        return Attribute::unreadable();  // longer than anything the kernel writes there: not the attribute
    return std::string(buffer, used);
}

SupplyAttributes readAttributeFiles(int folder)
{
    SupplyAttributes supply;
    for (const SupplyAttributeName &attribute : kSupplyAttributeNames)
        supply.*attribute.field = readSmallFile(folder, attribute.file, kLongestAttribute);
    return supply;
}

// One supply: from its uevent in one read where it has one, else file by file. Nothing when it has gone.
std::optional<SupplyAttributes> readSupply(int listing, const char *name)
{
    // Each entry is a link to the supply's device folder; one that no longer leads anywhere has gone.
    const FileDescriptor folder(::openat(listing, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!folder)
        return errno == ENOENT ? std::nullopt : std::optional(unreadableSupply(name));
    const Attribute uevent = readSmallFile(folder.get(), "uevent", kLongestUevent);
    if (uevent.isUnreadable())
        return unreadableSupply(name);
    SupplyAttributes supply = uevent ? attributesFromUevent(*uevent) : readAttributeFiles(folder.get());
    // Kernels before 5.9 leave the type out of the uevent.
    if (uevent && !supply.type)
        supply.type = readSmallFile(folder.get(), "type", kLongestAttribute);
    supply.name = name;
    return supply;
}

} // namespace

SupplyAttributes attributesFromUevent(std::string_view uevent)
{
    SupplyAttributes supply;
    while (!uevent.empty()) {
        const std::size_t end = uevent.find('\n');
        const std::string_view line = uevent.substr(0, end);
        uevent = end == std::string_view::npos ? std::string_view() : uevent.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        for (const SupplyAttributeName &attribute : kSupplyAttributeNames) {
            if (key == attribute.ueventKey)
                supply.*attribute.field = std::string(line.substr(equals + 1));
        }
    }
    return supply;
}

std::optional<std::vector<SupplyAttributes>> readPowerSupplies(const std::string &root)
{
    // opendir opens without blocking and only a folder.
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(root.c_str()), ::closedir);
    if (!listing)
        return std::nullopt;
    std::vector<SupplyAttributes> supplies;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(listing.get());
        if (!entry) {
            if (errno != 0)
                return std::nullopt;  // the listing broke off: what was listed is not the whole picture
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        if (auto supply = readSupply(::dirfd(listing.get()), entry->d_name))
            supplies.push_back(std::move(*supply));
    }
    return supplies;
}

} // namespace velmar::linux_backend
