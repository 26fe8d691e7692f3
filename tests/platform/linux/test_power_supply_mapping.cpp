// The machine's power supplies mapped onto the power situation: trees of the kernel's power-supply class as the
// Linux backend reads them, edge cases as data, and supplies that come and go while the program runs.

#include "platform/linux/linux_services.h"
#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"
#include "power_codes.h"
#include "power_supply_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace velmar;
using velmar::linux_backend::Attribute;
using velmar::linux_backend::mapPowerSupplies;
using velmar::linux_backend::SupplyAttributes;
using velmar::test::powerTree;

namespace {

using velmar::test::codesOf;
using velmar::test::PowerCodes;
using velmar::test::U;

PowerCodes readTree(const std::string &root)
{
    return codesOf(linux_backend::powerStatus(root));
}

struct TreeRow {
    const char *name;
    PowerCodes codes;
};

const TreeRow kTrees[] = {
    {"laptop-discharging-87", {0, 1, 87}},
    {"laptop-charging", {1, 8, 54}},
    {"full-on-mains", {1, 1, 100}},
    {"low-on-battery", {0, 2, 20}},
    {"critical-on-battery", {0, 4, 3}},
    {"desktop-no-supplies", {1, 128, U}},
    {"two-batteries", {0, 1, 57}},              // 40 of 70 Wh, not the mean of 60 % and 50 %
    {"two-batteries-mixed-units", {0, 1, 80}},  // 10 of 20 Wh and 3.6 of 4 Ah at 15 V: 64 of 80 Wh
    {"mouse-beside-desktop", {1, 128, U}},
    {"usb-c-mains", {1, 8, 70}},
    {"garbage-capacity", {0, 1, U}},
    {"energy-without-capacity", {0, 1, 86}},
    {"capacity-110", {1, 1, 100}},
    {"not-charging-at-100", {1, 1, 100}},
    {"no-trailing-newlines", {0, 1, 62}},
};

TEST(PowerSupplyTrees, MapToTheThreeReadings)
{
    for (const TreeRow &row : kTrees)
        EXPECT_EQ(readTree(powerTree(row.name)), row.codes) << row.name;
}

TEST(PowerSupplyTrees, AFolderThatCannotBeListedLeavesEveryReadingUndetermined)
{
    const PowerCodes unknown{U, U, U};
    EXPECT_EQ(readTree(powerTree("no-such-tree")), unknown);
    EXPECT_EQ(readTree(powerTree("laptop-charging/AC/type")), unknown) << "a file where the folder should be";
}

TEST(PowerSupplyTrees, TheMachinesOwnReadingsAreAlwaysKnownCodes)
{
    const PowerCodes codes = readTree("/sys/class/power_supply");
    EXPECT_TRUE(codes.powerSource == 0 || codes.powerSource == 1 || codes.powerSource == U) << codes.powerSource;
    EXPECT_TRUE(codes.batteryState == 1 || codes.batteryState == 2 || codes.batteryState == 4 ||
                codes.batteryState == 8 || codes.batteryState == 128 || codes.batteryState == U)
        << codes.batteryState;
    EXPECT_TRUE((codes.chargePercent >= 0 && codes.chargePercent <= 100) || codes.chargePercent == U)
        << codes.chargePercent;
}

// Supplies as the reader hands them over: attribute texts with their newlines.
SupplyAttributes mains(const char *type, std::optional<std::string> online)
{
    SupplyAttributes s;
    s.name = "ADP1";
    s.type = std::string(type) + "\n";
    s.online = std::move(online);
    return s;
}

SupplyAttributes battery(const char *status, std::optional<std::string> capacity, const char *level = nullptr)
{
    SupplyAttributes s;
    s.name = "BAT0";
    s.type = "Battery\n";
    s.present = "1\n";
    s.status = std::string(status) + "\n";
    s.capacity = std::move(capacity);
    if (level)
        s.capacityLevel = std::string(level) + "\n";
    return s;
}

SupplyAttributes withEnergy(SupplyAttributes s, const char *now, const char *full)
{
    s.energyNow = now;
    s.energyFull = full;
    return s;
}

SupplyAttributes withCharge(SupplyAttributes s, const char *now, const char *full)
{
    s.chargeNow = now;
    s.chargeFull = full;
    return s;
}

template <typename Field> SupplyAttributes with(SupplyAttributes s, Field SupplyAttributes::*field, const char *text)
{
    s.*field = text ? std::optional<std::string>(text) : std::nullopt;
    return s;
}

SupplyAttributes unreadable(SupplyAttributes s, Attribute SupplyAttributes::*field)
{
    s.*field = Attribute::unreadable();
    return s;
}

struct MappingRow {
    const char *name;
    std::vector<SupplyAttributes> supplies;
    PowerCodes codes;
};

const auto kOff = mains("Mains", "0\n");
const auto kOn = mains("Mains", "1\n");

TEST(PowerSupplyMapping, EdgeCases)
{
    const MappingRow rows[] = {
        // Which supplies bring power from outside.
        {"usb-c-type-online", {kOff, mains("USB_C", "1\n"), battery("Charging", "50")}, {1, 8, 50}},
        {"usb-type-online", {mains("USB", "1\n"), battery("Not charging", "80")}, {1, 1, 80}},
        {"online-programmable", {mains("USB_PD", "2\n"), battery("Charging", "50")}, {1, 8, 50}},
        {"wireless-pad-online", {mains("Wireless", "1\n"), battery("Charging", "50")}, {1, 8, 50}},
        {"desktop-usb-port-offline", {mains("USB", "0\n")}, {1, 128, U}},
        {"ups-is-not-the-machine", {mains("UPS", "1\n"), battery("Discharging", "50")}, {0, 1, 50}},
        {"device-charger-ignored",
         {with(mains("USB", "1\n"), &SupplyAttributes::scope, "Device\n"), battery("Discharging", "50")},
         {0, 1, 50}},
        // The power source when the supplies disagree or say little.
        {"unknown-status-on-mains", {kOn, battery("Unknown", "80")}, {1, 1, 80}},
        {"discharging-on-weak-charger", {kOn, battery("Discharging", "80")}, {1, 1, 80}},
        {"charging-without-listed-adapter", {battery("Charging", "40")}, {1, 8, 40}},
        {"charging-with-adapter-offline", {kOff, battery("Charging", "40")}, {U, 8, 40}},
        {"full-with-adapter-offline", {kOff, battery("Full", "100")}, {U, 1, 100}},
        {"one-of-two-ports-online", {mains("USB", "0\n"), mains("USB", "1\n"), battery("Full", "100")}, {1, 1, 100}},
        // Unreadable or garbled attributes.
        {"online-garbage", {mains("Mains", "yes\n"), battery("Discharging", "50")}, {U, 1, 50}},
        {"online-missing", {mains("Mains", std::nullopt)}, {U, 128, U}},
        {"online-out-of-range", {mains("Mains", "3\n"), battery("Discharging", "50")}, {U, 1, 50}},
        {"status-garbage", {kOff, battery("Dis-charging", "50", "Normal")}, {U, U, 50}},
        {"status-missing", {kOn, with(battery("x", "50"), &SupplyAttributes::status, nullptr)}, {1, 1, 50}},
        {"capacity-negative", {kOff, battery("Discharging", "-5\n", "Normal")}, {0, 1, U}},
        {"capacity-huge-uses-energy",
         {kOff, withEnergy(battery("Discharging", "99999999999999999999\n"), "40000000\n", "50000000\n")},
         {0, 1, 80}},
        {"capacity-implausible-uses-energy",
         {kOff, withEnergy(battery("Discharging", "250\n"), "40000000\n", "50000000\n")},
         {0, 1, 80}},
        {"capacity-empty", {kOff, battery("Discharging", "")}, {0, U, U}},
        {"capacity-crlf-and-spaces", {kOff, battery("Discharging", " 87\r\n")}, {0, 1, 87}},
        {"capacity-fraction", {kOff, battery("Discharging", "87.5\n", "Normal")}, {0, 1, U}},
        {"energy-full-zero", {kOff, withEnergy(battery("Discharging", std::nullopt), "10\n", "0\n")}, {0, U, U}},
        {"energy-above-full",
         {kOff, withEnergy(battery("Full", std::nullopt), "52000000\n", "50000000\n")},
         {U, 1, 100}},
        {"energy-past-twice-full",
         {kOff, withEnergy(battery("Discharging", std::nullopt), "250\n", "100\n")},
         {0, U, U}},
        {"charge-only", {kOff, withCharge(battery("Discharging", std::nullopt), "2000000\n", "4000000\n")}, {0, 1, 50}},
        // Attributes that are there but cannot be read: never taken for absent ones.
        {"type-unreadable", {kOff, unreadable(battery("Discharging", "87"), &SupplyAttributes::type)}, {U, U, U}},
        {"unreadable-supply-beside-mains-online", {kOn, linux_backend::unreadableSupply("BAT0")}, {1, U, U}},
        {"unreadable-supply-beside-battery", {kOff, battery("Discharging", "87"), linux_backend::unreadableSupply("X")},
         {U, U, U}},
        {"scope-unreadable", {kOff, unreadable(battery("Discharging", "50"), &SupplyAttributes::scope)}, {U, U, U}},
        {"charger-scope-unreadable",
         {unreadable(mains("USB", "1\n"), &SupplyAttributes::scope), battery("Discharging", "50")},
         {U, 1, 50}},
        {"present-unreadable", {kOn, unreadable(battery("Unknown", "50"), &SupplyAttributes::present)}, {1, U, U}},
        {"status-unreadable", {kOff, unreadable(battery("x", "87", "Normal"), &SupplyAttributes::status)}, {U, U, 87}},
        {"online-unreadable", {unreadable(kOn, &SupplyAttributes::online), battery("Discharging", "50")}, {U, 1, 50}},
        {"capacity-unreadable-energy-stands-in",
         {kOff, withEnergy(unreadable(battery("Discharging", "x"), &SupplyAttributes::capacity), "40000000\n",
                           "50000000\n")},
         {0, 1, 80}},
        {"capacity-unreadable-alone", {kOff, unreadable(battery("Discharging", "x"), &SupplyAttributes::capacity)},
         {0, U, U}},
        {"level-unreadable-percentage-decides",
         {kOff, unreadable(battery("Discharging", "20"), &SupplyAttributes::capacityLevel)},
         {0, 2, 20}},
        {"device-battery-unreadable-status-ignored",
         {kOff, battery("Discharging", "87", "Normal"),
          unreadable(with(battery("x", "5"), &SupplyAttributes::scope, "Device\n"), &SupplyAttributes::status)},
         {0, 1, 87}},
        // The state from the kernel's level, else from the percentage.
        {"level-beats-percentage", {kOff, battery("Discharging", "50", "Low")}, {0, 2, 50}},
        {"level-high", {kOff, battery("Discharging", "50", "High")}, {0, 1, 50}},
        {"level-unknown-percent-4", {kOff, battery("Discharging", "4", "Unknown")}, {0, 4, 4}},
        {"level-garbage-percent-5", {kOff, battery("Discharging", "5", "Lowish")}, {0, 2, 5}},
        {"no-level-percent-32", {kOff, battery("Discharging", "32")}, {0, 2, 32}},
        {"no-level-percent-33", {kOff, battery("Discharging", "33")}, {0, 1, 33}},
        // Which batteries are the system's.
        {"empty-bay", {kOn, with(battery("Unknown", "0"), &SupplyAttributes::present, "0\n")}, {1, 128, U}},
        {"presence-garbage", {kOn, with(battery("Discharging", "50"), &SupplyAttributes::present, "?\n")}, {1, U, U}},
        {"scope-system", {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "System\n")}, {0, 1, 50}},
        {"scope-unknown-counts-as-system",
         {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "Unknown\n")},
         {0, 1, 50}},
        {"scope-garbage", {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "Sys\n")}, {U, U, U}},
        // Supplies caught while they vanish.
        {"supply-without-type", {with(battery("Discharging", "50"), &SupplyAttributes::type, nullptr)}, {1, 128, U}},
        {"battery-gone-after-its-type",
         {kOn, with(SupplyAttributes{}, &SupplyAttributes::type, "Battery\n")},
         {1, U, U}},
        {"type-unknown-ignored", {with(battery("Discharging", "50"), &SupplyAttributes::type, "Flux\n")}, {1, 128, U}},
        // Several batteries.
        {"two-batteries-fullest-level-wins",
         {kOff, withEnergy(battery("Discharging", "3", "Critical"), "1000000\n", "40000000\n"),
          withEnergy(battery("Unknown", "80", "Normal"), "32000000\n", "40000000\n")},
         {0, 1, 41}},
        {"two-batteries-levels-from-combined-percent",
         {kOff, withEnergy(battery("Discharging", "2"), "1000000\n", "50000000\n"),
          withEnergy(battery("Unknown", "4"), "2000000\n", "50000000\n")},
         {0, 4, 3}},
        {"two-batteries-one-charging", {kOn, battery("Charging", "30"), battery("Unknown", "90")}, {1, 8, 60}},
        {"two-batteries-charge-units",
         {kOff, withCharge(battery("Discharging", std::nullopt), "1000000\n", "2000000\n"),
          withCharge(battery("Discharging", std::nullopt), "3000000\n", "3000000\n")},
         {0, 1, 80}},
        {"two-batteries-mixed-units-without-voltage",
         {kOff, withEnergy(battery("Discharging", std::nullopt), "10000000\n", "20000000\n"),
          withCharge(battery("Discharging", std::nullopt), "3200000\n", "4000000\n")},
         {0, 1, 65}},
        {"two-batteries-one-unreadable",
         {kOff, battery("Discharging", "80", "Normal"), battery("Discharging", "x", "Normal")},
         {0, 1, U}},
        {"mouse-beside-laptop",
         {kOff, battery("Discharging", "87", "Normal"),
          with(battery("Discharging", "5", "Critical"), &SupplyAttributes::scope, "Device\n")},
         {0, 1, 87}},
    };
    for (const MappingRow &row : rows)
        EXPECT_EQ(codesOf(mapPowerSupplies(row.supplies)), row.codes) << row.name;
}

// A copy of a test tree that a test may change while it is being read, as a dock or a hot swap would.
class LiveTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-power-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::copy(powerTree("laptop-discharging-87"), m_root, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    void write(const std::string &path, const std::string &text)
    {
        std::filesystem::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }

    std::filesystem::path m_root;
};

TEST_F(LiveTree, BatteriesThatComeAndGoAreFollowedAtTheNextReading)
{
    EXPECT_EQ(readTree(m_root), (PowerCodes{0, 1, 87}));

    // A docking station's battery appears beside the laptop's: both are counted by energy.
    write("BAT1/type", "Battery\n");
    write("BAT1/status", "Discharging\n");
    write("BAT1/energy_now", "6500000\n");
    write("BAT1/energy_full", "50000000\n");
    EXPECT_EQ(readTree(m_root), (PowerCodes{0, 1, 50}));  // 50 of 100 Wh

    // The laptop's battery is swapped out while the dock's stays.
    std::filesystem::remove_all(m_root / "BAT0");
    EXPECT_EQ(readTree(m_root), (PowerCodes{0, 2, 13}));

    // Undocked with no battery left: only mains can be keeping the machine running.
    std::filesystem::remove_all(m_root / "BAT1");
    EXPECT_EQ(readTree(m_root), (PowerCodes{1, 128, U}));
}

TEST_F(LiveTree, ASupplyThatVanishedAfterTheListingIsSkipped)
{
    // What a listing shows for a supply whose device went away: a link that leads nowhere.
    std::filesystem::create_directory_symlink(m_root / "BAT9-gone", m_root / "BAT9");
    EXPECT_EQ(readTree(m_root), (PowerCodes{0, 1, 87}));
}

TEST_F(LiveTree, AnOverlongAttributeIsUnreadableNotTruncated)
{
    write("BAT0/capacity", "87" + std::string(200, ' ') + "x\n");
    const auto supplies = linux_backend::readPowerSupplies(m_root.string());
    ASSERT_TRUE(supplies);
    for (const SupplyAttributes &s : *supplies)
        if (s.name == "BAT0") {
            EXPECT_FALSE(s.capacity);
            EXPECT_EQ(s.status, "Discharging\n");
        }
    EXPECT_EQ(readTree(m_root), (PowerCodes{0, 1, 87})) << "the energy figures stand in";
}

} // namespace
