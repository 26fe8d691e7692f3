#include "platform/linux/power_supply_sysfs.h"

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace velmar::linux_backend {

namespace {

// Every attribute read here is a word or a number; a longer file is not one of them.
constexpr std::size_t kLongestAttribute = 64;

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

std::optional<std::string> readAttribute(int folder, const char *name)
{
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file)
        return std::nullopt;
    char buffer[kLongestAttribute + 1];
    std::size_t used = 0;
    while (used < sizeof buffer) {
        const ssize_t n = ::read(file.get(), buffer + used, sizeof buffer - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;  // e.g. the battery was pulled while its driver answered
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > kLongestAttribute)
        return std::nullopt;
    return std::string(buffer, used);
}

SupplyAttributes readSupply(int folder, const char *name)
{
    SupplyAttributes supply;
    supply.name = name;
    supply.type = readAttribute(folder, "type");
    supply.online = readAttribute(folder, "online");
    supply.present = readAttribute(folder, "present");
    supply.scope = readAttribute(folder, "scope");
    supply.status = readAttribute(folder, "status");
    supply.capacity = readAttribute(folder, "capacity");
    supply.capacityLevel = readAttribute(folder, "capacity_level");
    supply.energyNow = readAttribute(folder, "energy_now");
    supply.energyFull = readAttribute(folder, "energy_full");
    supply.chargeNow = readAttribute(folder, "charge_now");
    supply.chargeFull = readAttribute(folder, "charge_full");
    supply.voltageMinDesign = readAttribute(folder, "voltage_min_design");
    return supply;
}

} // namespace

std::optional<std::vector<SupplyAttributes>> readPowerSupplies(const std::string &root)
{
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
        // Each entry is a link to the supply's device folder; one that no longer leads anywhere is skipped.
        const FileDescriptor folder(
            ::openat(::dirfd(listing.get()), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder)
            continue;
        supplies.push_back(readSupply(folder.get(), entry->d_name));
    }
    return supplies;
}

} // namespace velmar::linux_backend
