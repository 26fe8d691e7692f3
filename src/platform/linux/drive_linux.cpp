#include "platform/linux/drive_linux.h"

#include "platform/linux/linux_services.h"
#include "platform/linux/mountinfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace velmar::linux_backend {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads a whole file from its start; /proc files report no size, so read until the end.
bool readFromStart(int fd, std::string &text)
{
    text.clear();
    if (lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char chunk[16384];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

// count * unit bytes, at most the largest 64-bit count.
std::uint64_t bytes(std::uint64_t count, std::uint64_t unit)
{
    if (unit != 0 && count > std::numeric_limits<std::uint64_t>::max() / unit)
        return std::numeric_limits<std::uint64_t>::max();
    return count * unit;
}

} // namespace

std::string decodeUdevName(std::string_view name)
{
    std::string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hexValue(name[i + 2]) >= 0 &&
            hexValue(name[i + 3]) >= 0) {
            text += static_cast<char>(hexValue(name[i + 2]) * 16 + hexValue(name[i + 3]));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

std::string labelOfDevices(const std::string &byLabelDir, const std::vector<dev_t> &devices)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(byLabelDir.c_str()), closedir);
    if (!dir)
        return {};
    const int dirFd = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue; // ".", ".." and udev's temporary links
        struct stat target {};
        if (fstatat(dirFd, entry->d_name, &target, 0) != 0)
            continue; // a link whose device went away
        if (!S_ISBLK(target.st_mode) && !S_ISCHR(target.st_mode))
            continue;
        if (std::find(devices.begin(), devices.end(), target.st_rdev) != devices.end())
            return decodeUdevName(entry->d_name);
    }
    return {};
}

VolumeWatch::VolumeWatch(std::string mountPoint, std::string mountInfoPath, std::string byLabelDir)
    : m_mountPoint(std::move(mountPoint)), m_mountInfoPath(std::move(mountInfoPath)),
      m_byLabelDir(std::move(byLabelDir))
{
}

VolumeWatch::~VolumeWatch()
{
    if (m_mountInfo >= 0)
        close(m_mountInfo);
}

std::optional<VolumeWatch::Volume> VolumeWatch::current()
{
    const std::lock_guard lock(m_mutex);
    if (!refreshMounts())
        return std::nullopt;
    refreshLabel();
    return Volume{m_label, m_fsType};
}

bool VolumeWatch::refreshMounts()
{
    if (m_mountInfo < 0) {
        m_mountInfo = open(m_mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_mountInfo < 0)
            return false;
        m_mountsRead = false;
    }
    if (m_mountsRead) {
        // The kernel flags the open mountinfo with POLLPRI (and POLLERR) once the mount table has changed.
        pollfd watch{m_mountInfo, POLLPRI, 0};
        const int ready = poll(&watch, 1, 0);
        if (ready == 0 || (ready > 0 && (watch.revents & (POLLPRI | POLLERR)) == 0))
            return m_mounted;
    }

    m_mountsRead = false;
    m_labelRead = false;
    if (!readFromStart(m_mountInfo, m_text)) {
        close(m_mountInfo);
        m_mountInfo = -1;
        return false;
    }
    const std::vector<MountEntry> mounts = parseMountInfo(m_text);
    const MountEntry *mount = visibleMountAt(mounts, m_mountPoint);
    m_mountsRead = true;
    m_mounted = mount != nullptr;
    m_fsType.clear();
    m_devices.clear();
    if (mount) {
        m_fsType = mount->fsType;
        m_devices.push_back(makedev(mount->major, mount->minor));
        // A btrfs volume shows an anonymous device number; the label belongs to the block device it came from.
        struct stat source {};
        if (!mount->source.empty() && mount->source[0] == '/' && stat(mount->source.c_str(), &source) == 0 &&
            S_ISBLK(source.st_mode) && source.st_rdev != m_devices.front())
            m_devices.push_back(source.st_rdev);
    }
    return m_mounted;
}

void VolumeWatch::refreshLabel()
{
    DirectoryStamp stamp;
    struct stat dir {};
    if (stat(m_byLabelDir.c_str(), &dir) == 0)
        stamp = {true, dir.st_ino, dir.st_mtim, dir.st_ctim};
    if (m_labelRead && stamp.exists == m_labelStamp.exists && stamp.inode == m_labelStamp.inode &&
        sameTime(stamp.modified, m_labelStamp.modified) && sameTime(stamp.changed, m_labelStamp.changed))
        return;

    m_label = stamp.exists ? labelOfDevices(m_byLabelDir, m_devices) : std::string();
    m_labelStamp = stamp;
    // The directory's time has a coarse grain: a change made within the same grain as the one just read would keep
    // the same time, so a directory changed in the last two seconds is read again at the next call.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    m_labelRead = !stamp.exists || now.tv_sec - stamp.modified.tv_sec >= 2;
}

VolumeInfo systemVolume()
{
    static VolumeWatch rootVolume("/", "/proc/self/mountinfo", "/dev/disk/by-label");
    std::optional<VolumeWatch::Volume> volume = rootVolume.current();
    if (!volume)
        return {};
    return {std::move(volume->label), std::move(volume->fsType)};
}

DiskSpace systemDiskSpace()
{
    struct statvfs space {};
    if (statvfs("/", &space) != 0)
        return {};
    const std::uint64_t unit = space.f_frsize != 0 ? space.f_frsize : space.f_bsize;
    return {bytes(space.f_blocks, unit), bytes(space.f_bavail, unit), bytes(space.f_bfree, unit)};
}

} // namespace velmar::linux_backend
