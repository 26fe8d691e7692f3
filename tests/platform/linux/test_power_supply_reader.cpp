// The reader of the power-supply class against what a machine, a driver or a hostile tree can put in its way:
// uevents and attribute files, unreadable folders and files, FIFOs, directories and symlink loops in place of files,
// files far too long, and supplies that change while they are read.

#include "platform/linux/linux_services.h"
#include "platform/linux/power_supply_sysfs.h"
#include "power_status_names.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

using namespace velmar;
using velmar::linux_backend::Attribute;
using velmar::linux_backend::SupplyAttributes;
using velmar::test::kNoCharge;
using velmar::test::powerTree;
namespace fs = std::filesystem;

namespace {

PowerStatus readTree(const fs::path &root)
{
    return linux_backend::powerStatus(root.string());
}

TEST(PowerSupplyUevent, NamesTheAttributesItHolds)
{
    const SupplyAttributes supply = linux_backend::attributesFromUevent("DEVTYPE=power_supply\n"
                                                                        "POWER_SUPPLY_NAME=BAT0\n"
                                                                        "POWER_SUPPLY_TYPE=Battery\n"
                                                                        "POWER_SUPPLY_STATUS=Not charging\n"
                                                                        "POWER_SUPPLY_CAPACITY=87\n"
                                                                        "POWER_SUPPLY_CAPACITY_ALERT_MIN=5\n"
                                                                        "POWER_SUPPLY_ONLIN=1\n"
                                                                        "POWER_SUPPLY_MODEL_NAME=a=b\n"
                                                                        "no equals sign\n"
                                                                        "POWER_SUPPLY_PRESENT\n"
                                                                        "POWER_SUPPLY_CAPACITY_LEVEL=\n"
                                                                        "POWER_SUPPLY_ENERGY_NOW=43500000");
    EXPECT_EQ(supply.type, "Battery");
    EXPECT_EQ(supply.status, "Not charging") << "a value runs to the line's end, spaces and all";
    EXPECT_EQ(supply.capacity, "87") << "a key is taken whole, not by how it starts";
    EXPECT_EQ(supply.capacityLevel, "") << "an empty value is there, and garbage";
    EXPECT_EQ(supply.energyNow, "43500000") << "the last line needs no line end";
    EXPECT_FALSE(supply.online) << "what it does not name is absent, nor named by a part of its key";
    EXPECT_FALSE(supply.online.isUnreadable());
    EXPECT_FALSE(supply.present);
}

// A copy of a test tree in a temporary folder, which a test may change.
class TreeCopy {
public:
    explicit TreeCopy(const char *fixture)
    {
        std::string pattern = (fs::temp_directory_path() / "velmar-power-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
        fs::copy(powerTree(fixture), root(), fs::copy_options::recursive);
        // Open to other users, so a reader that dropped its rights can list it.
        fs::permissions(m_folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    }
    ~TreeCopy()
    {
        // Folders of mode 000 first get their rights back, so that everything can be removed.
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(m_folder, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, ignored);
        }
        fs::remove_all(m_folder, ignored);
    }
    TreeCopy(const TreeCopy &) = delete;
    TreeCopy &operator=(const TreeCopy &) = delete;

    fs::path root() const { return m_folder / "power_supply"; }
    fs::path folder() const { return m_folder; }

private:
    fs::path m_folder;
};

void replaceWithFolder(const fs::path &file)
{
    fs::remove(file);
    fs::create_directory(file);
}

void replaceWithFifo(const fs::path &file)
{
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
}

void replaceWithSymlinkLoop(const fs::path &file)
{
    fs::remove_all(file);
    fs::create_symlink(file.filename(), file);
}

void replaceWithLongFile(const fs::path &file, std::uintmax_t bytes)
{
    fs::remove(file);
    std::ofstream{file} << "Discharging\n";
    fs::resize_file(file, bytes);
}

// Text of exactly bytes bytes: a first line padded out, then last.
std::string paddedText(std::string first, const std::string &last, std::size_t bytes)
{
    first.resize(bytes - last.size() - 1, ' ');
    return first + "\n" + last;
}

TEST(PowerSupplyUevent, ReadsAsTheAttributeFilesBesideIt)
{
    for (const char *fixture : {"laptop-charging", "full-on-mains", "low-on-battery", "critical-on-battery",
                                "two-batteries", "two-batteries-mixed-units", "usb-c-mains", "mouse-beside-desktop"}) {
        SCOPED_TRACE(fixture);
        const TreeCopy tree(fixture);
        auto fromUevents = linux_backend::readPowerSupplies(tree.root().string());
        std::size_t uevents = 0;
        for (const auto &entry : fs::recursive_directory_iterator(tree.root()))
            if (entry.path().filename() == "uevent")
                uevents += fs::remove(entry.path());
        EXPECT_GT(uevents, 0u) << "the tree has uevents";
        auto fromFiles = linux_backend::readPowerSupplies(tree.root().string());
        ASSERT_TRUE(fromUevents && fromFiles);
        ASSERT_EQ(fromUevents->size(), fromFiles->size());
        const auto byName = [](const SupplyAttributes &a, const SupplyAttributes &b) { return a.name < b.name; };
        std::sort(fromUevents->begin(), fromUevents->end(), byName);
        std::sort(fromFiles->begin(), fromFiles->end(), byName);
        for (std::size_t i = 0; i < fromFiles->size(); ++i) {
            SCOPED_TRACE((*fromFiles)[i].name);
            for (const auto &attribute : linux_backend::kSupplyAttributeNames) {
                // The files end in a line end, the uevent's values do not.
                const Attribute &file = (*fromFiles)[i].*attribute.field;
                const Attribute &uevent = (*fromUevents)[i].*attribute.field;
                EXPECT_EQ(static_cast<bool>(file), static_cast<bool>(uevent)) << attribute.file;
                if (file && uevent) {
                    EXPECT_EQ(*file, *uevent + "\n") << attribute.file;
                }
            }
        }
    }
}

TEST(PowerSupplyListing, ALongListingIsReadToItsEnd)
{
    // More supplies than one read of the listing gives (a few kilobytes of names): each comes back once.
    const TreeCopy tree("desktop-no-supplies");
    std::multiset<std::string> written;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "ucsi-source-psy-USBC000:" + std::to_string(i) + std::string(40, 'x');
        fs::create_directory(tree.root() / name);
        std::ofstream(tree.root() / name / "uevent") << "POWER_SUPPLY_TYPE=USB\nPOWER_SUPPLY_ONLINE=0\n";
        written.insert(name);
    }
    const auto supplies = linux_backend::readPowerSupplies(tree.root().string());
    ASSERT_TRUE(supplies);
    std::multiset<std::string> read;
    for (const SupplyAttributes &supply : *supplies) {
        read.insert(supply.name);
        EXPECT_EQ(supply.type, "USB") << supply.name;
    }
    EXPECT_EQ(read, written);
}

// Laptop unplugged at 87 %, its attributes in files: AC offline; BAT0 discharging, capacity 87, energy 43.5 of 50 Wh.
constexpr const char *kFileTree = "laptop-discharging-87";
// Laptop charging at 54 %, each supply also with its uevent: AC online; BAT0 charging, capacity 54.
constexpr const char *kUeventTree = "laptop-charging";

struct HostileRow {
    const char *name;
    const char *fixture;
    std::function<void(const fs::path &root)> spoil;
    PowerStatus status;
};

const HostileRow kHostileTrees[] = {
    {"type-is-a-folder",
     kFileTree,
     [](const fs::path &r) { replaceWithFolder(r / "BAT0/type"); },
     {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"status-is-a-folder",
     kFileTree,
     [](const fs::path &r) { replaceWithFolder(r / "BAT0/status"); },
     {PowerSource::Unknown, BatteryState::Unknown, 87}},
    {"capacity-is-a-fifo",
     kFileTree,
     [](const fs::path &r) { replaceWithFifo(r / "BAT0/capacity"); },
     {PowerSource::Battery, BatteryState::High, 87}},
    {"type-is-a-fifo",
     kFileTree,
     [](const fs::path &r) { replaceWithFifo(r / "BAT0/type"); },
     {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"uevent-is-a-fifo",
     kUeventTree,
     [](const fs::path &r) { replaceWithFifo(r / "BAT0/uevent"); },
     {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
    {"status-of-100-mb",
     kFileTree,
     [](const fs::path &r) { replaceWithLongFile(r / "BAT0/status", 100 << 20); },
     {PowerSource::Unknown, BatteryState::Unknown, 87}},
    {"uevent-longer-than-a-page",
     kUeventTree,
     [](const fs::path &r) { replaceWithLongFile(r / "BAT0/uevent", linux_backend::kLongestUevent + 1); },
     {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
    // As long as the reader takes, each is read to its end.
    {"uevent-of-a-whole-page",
     kUeventTree,
     [](const fs::path &r) {
         std::ofstream(r / "BAT0/uevent") << paddedText("POWER_SUPPLY_MODEL_NAME=",
                                                        "POWER_SUPPLY_TYPE=Battery\n"
                                                        "POWER_SUPPLY_CAPACITY=54\nPOWER_SUPPLY_STATUS=Charging\n",
                                                        linux_backend::kLongestUevent);
     },
     {PowerSource::Mains, BatteryState::Charging, 54}},
    {"status-of-the-longest-attribute",
     kFileTree,
     [](const fs::path &r) {
         std::ofstream(r / "BAT0/status") << paddedText("Discharging", "", linux_backend::kLongestAttribute);
     },
     {PowerSource::Battery, BatteryState::High, 87}},
    {"capacity-symlink-loop",
     kFileTree,
     [](const fs::path &r) { replaceWithSymlinkLoop(r / "BAT0/capacity"); },
     {PowerSource::Battery, BatteryState::High, 87}},
    {"type-symlink-loop",
     kFileTree,
     [](const fs::path &r) { replaceWithSymlinkLoop(r / "BAT0/type"); },
     {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"supply-symlink-loop",
     kFileTree,
     [](const fs::path &r) { replaceWithSymlinkLoop(r / "BAT1"); },
     {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"supply-is-a-file",
     kFileTree,
     [](const fs::path &r) { std::ofstream{r / "BAT1"} << "Battery\n"; },
     {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"supply-link-to-nowhere",
     kFileTree,
     [](const fs::path &r) { fs::create_symlink(r / "gone", r / "BAT1"); },
     {PowerSource::Battery, BatteryState::High, 87}},
    // Kernels before 5.9 give no type in the uevent: it comes from the type file.
    {"uevent-without-type",
     kUeventTree,
     [](const fs::path &r) {
         std::ofstream(r / "BAT0/uevent") << "POWER_SUPPLY_NAME=BAT0\nPOWER_SUPPLY_STATUS=Charging\n"
                                             "POWER_SUPPLY_CAPACITY=54\n";
     },
     {PowerSource::Mains, BatteryState::Charging, 54}},
    // Where there is a uevent, the attribute files are not read.
    {"uevent-beside-a-fifo",
     kUeventTree,
     [](const fs::path &r) { replaceWithFifo(r / "BAT0/capacity"); },
     {PowerSource::Mains, BatteryState::Charging, 54}},
};

TEST(HostilePowerTrees, GiveTheSoundReadings)
{
    for (const HostileRow &row : kHostileTrees) {
        SCOPED_TRACE(row.name);
        const TreeCopy tree(row.fixture);
        row.spoil(tree.root());
        // On its own thread, so that a read that blocks fails the test instead of hanging it.
        auto reading = std::async(std::launch::async, [&] { return readTree(tree.root()); });
        const auto start = std::chrono::steady_clock::now();
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let a read stuck on a FIFO go: a writer opens it and closes it again.
            for (const char *file : {"BAT0/capacity", "BAT0/type", "BAT0/uevent"})
                ::close(::open((tree.root() / file).c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the read blocked";
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the read took its time";
        EXPECT_EQ(reading.get(), row.status);
    }
}

// Reads a tree as an ordinary user (to whom mode 000 means something): the reading, or nothing with the reason.
struct AsUser {
    std::string skipReason;
    std::function<std::optional<PowerStatus>(const fs::path &)> read;
};

// The output of a command line run through the shell; empty when it fails.
std::string output(const std::string &commandLine)
{
    std::string text;
    FILE *pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    return ::pclose(pipe) == 0 ? text : std::string();
}

AsUser ordinaryUser(const fs::path &scratch)
{
    if (::geteuid() != 0)
        return {"", [](const fs::path &root) { return std::optional(readTree(root)); }};
    // As root, every file is readable: the reader runs again as "nobody", through setpriv.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return {"running as root and there is no user \"nobody\" to drop to", nullptr};
    if (output("command -v setpriv").empty())
        return {"running as root and setpriv (util-linux) is not installed to drop privileges", nullptr};
    // The helper is copied where the dropped user may run it.
    const fs::path helper = scratch / "print_power_status";
    fs::copy_file(VELMAR_PRINT_POWER_STATUS, helper, fs::copy_options::overwrite_existing);
    fs::permissions(helper, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string drop = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                             " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups ";
    if (output(drop + "echo ok") != "ok\n")
        return {"setpriv cannot drop to \"nobody\" here", nullptr};
    return {"", [drop, helper](const fs::path &root) {
                return test::powerStatusFromText(output(drop + helper.string() + " " + root.string() + " 2>&1"));
            }};
}

struct UnreadableRow {
    const char *name;
    const char *fixture;
    const char *path; // made unreadable (mode 000)
    PowerStatus status;
};

const UnreadableRow kUnreadable[] = {
    {"nothing-unreadable", kFileTree, nullptr, {PowerSource::Battery, BatteryState::High, 87}},
    {"battery-folder", kFileTree, "BAT0", {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"battery-type", kFileTree, "BAT0/type", {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"battery-present", kFileTree, "BAT0/present", {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"battery-status", kFileTree, "BAT0/status", {PowerSource::Unknown, BatteryState::Unknown, 87}},
    {"battery-capacity-energy-stands-in", kFileTree, "BAT0/capacity", {PowerSource::Battery, BatteryState::High, 87}},
    {"mains-folder-may-be-a-battery-too", kFileTree, "AC", {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"mains-online", kFileTree, "AC/online", {PowerSource::Unknown, BatteryState::High, 87}},
    {"battery-uevent", kUeventTree, "BAT0/uevent", {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
    {"mains-uevent", kUeventTree, "AC/uevent", {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
    {"battery-folder-beside-mains-online", kUeventTree, "BAT0", {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
};

TEST(HostilePowerTrees, WhatAnOrdinaryUserCannotReadIsUndeterminedNotAbsent)
{
    const TreeCopy scratch(kFileTree);
    const AsUser user = ordinaryUser(scratch.folder());
    if (!user.read)
        GTEST_SKIP() << user.skipReason;
    for (const UnreadableRow &row : kUnreadable) {
        SCOPED_TRACE(row.name);
        const TreeCopy tree(row.fixture);
        if (row.path)
            fs::permissions(tree.root() / row.path, fs::perms::none);
        EXPECT_EQ(user.read(tree.root()), row.status);
    }
}

TEST(HostilePowerTrees, ATreeThatChangesWhileItIsReadGivesOneOfItsStates)
{
    // A dock's battery comes and goes, each time whole in one rename, while the reader reads the tree over and over:
    // 87 % alone, or 50 % with the dock's (6.5 of 50 Wh beside 43.5 of 50 Wh), or - caught between the listing and the
    // reading - alone again.
    const TreeCopy tree(kFileTree);
    const fs::path dock = tree.folder() / "BAT1";
    fs::create_directory(dock);
    for (const auto &[name, text] : {std::pair{"type", "Battery\n"},
                                     {"status", "Discharging\n"},
                                     {"energy_now", "6500000\n"},
                                     {"energy_full", "50000000\n"}})
        std::ofstream(dock / name) << text;
    fs::permissions(dock, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

    std::atomic<bool> done = false;
    std::thread docking([&] {
        while (!done) {
            fs::rename(dock, tree.root() / "BAT1");
            fs::rename(tree.root() / "BAT1", dock);
        }
    });
    const PowerStatus alone{PowerSource::Battery, BatteryState::High, 87};
    const PowerStatus docked{PowerSource::Battery, BatteryState::High, 50};
    std::vector<PowerStatus> unsound;
    for (int i = 0; i < 2000; ++i) {
        const PowerStatus status = readTree(tree.root());
        if (status != alone && status != docked)
            unsound.push_back(status);
    }
    done = true;
    docking.join();
    EXPECT_TRUE(unsound.empty()) << ::testing::PrintToString(unsound);
}

} // namespace
