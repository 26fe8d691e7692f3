// The drive figures of a real volume through GetVolumeInformationA and GetDiskFreeSpaceExA: Wine's drive C:, which
// is a folder of the Linux host, and a drive letter that does not exist.

#include "drive/drive_figures.h"
#include "drive/drive_panel.h"
#include "drive/number_format.h"
#include "platform/win/win_services.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

using namespace velmar;
using namespace velmar::test;

namespace {

constexpr double kMegabyte = 1048576.0;
constexpr double kGigabyte = 1073741824.0;

struct SpaceCall {
    std::uint64_t available;
    std::uint64_t total;
};

SpaceCall independentSpaceCall(const char *root)
{
    ULARGE_INTEGER available{}, total{}, free{};
    EXPECT_TRUE(GetDiskFreeSpaceExA(root, &available, &total, &free)) << GetLastError();
    return {available.QuadPart, total.QuadPart};
}

// What the script measured with statvfs on the Linux side just before the run: "<fragment size> <blocks> <blocks
// available to unprivileged users>" of the folder Wine uses as C:.
struct HostFigures {
    std::uint64_t total;
    std::uint64_t available;
};

std::optional<HostFigures> hostFigures()
{
    const char *text = std::getenv("VELMAR_HOST_DRIVE_C");
    if (!text || !*text)
        return std::nullopt;
    std::istringstream in(text);
    std::uint64_t fragment = 0, blocks = 0, available = 0;
    if (!(in >> fragment >> blocks >> available))
        return std::nullopt;
    return HostFigures{fragment * blocks, fragment * available};
}

// The root of a drive letter the system does not have, from Q: on.
std::string missingDriveRoot()
{
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Q'; letter <= 'Z'; ++letter) {
        if (!(drives & (1u << (letter - 'A'))))
            return std::string(1, letter) + ":\\";
    }
    return {};
}

} // namespace

TEST(WindowsDrive, FiguresOfDriveCAgreeWithTheSystemCall)
{
    const auto platform = makePlatform();
    const SpaceCall before = independentSpaceCall("C:\\");
    DriveFigures fields;
    readVolumeInfo(*platform, fields);
    readDiskSpace(*platform, fields);
    const SpaceCall after = independentSpaceCall("C:\\");

    ASSERT_GT(before.total, 0u);
    // Byte counts far below 2^53 come through exactly, so the conversion can be undone exactly.
    EXPECT_EQ(fields.totalGigabytes * kGigabyte, static_cast<double>(before.total));
    // Other programs may write while the test runs: the free figure lies between the two independent readings.
    const double free = fields.freeMegabytes * kMegabyte;
    EXPECT_GE(free, static_cast<double>(std::min(before.available, after.available)));
    EXPECT_LE(free, static_cast<double>(std::max(before.available, after.available)));
    EXPECT_EQ(fields.usedMegabytes * kMegabyte, fields.totalGigabytes * kGigabyte - free);

    // The label and the file system's name as the system's Unicode call gives them, in UTF-8.
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    ASSERT_TRUE(
        GetVolumeInformationW(L"C:\\", label, MAX_PATH + 1, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1));
    EXPECT_EQ(fields.volumeLabel, utf8(label));
    EXPECT_EQ(fields.fileSystemName, utf8(fileSystem));
    EXPECT_FALSE(fields.fileSystemName.empty());
    if (runningUnderWine()) {
        EXPECT_EQ(fields.fileSystemName, "NTFS");
    }
    RecordProperty("FileSystemName", fields.fileSystemName);

    // The panel's texts come from the same logic as everywhere else.
    const DrivePanelTexts texts = drivePanelTexts(fields, platform->numberSeparators());
    EXPECT_EQ(texts.fileSystem, fields.fileSystemName);
    EXPECT_EQ(texts.diskSize, formatNumber(fields.totalGigabytes, platform->numberSeparators()) + " GB");
}

TEST(WindowsDrive, DriveCIsTheHostFolderStatvfsMeasured)
{
    const auto host = hostFigures();
    if (!host)
        GTEST_SKIP() << "VELMAR_HOST_DRIVE_C not set (scripts/test-windows.sh sets it from statvfs of drive_c)";
    const auto platform = makePlatform();
    DriveFigures fields;
    readDiskSpace(*platform, fields);

    // Wine counts whole 4096-byte clusters of the host file system.
    const double total = fields.totalGigabytes * kGigabyte;
    EXPECT_LE(total, static_cast<double>(host->total));
    EXPECT_GT(total, static_cast<double>(host->total) - 4096.0);
    // Measured a moment earlier from outside: other programs on the machine may have written since.
    const double slack = 256.0 * kMegabyte;
    EXPECT_NEAR(fields.freeMegabytes * kMegabyte, static_cast<double>(host->available), slack);
}

TEST(WindowsDrive, AMissingDriveGivesNoNamesAndZeroFigures)
{
    const std::string root = missingDriveRoot();
    ASSERT_FALSE(root.empty()) << "every drive letter from Q: to Z: is in use";
    ASSERT_EQ(GetDriveTypeA(root.c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << root;

    // The system's failure gives empty names and zero figures; what the panel makes of them is the logic's
    // (tests/drive).
    EXPECT_EQ(win_backend::volumeInfo(root), VolumeInfo{});
    EXPECT_EQ(win_backend::diskSpace(root), DiskSpace{});
}

TEST(WindowsDrive, AnsiTextBecomesUtf8WithinTheBuffer)
{
    struct Row {
        const char *name;
        std::string ansi;
        std::size_t maxBytes;
        std::string utf8;
    };
    const Row rows[] = {
        {"ascii-unchanged", "NTFS", 254, "NTFS"},
        {"latin-letters", "D\xE9j\xE0", 254, "D\xC3\xA9j\xC3\xA0"},
        {"cut-before-a-split-letter", "ab\xE9", 3, "ab"},
        {"cut-ascii", "abcdef", 4, "abcd"},
        {"empty", "", 254, ""},
    };
    if (GetACP() != 1252)
        GTEST_SKIP() << "rows are written for code page 1252, this system uses " << GetACP();
    for (const Row &row : rows)
        EXPECT_EQ(win_backend::ansiToUtf8(row.ansi, row.maxBytes), row.utf8) << row.name;
}
