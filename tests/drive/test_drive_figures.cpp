// The drive query and the panel's texts, through the fake platform.

#include "drive/drive_figures.h"
#include "drive/drive_panel.h"
#include "drive/number_format.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace velmar;
using velmar::test::FakePlatform;

namespace {

// Group separator first, then decimal separator, so the texts read like 117,737.57.
const NumberSeparators kEnglish{",", "."};

// The fake platform's answers for one refresh, then the fields the query should leave, then the
// panel texts.
struct FigureRow {
    const char *name;
    bool diskOk;
    std::uint64_t available;
    std::uint64_t total;
    bool volumeOk;
    std::string label;
    // What the query leaves in the fields.
    double diskTotal;
    double diskFree;
    double diskUsed;
    std::string volumeLabel;
    std::string fileSystemName;
    // What the panel shows.
    DrivePanelTexts texts;
};

const std::string kLongLabel(300, 'L'); // longer than any system's receive buffer: shown whole

// Run in order on one set of fields, as the window's refreshes do: each row must overwrite everything the one before
// left, a failed query included.
const FigureRow kFigures[] = {
    {"typical-500-GB",
     true,
     123456789504ULL,
     500107862016ULL,
     true,
     "SYSTEM",
     465.7617416381836,
     117737.5693359375,
     359202.4541015625,
     "SYSTEM",
     "ext4",
     {"465.76 GB", "117,737.57 MB", "359,202.45 MB", "SYSTEM", "ext4"}},
    {"failed-queries-give-zeros", false, 0, 0, false, "", 0, 0, 0, "", "", {". GB", ". MB", ". MB", "(No Label)", ""}},
    {"available-2^31-not-negative",
     true,
     2147483648ULL,
     4294967296ULL * 3,
     true,
     "DATA",
     12,
     2048,
     10240,
     "DATA",
     "ext4",
     {"12. GB", "2,048. MB", "10,240. MB", "DATA", "ext4"}},
    {"total-exactly-2^32-in-GB",
     true,
     0,
     4294967296ULL,
     true,
     "",
     4,
     0,
     4096,
     "",
     "ext4",
     {"4. GB", ". MB", "4,096. MB", "(No Label)", "ext4"}},
    {"all-255-bytes",
     true,
     0xFFFFFFFFFFFFFFFFULL,
     0xFFFFFFFFFFFFFFFFULL,
     true,
     "BIG",
     17179869184.0,
     17592186044416.0,
     0,
     "BIG",
     "ext4",
     {"17,179,869,184. GB", "17,592,186,044,416. MB", ". MB", "BIG", "ext4"}},
    {"long-label-shown-whole",
     true,
     1048576ULL * 30,
     1073741824ULL * 30,
     true,
     kLongLabel,
     30,
     30,
     30690,
     kLongLabel,
     "ext4",
     {"30. GB", "30. MB", "30,690. MB", kLongLabel, "ext4"}},
    {"disk-fails-volume-read",
     false,
     0,
     0,
     true,
     "SYSTEM",
     0,
     0,
     0,
     "SYSTEM",
     "ext4",
     {". GB", ". MB", ". MB", "SYSTEM", "ext4"}},
};

} // namespace

TEST(DriveFigures, QueryAndPanelTexts)
{
    FakePlatform platform;
    // One set of fields serves every row, so a value left over from an earlier row would show up
    // as a mismatch.
    DriveFigures figures;
    for (const FigureRow &row : kFigures) {
        SCOPED_TRACE(row.name);
        platform.diskOk = row.diskOk;
        platform.available = row.available;
        platform.total = row.total;
        platform.volumeOk = row.volumeOk;
        platform.label = row.label;
        // Cleared so that each row checks only its own calls.
        platform.calls.clear();

        readVolumeInfo(platform, figures);
        readDiskSpace(platform, figures);

        // Each refresh asks the platform exactly twice, volume first, then disk space.
        EXPECT_EQ(platform.calls, (std::vector<std::string>{"systemVolume", "systemDiskSpace"}));
        // Total is bytes / 2^30, free is available / 2^20, and used is (total - available) / 2^20.
        // For the first row: 500107862016 / 2^30 = 465.76 GB, 123456789504 / 2^20 = 117737.57 MB,
        // and 476940.02 - 117737.57 = 359202.45 MB.
        EXPECT_EQ(figures.totalGigabytes, row.diskTotal);
        EXPECT_EQ(figures.freeMegabytes, row.diskFree);
        EXPECT_EQ(figures.usedMegabytes, row.diskUsed);
        EXPECT_EQ(figures.volumeLabel, row.volumeLabel);
        EXPECT_EQ(figures.fileSystemName, row.fileSystemName);
        EXPECT_EQ(drivePanelTexts(figures, kEnglish), row.texts);
    }
}

namespace {

// The count as the system's two 32-bit halves were once combined: each half exact, then high * 2^32 + low.
double fromTwoHalves(std::uint64_t bytes)
{
    // Each 32-bit half converts to a double exactly, so the only rounding is in the final sum. For
    // 2^32, high is 1 and low is 0, giving 4294967296.
    const double low = static_cast<double>(static_cast<std::uint32_t>(bytes));
    const double high = static_cast<double>(static_cast<std::uint32_t>(bytes >> 32));
    return high * 4294967296.0 + low;
}

} // namespace

TEST(DriveFigures, PlainConversionMatchesTheTwoHalvesAndGivesTheSameTexts)
{
    struct Row {
        const char *name;
        std::uint64_t bytes;
    };
    // The fixed rows sit at the edges of double precision: 2^53 + 1 is the first integer a double
    // cannot hold.
    std::vector<Row> rows = {
        {"zero", 0},
        {"2^31", 1ULL << 31},
        {"2^32", 1ULL << 32},
        {"2^53-1", (1ULL << 53) - 1},
        {"2^53+1-rounds-to-even", (1ULL << 53) + 1},
        {"2^64-1", ~0ULL},
        {"2^64-2^11-halfway", ~0ULL - 1023},
    };
    // A fixed seed gives the same 2000 values on every run. Shifting by random() % 64 spreads them
    // over every bit length.
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 2000; ++i)
        rows.push_back({"random", random() >> (random() % 64)});
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.bytes));
        // The plain conversion must equal the two-halves sum bit for bit, not just approximately.
        EXPECT_EQ(bytesToDouble(row.bytes), fromTwoHalves(row.bytes));
        FakePlatform platform;
        platform.available = row.bytes;
        platform.total = row.bytes;
        DriveFigures figures;
        readDiskSpace(platform, figures);
        // The panel's free space must read exactly as the two-halves figure in megabytes would.
        EXPECT_EQ(drivePanelTexts(figures, kEnglish).freeSpace,
                  velmar::formatNumber(fromTwoHalves(row.bytes) / 1024 / 1024, kEnglish) + " MB");
    }
}
