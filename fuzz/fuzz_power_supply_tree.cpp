// Fuzzes the Linux power-supply reader: each input is written out as a power-supply folder, read back with the
// reader, and must come back as written (attributes past the longest a supply writes come back unreadable), with no
// descriptor left open.

#include "power_supply_text.h"

#include "platform/linux/power_supply_sysfs.h"
#include "platform/linux/power_supply_mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using namespace velmar;
using namespace velmar::linux_backend;
namespace fs = std::filesystem;

// The reader's limit: an attribute file longer than this is no attribute.
constexpr std::size_t kLongestAttribute = 64;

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

std::vector<SupplyAttributes> writeTree(std::vector<SupplyAttributes> supplies)
{
    const fs::path &root = treeRoot();
    fs::remove_all(root);
    fs::create_directory(root);
    std::vector<SupplyAttributes> written;
    std::set<std::string> names;
    for (SupplyAttributes &supply : supplies) {
        supply.name = folderName(std::move(supply.name));
        if (!names.insert(supply.name).second)
            continue;
        const fs::path folder = root / supply.name;
        fs::create_directory(folder);
        for (const fuzz::AttributeFile &file : fuzz::kAttributeFiles) {
            std::optional<std::string> &value = supply.*file.field;
            if (!value)
                continue;
            std::ofstream(folder / file.name, std::ios::binary) << *value;
            if (value->size() > kLongestAttribute)
                value.reset();
        }
        written.push_back(std::move(supply));
    }
    return written;
}

bool sameAttributes(const SupplyAttributes &a, const SupplyAttributes &b)
{
    if (a.name != b.name)
        return false;
    return std::all_of(std::begin(fuzz::kAttributeFiles), std::end(fuzz::kAttributeFiles),
                       [&](const fuzz::AttributeFile &file) { return a.*file.field == b.*file.field; });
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
        writeTree(fuzz::parseSupplies(std::string_view(reinterpret_cast<const char *>(data), size)));

    const int freeBefore = lowestFreeDescriptor();
    auto read = linux_backend::readPowerSupplies(treeRoot().string());
    check(lowestFreeDescriptor() == freeBefore, "a descriptor was left open");
    check(read.has_value(), "the folder could not be listed");

    // The folder lists its supplies in an order of its own.
    byName(expected);
    byName(*read);
    check(read->size() == expected.size(), "supplies lost or added");
    for (std::size_t i = 0; i < expected.size(); ++i)
        check(sameAttributes((*read)[i], expected[i]), "a supply read back differs from what was written");
    return 0;
}
