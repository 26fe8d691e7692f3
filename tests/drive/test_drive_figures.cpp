// The drive query and the panel's texts, through the fake platform.

#include "drive/drive_panel.h"
#include "drive/hard_drive_space.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace velmar;
using velmar::test::FakePlatform;

namespace {

const NumberSeparators kEnglish{",", "."};

struct FigureRow {
    const char *name;
    bool diskOk;
    std::uint64_t available;
    std::uint64_t total;
    bool volumeOk;
    std::string label;
    bool inMegabytes;
    // What the query leaves in the fields.
    double diskTotal;
    double diskFree;
    double diskUsed;
    std::string volumeLabel;
    std::string fileSystemName;
    // What the panel shows.
    DriveTexts texts;
};

const std::string kFullLabel(254, 'L');  // fills the buffer up to its terminating NUL

// Run in order on one set of fields, as the window's refreshes do: each row must overwrite everything the one before
// left, a failed query included.
const FigureRow kFigures[] = {
    {"typical-500-GB", true, 123456789504ULL, 500107862016ULL, true, "SYSTEM", false,
     465.7617416381836, 117737.5693359375, 359202.4541015625, "SYSTEM", "ext4",
     {"465.76 GB", "117,737.57 MB", "359,202.45 MB", "SYSTEM", "ext4"}},
    {"failed-queries-give-zeros", false, 0, 0, false, "", false,
     0, 0, 0, "", "",
     {". GB", ". MB", ". MB", "(No Label)", ""}},
    {"available-2^31-not-negative", true, 2147483648ULL, 4294967296ULL * 3, true, "DATA", false,
     12, 2048, 10240, "DATA", "ext4",
     {"12. GB", "2,048. MB", "10,240. MB", "DATA", "ext4"}},
    {"total-exactly-2^32-in-GB", true, 0, 4294967296ULL, true, "", false,
     4, 0, 4096, "", "ext4",
     {"4. GB", ". MB", "4,096. MB", "(No Label)", "ext4"}},
    {"total-exactly-2^32-in-MB", true, 0, 4294967296ULL, true, "", true,
     4096, 0, 4096, "", "ext4",
     {"4,096. MB", ". MB", "4,096. MB", "(No Label)", "ext4"}},
    {"all-255-bytes", true, 0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFFFFFFFFFULL, true, "BIG", false,
     17179869184.0, 17592186044416.0, 0, "BIG", "ext4",
     {"17,179,869,184. GB", "17,592,186,044,416. MB", ". MB", "BIG", "ext4"}},
    {"label-filling-its-buffer", true, 1048576ULL * 30, 1073741824ULL * 30, true, kFullLabel, false,
     30, 30, 30690, kFullLabel, "ext4",
     {"30. GB", "30. MB", "30,690. MB", kFullLabel, "ext4"}},
    {"disk-fails-volume-read", false, 0, 0, true, "SYSTEM", false,
     0, 0, 0, "SYSTEM", "ext4",
     {". GB", ". MB", ". MB", "SYSTEM", "ext4"}},
};

} // namespace

TEST(DriveFigures, QueryAndPanelTexts)
{
    FakePlatform platform;
    DriveFields fields;
    for (const FigureRow &row : kFigures) {
        SCOPED_TRACE(row.name);
        platform.diskOk = row.diskOk;
        platform.available = row.available;
        platform.total = row.total;
        platform.volumeOk = row.volumeOk;
        platform.label = row.label;
        platform.calls.clear();

        const int result = ReadVolumeInfo(platform, "C:\\", fields);
        ReadDiskSpace(platform, "C:\\", row.inMegabytes, fields);

        EXPECT_EQ(platform.calls, (std::vector<std::string>{"volumeInformation C:\\", "diskFreeSpace C:\\"}));
        EXPECT_EQ(result != 0, row.volumeOk);
        EXPECT_EQ(fields.DiskTotal, row.diskTotal);
        EXPECT_EQ(fields.DiskFree, row.diskFree);
        EXPECT_EQ(fields.DiskUsed, row.diskUsed);
        EXPECT_EQ(fields.VolumeLabel, row.volumeLabel);
        EXPECT_EQ(fields.FileSystemName, row.fileSystemName);
        EXPECT_EQ(ShowDriveInfo(fields, row.inMegabytes, kEnglish), row.texts);
    }
}

TEST(DriveFigures, UnsignedToDoubleIsExactForEveryByte)
{
    struct Row {
        const char *name;
        std::uint8_t b0, b1, b2, b3;
        double value;
    } const rows[] = {
        {"zero", 0, 0, 0, 0, 0.0},
        {"all-255", 255, 255, 255, 255, 4294967295.0},
        {"top-bit-alone-not-negative", 0, 0, 0, 128, 2147483648.0},
        {"b0-least-significant", 1, 2, 3, 4, 67305985.0},  // 0x04030201
    };
    for (const Row &row : rows)
        EXPECT_EQ(UnsignedToDouble(row.b0, row.b1, row.b2, row.b3), row.value) << row.name;
}

namespace {

// A system that writes a name into all 255 places of its buffer, without a terminating NUL.
class UnterminatedNames : public FakePlatform {
public:
    int volumeInformation(const std::string &, NameBuffer &volumeName, NameBuffer &fileSystemName) override
    {
        volumeName.fill('V');
        fileSystemName.fill('F');
        return 1;
    }
};

} // namespace

TEST(DriveFigures, NameWithoutNulIsTakenWholeNotAFault)
{
    UnterminatedNames platform;
    DriveFields fields;
    EXPECT_NE(ReadVolumeInfo(platform, "C:\\", fields), 0);
    EXPECT_EQ(fields.VolumeLabel, std::string(255, 'V'));
    EXPECT_EQ(fields.FileSystemName, std::string(255, 'F'));
}
