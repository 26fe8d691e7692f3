// The Linux stand-in for the system drive: the mount table, the labels, and the figures of "/" end to end.

#ifdef __linux__

#include "drive/drive_figures.h"
#include "drive/drive_panel.h"
#include "platform/linux/drive_linux.h"
#include "platform/linux/mountinfo.h"

#include "exact_number_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace velmar;
using namespace velmar::linux_backend;
namespace fs = std::filesystem;

namespace {

// Fixture folder that stands in for /dev/disk/by-label: the rows below expect it to lead /dev/zero
// to "My Disk" and /dev/null to "BACKUP", and to hold nothing for /dev/full.
const std::string kByLabel = std::string(VELMAR_FIXTURES) + "/drive/by-label";

// Returns st_rdev, the device number the node itself stands for, not st_dev of the file system it
// sits on; a failed stat is recorded as a test failure and gives 0 from the zeroed struct.
dev_t deviceOf(const char *node)
{
    struct stat info {};
    EXPECT_EQ(stat(node, &info), 0) << node;
    return info.st_rdev;
}

// A directory of its own under the system's temporary directory, removed with the object.
struct TempDir {
    fs::path path;
    TempDir()
    {
        // mkdtemp replaces the XXXXXX in the string's own buffer, so afterwards pattern names the
        // folder it made; canonical then resolves any symbolic link in the temporary directory's
        // path.
        std::string pattern = (fs::temp_directory_path() / "velmar-drive-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path = fs::canonical(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
};

void writeFile(const fs::path &path, const std::string &text)
{
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // caller's next read.
    std::ofstream(path) << text;
}

// Dates a directory back by some hours, as if it had last changed long ago (a recent change is always read again).
void dateBack(const fs::path &dir, int hours)
{
    // The first entry is the access time, left alone by UTIME_OMIT; the second sets the
    // modification time, e.g. 3 hours gives now minus 10800 s.
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - hours * 3600, 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

} // namespace

TEST(MountInfo, ParsesEveryKindOfLine)
{
    // A long tail of options after the source must still yield the whole entry.
    const std::string longOptions(100000, 'o');
    // Each expected entry reads as major, minor, root inside the file system, mount point, type
    // and source; an octal escape is decoded only in full three-digit form, and a line with no " -
    // " separator, no type, or a bad device or id is dropped.
    struct Row {
        const char *name;
        std::string text;
        std::vector<MountEntry> mounts;
    } const rows[] = {
        {"plain-ext4-root",
         "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n",
         {{254, 0, "/", "/", "ext4", "/dev/vda"}}},
        {"optional-fields",
         "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 shared:7 propagate_from:2 - ext3 /dev/root rw\n",
         {{98, 0, "/mnt1", "/mnt2", "ext3", "/dev/root"}}},
        {"no-optional-fields-no-newline-at-end",
         "1 0 8:1 / / rw - xfs /dev/sda1 rw",
         {{8, 1, "/", "/", "xfs", "/dev/sda1"}}},
        {"mountdir-with-space-tab-newline-backslash",
         "40 28 8:17 / /media/My\\040Disk\\011x\\012y\\134z rw - vfat /dev/sdb1 rw\n",
         {{8, 17, "/", "/media/My Disk\tx\ny\\z", "vfat", "/dev/sdb1"}}},
        {"btrfs-subvol",
         "30 1 0:45 /@ / rw,relatime shared:1 - btrfs /dev/nvme0n1p2 rw,ssd,subvolid=256,subvol=/@\n",
         {{0, 45, "/@", "/", "btrfs", "/dev/nvme0n1p2"}}},
        {"overlay-in-a-container",
         "612 530 0:150 / / rw,relatime - overlay overlay rw,lowerdir=/a:/b,upperdir=/c\n",
         {{0, 150, "/", "/", "overlay", "overlay"}}},
        {"fuse-subtype",
         "50 28 0:52 / /net rw - fuse.sshfs user@host:/ rw\n",
         {{0, 52, "/", "/net", "fuse.sshfs", "user@host:/"}}},
        {"empty-source", "51 28 0:53 / /run/x rw - tmpfs  rw\n", {{0, 53, "/", "/run/x", "tmpfs", ""}}},
        {"very-long-line",
         "60 28 0:60 / /big rw - tmpfs tmpfs " + longOptions + "\n",
         {{0, 60, "/", "/big", "tmpfs", "tmpfs"}}},
        {"escape-cut-short-kept-as-is",
         "61 28 0:61 / /odd\\04 rw - tmpfs tmpfs rw\n",
         {{0, 61, "/", "/odd\\04", "tmpfs", "tmpfs"}}},
        {"malformed-lines-left-out",
         "garbage\n"
         "\n"
         "70 28 0:70 / /no-separator rw shared:1 tmpfs tmpfs rw\n"
         "71 28 0:71 / /no-type rw -\n"
         "72 28 bad / /bad-device rw - tmpfs tmpfs rw\n"
         "x 28 0:73 / /bad-id rw - tmpfs tmpfs rw\n"
         "74 28 0:74 / /good rw - tmpfs tmpfs rw\n",
         {{0, 74, "/", "/good", "tmpfs", "tmpfs"}}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(parseMountInfo(row.text), row.mounts) << row.name;
}

TEST(MountInfo, LastMountAtAPlaceIsTheOneSeen)
{
    // Two lines for "/", the rootfs one and the ext4 one mounted over it later; only the later one
    // is visible.
    const std::vector<MountEntry> mounts = parseMountInfo("1 0 0:2 / / rw - rootfs rootfs rw\n"
                                                          "20 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                                          "21 20 8:3 / /home rw - xfs /dev/sda3 rw\n");
    const MountEntry *root = visibleMountAt(mounts, "/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->fsType, "ext4");
    EXPECT_EQ(visibleMountAt(mounts, "/home")->fsType, "xfs");
    // /srv lies under "/" but has no line of its own, so the answer is null rather than the root
    // mount.
    EXPECT_EQ(visibleMountAt(mounts, "/srv"), nullptr);
}

TEST(DiskLabel, UdevNamesAreDecoded)
{
    // Only complete \xHH escapes with two hex digits of either case are decoded; other bytes,
    // UTF-8 included, pass through unchanged.
    struct Row {
        const char *name;
        const char *encoded;
        const char *label;
    } const rows[] = {
        {"space", "My\\x20Disk", "My Disk"},           {"slash-and-backslash", "a\\x2fb\\x5cc", "a/b\\c"},
        {"upper-case-hex", "a\\x2Fb", "a/b"},          {"utf8-left-as-is", "Caf\xc3\xa9", "Caf\xc3\xa9"},
        {"not-an-escape", "a\\xZZ\\x2", "a\\xZZ\\x2"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(decodeUdevName(row.encoded), row.label) << row.name;
}

TEST(DiskLabel, FoundByDeviceNumber)
{
    // Any one of the given device numbers may match; makedev(0, 99) and makedev(0, 150) match no
    // fixture entry, and a missing folder gives an empty label just as no match does.
    struct Row {
        const char *name;
        std::string dir;
        std::vector<dev_t> devices;
        std::string label;
    } const rows[] = {
        {"label-with-a-space", kByLabel, {deviceOf("/dev/zero")}, "My Disk"},
        {"second-device-number-matches", kByLabel, {makedev(0, 99), deviceOf("/dev/null")}, "BACKUP"},
        {"other-devices-only-no-label", kByLabel, {deviceOf("/dev/full")}, ""},
        {"no-block-device", kByLabel, {makedev(0, 150)}, ""},
        {"no-label-directory", kByLabel + "/missing", {deviceOf("/dev/zero")}, ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(labelOfDevices(row.dir, row.devices), row.label) << row.name;
}

TEST(VolumeWatch, FollowsTheMountTableAndTheLabels)
{
    TempDir temp;
    const fs::path mountInfo = temp.path / "mountinfo";
    const fs::path labels = temp.path / "by-label";
    const dev_t zero = deviceOf("/dev/zero");
    // The root line's device number is /dev/zero's, so the symlinks to /dev/zero made below count
    // as this volume's label.
    writeFile(mountInfo, "1 0 0:2 / / rw - rootfs rootfs rw\n20 1 " + std::to_string(major(zero)) + ":" +
                             std::to_string(minor(zero)) + " / / rw - ext4 /dev/vda rw\n");

    // No label directory (a container): the type alone.
    VolumeWatch watch("/", mountInfo.string(), labels.string());
    auto volume = watch.current();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->fsType, "ext4");
    EXPECT_EQ(volume->label, "");

    // The directory appears, then the label is changed: each is seen at the next call.
    fs::create_directory(labels);
    fs::create_symlink("/dev/zero", labels / "OLD");
    // Dated back so the change is not recent, which the watch would read again anyway; 3 then 2
    // hours gives the folder a different modification time at each read.
    dateBack(labels, 3);
    volume = watch.current();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->label, "OLD");
    // The new name is udev-encoded; the label is expected with \x20 decoded to a space.
    fs::rename(labels / "OLD", labels / "NEW\\x20NAME");
    dateBack(labels, 2);
    volume = watch.current();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->label, "NEW NAME");

    VolumeWatch elsewhere("/srv", mountInfo.string(), labels.string());
    EXPECT_FALSE(elsewhere.current()) << "nothing mounted there";
    // A mount table that cannot be read gives no volume at all.
    VolumeWatch unreadable("/", (temp.path / "missing").string(), labels.string());
    EXPECT_FALSE(unreadable.current());
}

TEST(VolumeWatch, SeesMountsMadeWhileItRuns)
{
    // In a child with a mount namespace of its own, so nothing is mounted on this machine.
    TempDir temp;
    const std::string place = temp.path.string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // unshare gives the child its own mount table, and making "/" recursively private keeps
        // the mounts below from spreading back; exit 77, used for any failing setup call, makes
        // the parent skip.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(77);
        // /proc/self/mountinfo shows the child's own namespace, where the mounts below happen.
        VolumeWatch watch(place, "/proc/self/mountinfo", kByLabel);
        if (watch.current())
            _exit(10);
        if (mount("velmar-test", place.c_str(), "tmpfs", 0, "size=64k") != 0)
            _exit(77);
        const auto first = watch.current();
        if (!first || first->fsType != "tmpfs")
            _exit(11);
        // ramfs mounted on top of the tmpfs: the later line at the same place must win.
        if (mount("velmar-test", place.c_str(), "ramfs", 0, nullptr) != 0)
            _exit(77);
        const auto stacked = watch.current();
        if (!stacked || stacked->fsType != "ramfs")
            _exit(12);
        // umount takes off only the top mount, so the tmpfs must show again.
        if (umount(place.c_str()) != 0)
            _exit(77);
        const auto unstacked = watch.current();
        if (!unstacked || unstacked->fsType != "tmpfs")
            _exit(13);
        _exit(0);
    }
    // Exit codes 10 to 13 name the step that failed; a child ended by a signal fails WIFEXITED.
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace here (needs CAP_SYS_ADMIN)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: saw a mount before it was made; 11: missed the mount; "
                                         "12: missed the stacked mount; 13: missed the unmount";
}

namespace {

// The type of the file system on "/" as /proc/self/mounts (the older table) lists it: the last line for "/".
std::string rootTypeFromMounts()
{
    // Fields are source, place and type; a later line for "/" replaces an earlier one, and the
    // result is empty when no line names "/".
    std::ifstream mounts("/proc/self/mounts");
    std::string line, type;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string source, place, kind;
        if (fields >> source >> place >> kind && place == "/")
            type = kind;
    }
    return type;
}

} // namespace

TEST(RootDrive, FiguresOfTheRootFileSystemEndToEnd)
{
    const std::unique_ptr<Platform> platform = makePlatform();
    DriveFigures fields;
    readVolumeInfo(*platform, fields);
    EXPECT_EQ(fields.fileSystemName, rootTypeFromMounts());
    // Only with no label folder is the expected label known here; otherwise it depends on the
    // machine.
    if (!fs::exists("/dev/disk/by-label")) {
        EXPECT_EQ(fields.volumeLabel, "") << "no labels published here";
    }

    // Free space moves while others write: compare a read taken while statvfs saw no change around it.
    struct statvfs before {
    }, after{};
    bool steady = false;
    // Up to 50 tries: a read counts only when statvfs gives the same available and total block
    // counts before and after it.
    for (int attempt = 0; attempt < 50 && !steady; ++attempt) {
        ASSERT_EQ(statvfs("/", &before), 0);
        readDiskSpace(*platform, fields);
        ASSERT_EQ(statvfs("/", &after), 0);
        steady = before.f_bavail == after.f_bavail && before.f_blocks == after.f_blocks;
    }
    ASSERT_TRUE(steady) << "free space never held still for one read";
    // Counts are widened to 64 bits before multiplying by the fragment size; e.g. 1000 free blocks
    // of 4096 bytes give 4096000 bytes, 3.90625 MB.
    const std::uint64_t available = std::uint64_t{after.f_bavail} * after.f_frsize;
    const std::uint64_t total = std::uint64_t{after.f_blocks} * after.f_frsize;
    // Exact double equality: the reader is expected to divide the same byte counts by the same
    // powers of two.
    EXPECT_EQ(fields.freeMegabytes, static_cast<double>(available) / 1048576);
    EXPECT_EQ(fields.totalGigabytes, static_cast<double>(total) / 1073741824);
    EXPECT_EQ(fields.usedMegabytes, static_cast<double>(total - available) / 1048576);

    // Comma as group separator and point as decimal; each expected text is the exact byte count
    // scaled by 2^30 or 2^20, matching the divisions above.
    const DrivePanelTexts texts = drivePanelTexts(fields, NumberSeparators{",", "."});
    EXPECT_EQ(texts.diskSize, test::exactNumberText(total, 30) + " GB");
    EXPECT_EQ(texts.freeSpace, test::exactNumberText(available, 20) + " MB");
    EXPECT_EQ(texts.usedSpace, test::exactNumberText(total - available, 20) + " MB");
    EXPECT_EQ(texts.fileSystem, fields.fileSystemName);
}

#endif // __linux__
