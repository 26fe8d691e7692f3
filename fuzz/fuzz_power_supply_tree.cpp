// Fuzzes the Linux power-supply reader: each input is written out as a power-supply folder - attribute files and
// uevents, FIFOs, folders and symlink loops in place of files, supplies that are loops or plain files - read back with
// the reader, and must come back as written (what is no regular file, or is longer than the reader takes, comes back
// unreadable; a supply with a uevent comes back as its uevent says), quickly, with no descriptor left open, and map
// to readings the power display knows.

#include "power_supply_text.h"

#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace velmar;
using namespace velmar::linux_backend;
namespace fs = std::filesystem;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "power supply reader: %s\n", what);
        std::abort();
    }
}

// One folder for the whole run, emptied before each input and removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "velmar-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        m_folder = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const fs::path &path() const { return m_folder; }

private:
    fs::path m_folder;
};

const fs::path &treeRoot()
{
    static const TemporaryFolder folder;
    static const fs::path root = folder.path() / "power_supply";
    return root;
}

// A supply name the file system takes as one folder: no slash or NUL, no leading dot (the reader skips those), not
// too long; the names that come out alike after that keep only the first.
std::string folderName(std::string name)
{
    for (char &c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name.front() == '.')
        name.insert(name.begin(), '_');
    if (name.size() > 200)
        name.resize(200);
    return name;
}

void writeEntry(const fs::path &path, const fuzz::TreeFile &file)
{
    switch (file.entry) {
    case fuzz::Entry::Text:
        std::ofstream(path, std::ios::binary) << file.text;
        break;
    case fuzz::Entry::Fifo:
        check(::mkfifo(path.c_str(), 0644) == 0, "cannot make a FIFO");
        break;
    case fuzz::Entry::Folder:
        fs::create_directory(path);
        break;
    case fuzz::Entry::Loop:
        fs::create_symlink(path.filename(), path);
        break;
    case fuzz::Entry::File:
        std::ofstream(path, std::ios::binary) << "Battery\n";
        break;
    }
}

// Writes the tree; returns what the reader should make of it.
std::vector<SupplyAttributes> writeTree(std::vector<fuzz::TreeSupply> supplies)
{
    const fs::path &root = treeRoot();
    fs::remove_all(root);
    fs::create_directory(root);
    std::vector<SupplyAttributes> expected;
    std::set<std::string> names;
    for (fuzz::TreeSupply &supply : supplies) {
        supply.name = folderName(std::move(supply.name));
        if (!names.insert(supply.name).second)
            continue;
        const fs::path folder = root / supply.name;
        if (supply.entry != fuzz::Entry::Folder) {
            writeEntry(folder, {supply.entry, {}});
        } else {
            fs::create_directory(folder);
            for (const auto &[name, file] : supply.files)
                writeEntry(folder / name, file);
        }
        expected.push_back(fuzz::attributesRead(supply));
    }
    return expected;
}

bool sameAttributes(const SupplyAttributes &a, const SupplyAttributes &b)
{
    if (a.name != b.name)
        return false;
    return std::all_of(linux_backend::kSupplyAttributeNames.begin(), linux_backend::kSupplyAttributeNames.end(),
                       [&](const auto &attribute) { return a.*attribute.field == b.*attribute.field; });
}

void byName(std::vector<SupplyAttributes> &supplies)
{
    std::sort(supplies.begin(), supplies.end(),
              [](const SupplyAttributes &a, const SupplyAttributes &b) { return a.name < b.name; });
}

// The lowest free descriptor: any descriptor left open below it, or taking its place, changes it.
int lowestFreeDescriptor()
{
    const int probe = ::dup(STDERR_FILENO);
    ::close(probe);
    return probe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<SupplyAttributes> expected =
        writeTree(fuzz::parseTree(std::string_view(reinterpret_cast<const char *>(data), size)));

    const int freeBefore = lowestFreeDescriptor();
    const auto start = std::chrono::steady_clock::now();
    auto read = linux_backend::readPowerSupplies(treeRoot().string());
    // Nothing in the tree may hold the reader up: a blocked read would have hung here.
    check(std::chrono::steady_clock::now() - start < std::chrono::seconds(2), "the read took seconds");
    check(lowestFreeDescriptor() == freeBefore, "a descriptor was left open");
    check(read.has_value(), "the folder could not be listed");

    const PowerStatus status = mapPowerSupplies(*read);
    check(status.source != PowerSource::Unrecognised && status.battery != BatteryState::Unrecognised,
          "readings of no known meaning");

    // The folder lists its supplies in an order of its own.
    byName(expected);
    byName(*read);
    check(read->size() == expected.size(), "supplies lost or added");
    for (std::size_t i = 0; i < expected.size(); ++i)
        check(sameAttributes((*read)[i], expected[i]), "a supply read back differs from what was written");
    return 0;
}
