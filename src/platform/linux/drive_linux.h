#pragma once

// The root file system as the system drive: its label, file-system type and space.

#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::linux_backend {

// A name in /dev/disk/by-label decoded: udev writes space, slash, backslash and the like as \xNN.
std::string decodeUdevName(std::string_view name);

// The decoded name of the entry of byLabelDir that leads to a device node numbered as one of devices; empty when
// none does or the directory cannot be read.
std::string labelOfDevices(const std::string &byLabelDir, const std::vector<dev_t> &devices);

// What is mounted at one mount point, followed live at little cost: the mount table is read again only when the
// kernel reports a change to it (poll on the open mountinfo), the labels again only when their directory changed.
class VolumeWatch {
public:
    struct Volume {
        std::string label; // empty when the device has none or there is no block device
        std::string fsType;
    };

    VolumeWatch(std::string mountPoint, std::string mountInfoPath, std::string byLabelDir);
    ~VolumeWatch();
    VolumeWatch(const VolumeWatch &) = delete;
    VolumeWatch &operator=(const VolumeWatch &) = delete;

    // The volume mounted there now; nothing when the mount table cannot be read or nothing is mounted there.
    std::optional<Volume> current();

private:
    struct DirectoryStamp {
        bool exists = false;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
    };

    bool refreshMounts();
    void refreshLabel();

    const std::string m_mountPoint;
    const std::string m_mountInfoPath;
    const std::string m_byLabelDir;
    std::mutex m_mutex;
    int m_mountInfo = -1; // kept open: poll on it tells when the mount table changed
    bool m_mountsRead = false;
    bool m_mounted = false;
    std::string m_text; // reused buffer for the mount table
    std::string m_fsType;
    std::vector<dev_t> m_devices;
    bool m_labelRead = false;
    DirectoryStamp m_labelStamp;
    std::string m_label;
};

} // namespace velmar::linux_backend
