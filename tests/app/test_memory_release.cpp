// The working set given back: which mappings of /proc/self/smaps may lose their pages (fixture texts, edge cases as
// data), and the real give-back in this process, against a private mapping that was written and then made read-only.

#include "app/os/memory_release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace velmar;

namespace {

// The fields of one mapping's record that matter to the choice; the rest as the kernel writes them.
struct Record {
    std::string header;
    int residentKb = 48;
    int anonymousKb = 0;
    int privateDirtyKb = 0;
    int swapKb = 0;
    std::string flags = "rd ex mr mw me sd";
    bool whole = true; // false: the text ends inside this record, before its flags
};

std::string text(const Record &record)
{
    std::string text = record.header + "\n";
    const auto field = [&text](const char *name, int kb) {
        text += std::string(name) + ":" + std::string(std::max<std::size_t>(1, 16 - std::strlen(name)), ' ') +
                std::to_string(kb) + " kB\n";
    };
    field("Size", 64);
    field("KernelPageSize", 4);
    field("MMUPageSize", 4);
    field("Rss", record.residentKb);
    field("Pss", record.residentKb / 2);
    field("Pss_Dirty", record.privateDirtyKb);
    field("Shared_Clean", record.residentKb - record.privateDirtyKb);
    field("Shared_Dirty", 0);
    field("Private_Clean", 0);
    field("Private_Dirty", record.privateDirtyKb);
    field("Referenced", record.residentKb);
    field("Anonymous", record.anonymousKb);
    field("KSM", 0);
    field("LazyFree", 0);
    field("AnonHugePages", 0);
    field("ShmemPmdMapped", 0);
    field("FilePmdMapped", 0);
    field("Shared_Hugetlb", 0);
    field("Private_Hugetlb", 0);
    field("Swap", record.swapKb);
    field("SwapPss", record.swapKb);
    field("Locked", 0);
    if (!record.whole)
        return text;
    text += "THPeligible:    0\n";
    text += "VmFlags: " + record.flags + " \n";
    return text;
}

// The C library's code and the program's own on two devices, as the trusted addresses find them.
const Record kLibc{"7f0000000000-7f0000010000 r-xp 00026000 fe:00 332835                     "
                   "/usr/lib/x86_64-linux-gnu/libc.so.6"};
const Record kProgram{"555500000000-555500010000 r-xp 00014000 08:01 11001917                   "
                      "/home/user/bin/velmar-orbisk"};
constexpr std::uintptr_t kInLibc = 0x7f0000000100;
constexpr std::uintptr_t kInProgram = 0x555500000200;
const std::vector<std::uintptr_t> kTrusted{kInLibc, kInProgram};

// Each row's mapping lies at 7f1000000000-7f1000010000, apart from the trusted ones.
constexpr PageRange kRow{0x7f1000000000, 0x7f1000010000};
const std::string kAt = "7f1000000000-7f1000010000 ";

struct MappingRow {
    const char *name;
    Record record;
    bool dropped;
};

const MappingRow kMappings[] = {
    {"code", {kAt + "r-xp 0010b000 fe:00 14885250  /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2"}, true},
    {"font",
     {kAt + "r--p 00000000 fe:00 1065640  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 64, 0, 0,
      0, "rd mr mw me sd"},
     true},
    {"font-on-the-programs-device", {kAt + "r--p 00000000 08:01 70001  /home/user/.fonts/Some Font.ttf"}, true},
    {"shared-read-only-cache",
     {kAt + "r--s 00000000 fe:00 12369940  /var/cache/fontconfig/a4e6-le64.cache-8", 28, 0, 0, 0, "rd sh mr me ms sd"},
     true},
    {"writable",
     {kAt + "rw-p 00034000 fe:00 333430  /usr/lib/x86_64-linux-gnu/libstdc++.so.6.0.30", 8, 0, 0, 0,
      "rd wr mr mw me ac sd"},
     false},
    {"relro-written-then-read-only",
     {kAt + "r--p 00093000 fe:00 332516  /usr/lib/x86_64-linux-gnu/libGLdispatch.so.0.0.0", 112, 112, 112, 0,
      "rd mr mw me ac sd"},
     false},
    {"written-page-swapped-out",
     {kAt + "r--p 00093000 fe:00 332516  /usr/lib/x86_64-linux-gnu/libGLdispatch.so.0.0.0", 104, 0, 0, 8,
      "rd mr mw me ac sd"},
     false},
    {"dirty-without-anonymous", {kAt + "r--p 00000000 fe:00 1065640  /usr/share/fonts/a.ttf", 64, 0, 4}, false},
    {"anonymous", {kAt + "rw-p 00000000 00:00 0 ", 64, 64, 64, 0, "rd wr mr mw me ac sd"}, false},
    {"anonymous-read-only", {kAt + "r--p 00000000 00:00 0 ", 64, 0, 0, 0, "rd mr mw me ac sd"}, false},
    {"heap",
     {kAt + "rw-p 00000000 00:00 0                          [heap]", 64, 64, 64, 0, "rd wr mr mw me ac sd"},
     false},
    {"stack",
     {kAt + "rw-p 00000000 00:00 0                          [stack]", 64, 64, 64, 0, "rd wr mr mw me gd ac"},
     false},
    {"vdso", {kAt + "r-xp 00000000 00:00 0                          [vdso]", 4, 0, 0, 0, "rd ex mr mw me de"}, false},
    {"vvar", {kAt + "r--p 00000000 00:00 0                          [vvar]", 4, 0, 0, 0, "rd mr pf io de dd"}, false},
    {"vsyscall", {kAt + "--xp 00000000 00:00 0                  [vsyscall]", 4, 0, 0, 0, "rd mr pf io de dd"}, false},
    {"another-device", {kAt + "r--p 00000000 00:2f 4242  /net/home/user/.fonts/DejaVuSans.ttf"}, false},
    {"memfd",
     {kAt + "r--s 00000000 fe:00 1042  /memfd:wayland-cursor (deleted)", 64, 0, 0, 0, "rd sh mr me ms sd"},
     false},
    {"memfd-still-named",
     {kAt + "r--s 00000000 fe:00 1042  /memfd:xshmfence", 64, 0, 0, 0, "rd sh mr me ms sd"},
     false},
    {"deleted", {kAt + "r-xp 00026000 fe:00 332835  /usr/lib/x86_64-linux-gnu/libold.so.1 (deleted)"}, false},
    {"shared-memory-segment",
     {kAt + "r--s 00000000 fe:00 32769  /SYSV00000000", 64, 0, 0, 0, "rd sh mr me ms sd"},
     false},
    {"device-memory", {kAt + "r--s 00000000 fe:00 455  /dev/dri/card0", 64, 0, 0, 0, "rd sh mr me ms io pf dd"}, false},
    {"locked",
     {kAt + "r-xp 0010b000 fe:00 14885250  /usr/lib/libQt6Gui.so.6", 48, 0, 0, 0, "rd ex mr mw me lo sd"},
     false},
    {"nothing-resident", {kAt + "r--p 00000000 fe:00 1065640  /usr/share/fonts/a.ttf", 0}, false},
    {"record-cut-off", {kAt + "r-xp 0010b000 fe:00 14885250  /usr/lib/libQt6Gui.so.6", 48, 0, 0, 0, "", false}, false},
};

TEST(WorkingSet, ChoosesOnlyCleanFilePagesOnTheLibrariesDevices)
{
    for (const MappingRow &row : kMappings) {
        const std::string smaps = text(kProgram) + text(kLibc) + text(row.record);
        const std::vector<PageRange> ranges = droppableFilePages(smaps, kTrusted);
        EXPECT_EQ(std::count(ranges.begin(), ranges.end(), kRow), row.dropped ? 1 : 0) << row.name;
        // The trusted mappings themselves are clean code, given back beside every row.
        ASSERT_GE(ranges.size(), 2U) << row.name;
        EXPECT_EQ(ranges[0], (PageRange{0x555500000000, 0x555500010000})) << row.name;
        EXPECT_EQ(ranges[1], (PageRange{0x7f0000000000, 0x7f0000010000})) << row.name;
    }
}

TEST(WorkingSet, ATextNotUnderstoodOrWithoutTrustedDevicesGivesNothing)
{
    const std::string font = text({kAt + "r--p 00000000 fe:00 1065640  /usr/share/fonts/a.ttf"});
    const std::string clean = text(kProgram) + text(kLibc) + font;
    ASSERT_EQ(droppableFilePages(clean, kTrusted).size(), 3U);

    struct Row {
        const char *name;
        std::string smaps;
        std::vector<std::uintptr_t> trusted;
    };
    const Row rows[] = {
        {"no-trusted-address-mapped", clean, {0x1000}},
        {"trusted-address-in-an-anonymous-mapping", text({"1000-3000 r--p 00000000 00:00 0 "}) + font, {0x2000}},
        {"header-cut", clean + "7f2000000000-7f2000001000 r-xp\n", kTrusted},
        {"header-not-hexadecimal", clean + "7f2000000000-7f200000zzzz r-xp 00000000 fe:00 1 /usr/lib/b.so\n", kTrusted},
        {"range-backwards", clean + text({"7f3000000000-7f2000000000 r-xp 00000000 fe:00 1 /usr/lib/b.so"}), kTrusted},
        {"mappings-out-of-order", text(kLibc) + text(kProgram) + font, kTrusted},
        {"a-line-that-is-no-field", clean + "not a field\n", kTrusted},
        {"fields-before-any-mapping", "Rss: 4 kB\n" + clean, kTrusted},
        {"empty", "", kTrusted},
    };
    for (const Row &row : rows)
        EXPECT_TRUE(droppableFilePages(row.smaps, row.trusted).empty()) << row.name;
}

TEST(WorkingSet, AdjacentMappingsAreOneRange)
{
    // A library's read-only data and its code, one after the other.
    const std::string smaps =
        text(kProgram) + text(kLibc) +
        text({"7f1000000000-7f1000004000 r--p 00000000 fe:00 14885250  /usr/lib/libQt6Gui.so.6"}) +
        text({"7f1000004000-7f1000010000 r-xp 00004000 fe:00 14885250  /usr/lib/libQt6Gui.so.6"});
    const std::vector<PageRange> ranges = droppableFilePages(smaps, kTrusted);
    EXPECT_EQ(ranges, (std::vector<PageRange>{{0x555500000000, 0x555500010000},
                                              {0x7f0000000000, 0x7f0000010000},
                                              {0x7f1000000000, 0x7f1000010000}}));
}

// The resident kB of this process's mapping that starts at `begin`, from its own smaps.
std::optional<long> residentKb(const void *begin)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        // A mapping's line starts with its address in lower-case hexadecimal; a field's with its capitalised name.
        if (!line.empty() && ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'))) {
            inside =
                std::stoull(line.substr(0, line.find('-')), nullptr, 16) == reinterpret_cast<std::uintptr_t>(begin);
        } else if (inside && line.starts_with("Rss:")) {
            return std::stol(line.substr(4));
        }
    }
    return std::nullopt;
}

// A file of four pages, each filled with its own letter, in a folder of its own beside the test program (on the
// program's own device, which the give-back trusts).
class MappedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "memory_release.XXXXXX");
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_folder = folder;
        const std::string path = m_folder / "pages";
        m_file = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(m_file, 0);
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (char letter : {'a', 'b', 'c', 'd'}) {
            const std::string page(m_page, letter);
            ASSERT_EQ(write(m_file, page.data(), page.size()), static_cast<ssize_t>(page.size()));
        }
        // On the disk: pages of the file cache still to be written count as dirty, which the give-back leaves.
        ASSERT_EQ(fsync(m_file), 0);
    }
    void TearDown() override
    {
        if (m_file >= 0)
            close(m_file);
        std::filesystem::remove_all(m_folder);
    }
    char *map(int protection)
    {
        void *pages = mmap(nullptr, 4 * m_page, protection, MAP_PRIVATE, m_file, 0);
        return pages == MAP_FAILED ? nullptr : static_cast<char *>(pages);
    }
    bool pageIs(const char *pages, std::size_t index, char letter) const
    {
        return std::all_of(pages + index * m_page, pages + (index + 1) * m_page,
                           [letter](char c) { return c == letter; });
    }

    std::filesystem::path m_folder;
    int m_file = -1;
    std::size_t m_page = 0;
};

TEST_F(MappedFile, WrittenPagesOfAReadOnlyMappingStayAndCleanOnesReadTheFileAgain)
{
    // Written through a private mapping, then made read-only: the copies are the program's alone, and dropping them
    // would bring back the file's letters.
    char *written = map(PROT_READ | PROT_WRITE);
    ASSERT_NE(written, nullptr);
    std::memset(written, 'W', m_page);
    std::memset(written + 2 * m_page, 'X', m_page);
    ASSERT_TRUE(pageIs(written, 1, 'b'));
    ASSERT_EQ(mprotect(written, 4 * m_page, PROT_READ), 0);

    // Only read: its pages are the file's.
    char *clean = map(PROT_READ);
    ASSERT_NE(clean, nullptr);
    for (std::size_t page = 0; page < 4; ++page)
        ASSERT_TRUE(pageIs(clean, page, "abcd"[page]));
    ASSERT_GT(residentKb(clean).value_or(0), 0);

    giveBackWorkingSet();

    // The clean mapping was let go (so the written one was in reach) and reads the file as before.
    EXPECT_EQ(residentKb(clean), 0);
    for (std::size_t page = 0; page < 4; ++page)
        EXPECT_TRUE(pageIs(clean, page, "abcd"[page])) << page;
    EXPECT_TRUE(pageIs(written, 0, 'W'));
    EXPECT_TRUE(pageIs(written, 1, 'b'));
    EXPECT_TRUE(pageIs(written, 2, 'X'));
    EXPECT_TRUE(pageIs(written, 3, 'd'));

    munmap(written, 4 * m_page);
    munmap(clean, 4 * m_page);
}

} // namespace
