#pragma once

// The kernel's table of mounts, /proc/self/mountinfo, read as text.

#include <string>
#include <string_view>
#include <vector>

namespace velmar::linux_backend {

// One line of mountinfo: the fields the drive panel needs, escapes (\040 and the like) decoded.
struct MountEntry {
    unsigned major = 0; // device number of the mounted file system
    unsigned minor = 0;
    std::string root; // the directory of the file system mounted here (e.g. "/@" for a btrfs subvolume)
    std::string mountPoint;
    std::string fsType; // e.g. "ext4", "btrfs", "fuse.sshfs"
    std::string source; // e.g. "/dev/sda2", "overlay"; may be empty
    bool operator==(const MountEntry &) const = default;
};

// The mounts listed in the text of a mountinfo file, in the order given; malformed lines are left out.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// The mount that is seen at mountPoint: the last one listed there (a later mount hides an earlier one), or null.
const MountEntry *visibleMountAt(const std::vector<MountEntry> &mounts, std::string_view mountPoint);

} // namespace velmar::linux_backend
