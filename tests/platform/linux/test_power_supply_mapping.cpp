// The machine's power supplies mapped onto the power situation: trees of the kernel's power-supply class as the
// Linux backend reads them, edge cases as data, and supplies that come and go while the program runs.

#include "platform/linux/linux_services.h"
#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"
#include "power_status_names.h"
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

using velmar::test::kNoCharge;

// Maps the power-supply folder at root to a PowerStatus through linux_backend::powerStatus. The
// tests below hand it a fixture tree from powerTree, a temporary copy, or the machine's own
// /sys/class/power_supply.
PowerStatus readTree(const std::string &root)
{
    return linux_backend::powerStatus(root);
}

// Pairs the name of a fixture tree with the reading it must give. The name is also printed when a
// row fails.
struct TreeRow {
    const char *name;
    PowerStatus status;
};

// The rows pin down several rules. A capacity above 100 is shown as 100. A garbled capacity leaves
// the charge out rather than showing zero. A desktop with no supplies, or with only a device
// battery such as a mouse, reads as mains with NoSystemBattery. Several batteries are weighted by
// stored energy: 40 of 70 Wh is 57.1, expected as 57.
const TreeRow kTrees[] = {
    {"laptop-discharging-87", {PowerSource::Battery, BatteryState::High, 87}},
    {"laptop-charging", {PowerSource::Mains, BatteryState::Charging, 54}},
    {"full-on-mains", {PowerSource::Mains, BatteryState::High, 100}},
    {"low-on-battery", {PowerSource::Battery, BatteryState::Low, 20}},
    {"critical-on-battery", {PowerSource::Battery, BatteryState::Critical, 3}},
    {"desktop-no-supplies", {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
    {"two-batteries", {PowerSource::Battery, BatteryState::High, 57}}, // 40 of 70 Wh, not the mean of 60 % and 50 %
    {"two-batteries-mixed-units",
     {PowerSource::Battery, BatteryState::High, 80}}, // 10 of 20 Wh and 3.6 of 4 Ah at 15 V: 64 of 80 Wh
    {"mouse-beside-desktop", {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
    {"usb-c-mains", {PowerSource::Mains, BatteryState::Charging, 70}},
    {"garbage-capacity", {PowerSource::Battery, BatteryState::High, kNoCharge}},
    {"energy-without-capacity", {PowerSource::Battery, BatteryState::High, 86}},
    {"capacity-110", {PowerSource::Mains, BatteryState::High, 100}},
    {"not-charging-at-100", {PowerSource::Mains, BatteryState::High, 100}},
    {"no-trailing-newlines", {PowerSource::Battery, BatteryState::High, 62}},
};

// EXPECT rather than ASSERT, so one wrong fixture does not hide the rows after it. The row name
// goes into the failure message.
TEST(PowerSupplyTrees, MapToTheThreeReadings)
{
    for (const TreeRow &row : kTrees)
        EXPECT_EQ(readTree(powerTree(row.name)), row.status) << row.name;
}

// A root that cannot be listed must not read like an empty one. desktop-no-supplies gives Mains
// with NoSystemBattery, while these two give Unknown in every field.
TEST(PowerSupplyTrees, AFolderThatCannotBeListedLeavesEveryReadingUndetermined)
{
    const PowerStatus unknown{PowerSource::Unknown, BatteryState::Unknown, kNoCharge};
    EXPECT_EQ(readTree(powerTree("no-such-tree")), unknown);
    // The path exists but is a file, so listing it fails just as a missing folder does.
    EXPECT_EQ(readTree(powerTree("laptop-charging/AC/type")), unknown) << "a file where the folder should be";
}

// The real machine's supplies are not known in advance, so only the form of the reading is
// checked. Both codes must be ones the mapping chose, and the charge must be absent or within 0 to
// 100.
TEST(PowerSupplyTrees, TheMachinesOwnReadingsAreAlwaysKnownCodes)
{
    const PowerStatus status = readTree("/sys/class/power_supply");
    EXPECT_NE(status.source, PowerSource::Unrecognised) << ::testing::PrintToString(status);
    EXPECT_NE(status.battery, BatteryState::Unrecognised) << ::testing::PrintToString(status);
    // An empty chargePercent passes. Otherwise both bounds are inclusive, so 0 and 100 are
    // allowed.
    EXPECT_TRUE(!status.chargePercent || (*status.chargePercent >= 0 && *status.chargePercent <= 100))
        << ::testing::PrintToString(status);
}

// Supplies as the reader hands them over: attribute texts with their newlines.
SupplyAttributes mains(const char *type, std::optional<std::string> online)
{
    // A supply named ADP1 whose type gets a newline as the reader's texts have. online is taken as
    // given, so a row can pass "0\n", a garbled value, or nullopt for a missing file. Every other
    // attribute stays absent.
    SupplyAttributes s;
    s.name = "ADP1";
    s.type = std::string(type) + "\n";
    s.online = std::move(online);
    return s;
}

// Builds BAT0, present and of type Battery. status gets its newline appended, but capacity is
// taken as given, so rows can test both "50" and "-5\n". A null level leaves capacityLevel absent
// rather than empty.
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

// Values are in the kernel's micro-units: "40000000\n" of "50000000\n" is 40 of 50 Wh, which is 80
// %.
SupplyAttributes withEnergy(SupplyAttributes s, const char *now, const char *full)
{
    s.energyNow = now;
    s.energyFull = full;
    return s;
}

// Same as withEnergy but in charge units. Without a voltage these cannot be added to energy
// figures, as "two-batteries-mixed-units-without-voltage" shows.
SupplyAttributes withCharge(SupplyAttributes s, const char *now, const char *full)
{
    s.chargeNow = now;
    s.chargeFull = full;
    return s;
}

// Sets any attribute through a pointer to member. A null text makes it absent, which the mapping
// treats differently from unreadable() below.
template <typename Field> SupplyAttributes with(SupplyAttributes s, Field SupplyAttributes::*field, const char *text)
{
    s.*field = text ? std::optional<std::string>(text) : std::nullopt;
    return s;
}

// Marks an attribute as there but unreadable. The rows expect this to make the affected reading
// Unknown, where an absent attribute would not.
SupplyAttributes unreadable(SupplyAttributes s, Attribute SupplyAttributes::*field)
{
    s.*field = Attribute::unreadable();
    return s;
}

// A set of supplies as the reader would return them, with the reading mapPowerSupplies must give
// for them.
struct MappingRow {
    const char *name;
    std::vector<SupplyAttributes> supplies;
    PowerStatus status;
};

// An offline and an online mains adapter, copied into each row that needs one.
const auto kOff = mains("Mains", "0\n");
const auto kOn = mains("Mains", "1\n");

TEST(PowerSupplyMapping, EdgeCases)
{
    // Rules the rows pin down. A battery charging with no adapter listed means mains. Charging
    // beside an offline adapter leaves the source Unknown. Discharging beside an online adapter
    // still means mains. UPS supplies and Device-scope supplies are left out. The kernel's level
    // decides the state when it reads Low, High, Critical or Normal. Otherwise the percentage
    // decides: 4 is Critical, 5 and 32 are Low, 33 is High. A capacity of 250 or one too large for
    // any integer falls back to energy, 40 of 50 Wh giving 80. Energy of 52 of 50 is shown as 100,
    // but 250 of 100 gives no charge.
    const MappingRow rows[] = {
        // Which supplies bring power from outside.
        {"usb-c-type-online",
         {kOff, mains("USB_C", "1\n"), battery("Charging", "50")},
         {PowerSource::Mains, BatteryState::Charging, 50}},
        {"usb-type-online",
         {mains("USB", "1\n"), battery("Not charging", "80")},
         {PowerSource::Mains, BatteryState::High, 80}},
        {"online-programmable",
         {mains("USB_PD", "2\n"), battery("Charging", "50")},
         {PowerSource::Mains, BatteryState::Charging, 50}},
        {"wireless-pad-online",
         {mains("Wireless", "1\n"), battery("Charging", "50")},
         {PowerSource::Mains, BatteryState::Charging, 50}},
        {"desktop-usb-port-offline",
         {mains("USB", "0\n")},
         {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
        {"ups-is-not-the-machine",
         {mains("UPS", "1\n"), battery("Discharging", "50")},
         {PowerSource::Battery, BatteryState::High, 50}},
        {"device-charger-ignored",
         {with(mains("USB", "1\n"), &SupplyAttributes::scope, "Device\n"), battery("Discharging", "50")},
         {PowerSource::Battery, BatteryState::High, 50}},
        // The power source when the supplies disagree or say little.
        {"unknown-status-on-mains", {kOn, battery("Unknown", "80")}, {PowerSource::Mains, BatteryState::High, 80}},
        {"discharging-on-weak-charger",
         {kOn, battery("Discharging", "80")},
         {PowerSource::Mains, BatteryState::High, 80}},
        {"charging-without-listed-adapter",
         {battery("Charging", "40")},
         {PowerSource::Mains, BatteryState::Charging, 40}},
        {"charging-with-adapter-offline",
         {kOff, battery("Charging", "40")},
         {PowerSource::Unknown, BatteryState::Charging, 40}},
        {"full-with-adapter-offline", {kOff, battery("Full", "100")}, {PowerSource::Unknown, BatteryState::High, 100}},
        {"one-of-two-ports-online",
         {mains("USB", "0\n"), mains("USB", "1\n"), battery("Full", "100")},
         {PowerSource::Mains, BatteryState::High, 100}},
        // Unreadable or garbled attributes.
        {"online-garbage",
         {mains("Mains", "yes\n"), battery("Discharging", "50")},
         {PowerSource::Unknown, BatteryState::High, 50}},
        {"online-missing",
         {mains("Mains", std::nullopt)},
         {PowerSource::Unknown, BatteryState::NoSystemBattery, kNoCharge}},
        {"online-out-of-range",
         {mains("Mains", "3\n"), battery("Discharging", "50")},
         {PowerSource::Unknown, BatteryState::High, 50}},
        {"status-garbage",
         {kOff, battery("Dis-charging", "50", "Normal")},
         {PowerSource::Unknown, BatteryState::Unknown, 50}},
        {"status-missing",
         {kOn, with(battery("x", "50"), &SupplyAttributes::status, nullptr)},
         {PowerSource::Mains, BatteryState::High, 50}},
        {"capacity-negative",
         {kOff, battery("Discharging", "-5\n", "Normal")},
         {PowerSource::Battery, BatteryState::High, kNoCharge}},
        {"capacity-huge-uses-energy",
         {kOff, withEnergy(battery("Discharging", "99999999999999999999\n"), "40000000\n", "50000000\n")},
         {PowerSource::Battery, BatteryState::High, 80}},
        {"capacity-implausible-uses-energy",
         {kOff, withEnergy(battery("Discharging", "250\n"), "40000000\n", "50000000\n")},
         {PowerSource::Battery, BatteryState::High, 80}},
        {"capacity-empty",
         {kOff, battery("Discharging", "")},
         {PowerSource::Battery, BatteryState::Unknown, kNoCharge}},
        {"capacity-crlf-and-spaces",
         {kOff, battery("Discharging", " 87\r\n")},
         {PowerSource::Battery, BatteryState::High, 87}},
        {"capacity-fraction",
         {kOff, battery("Discharging", "87.5\n", "Normal")},
         {PowerSource::Battery, BatteryState::High, kNoCharge}},
        {"energy-full-zero",
         {kOff, withEnergy(battery("Discharging", std::nullopt), "10\n", "0\n")},
         {PowerSource::Battery, BatteryState::Unknown, kNoCharge}},
        {"energy-above-full",
         {kOff, withEnergy(battery("Full", std::nullopt), "52000000\n", "50000000\n")},
         {PowerSource::Unknown, BatteryState::High, 100}},
        {"energy-past-twice-full",
         {kOff, withEnergy(battery("Discharging", std::nullopt), "250\n", "100\n")},
         {PowerSource::Battery, BatteryState::Unknown, kNoCharge}},
        {"charge-only",
         {kOff, withCharge(battery("Discharging", std::nullopt), "2000000\n", "4000000\n")},
         {PowerSource::Battery, BatteryState::High, 50}},
        // Attributes that are there but cannot be read: never taken for absent ones.
        {"type-unreadable",
         {kOff, unreadable(battery("Discharging", "87"), &SupplyAttributes::type)},
         {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
        {"unreadable-supply-beside-mains-online",
         {kOn, linux_backend::unreadableSupply("BAT0")},
         {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
        {"unreadable-supply-beside-battery",
         {kOff, battery("Discharging", "87"), linux_backend::unreadableSupply("X")},
         {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
        {"scope-unreadable",
         {kOff, unreadable(battery("Discharging", "50"), &SupplyAttributes::scope)},
         {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
        {"charger-scope-unreadable",
         {unreadable(mains("USB", "1\n"), &SupplyAttributes::scope), battery("Discharging", "50")},
         {PowerSource::Unknown, BatteryState::High, 50}},
        {"present-unreadable",
         {kOn, unreadable(battery("Unknown", "50"), &SupplyAttributes::present)},
         {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
        {"status-unreadable",
         {kOff, unreadable(battery("x", "87", "Normal"), &SupplyAttributes::status)},
         {PowerSource::Unknown, BatteryState::Unknown, 87}},
        {"online-unreadable",
         {unreadable(kOn, &SupplyAttributes::online), battery("Discharging", "50")},
         {PowerSource::Unknown, BatteryState::High, 50}},
        {"capacity-unreadable-energy-stands-in",
         {kOff,
          withEnergy(unreadable(battery("Discharging", "x"), &SupplyAttributes::capacity), "40000000\n", "50000000\n")},
         {PowerSource::Battery, BatteryState::High, 80}},
        {"capacity-unreadable-alone",
         {kOff, unreadable(battery("Discharging", "x"), &SupplyAttributes::capacity)},
         {PowerSource::Battery, BatteryState::Unknown, kNoCharge}},
        {"level-unreadable-percentage-decides",
         {kOff, unreadable(battery("Discharging", "20"), &SupplyAttributes::capacityLevel)},
         {PowerSource::Battery, BatteryState::Low, 20}},
        {"device-battery-unreadable-status-ignored",
         {kOff, battery("Discharging", "87", "Normal"),
          unreadable(with(battery("x", "5"), &SupplyAttributes::scope, "Device\n"), &SupplyAttributes::status)},
         {PowerSource::Battery, BatteryState::High, 87}},
        // The state from the kernel's level, else from the percentage.
        {"level-beats-percentage",
         {kOff, battery("Discharging", "50", "Low")},
         {PowerSource::Battery, BatteryState::Low, 50}},
        {"level-high", {kOff, battery("Discharging", "50", "High")}, {PowerSource::Battery, BatteryState::High, 50}},
        {"level-unknown-percent-4",
         {kOff, battery("Discharging", "4", "Unknown")},
         {PowerSource::Battery, BatteryState::Critical, 4}},
        {"level-garbage-percent-5",
         {kOff, battery("Discharging", "5", "Lowish")},
         {PowerSource::Battery, BatteryState::Low, 5}},
        {"no-level-percent-32", {kOff, battery("Discharging", "32")}, {PowerSource::Battery, BatteryState::Low, 32}},
        {"no-level-percent-33", {kOff, battery("Discharging", "33")}, {PowerSource::Battery, BatteryState::High, 33}},
        // Which batteries are the system's.
        {"empty-bay",
         {kOn, with(battery("Unknown", "0"), &SupplyAttributes::present, "0\n")},
         {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
        {"presence-garbage",
         {kOn, with(battery("Discharging", "50"), &SupplyAttributes::present, "?\n")},
         {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
        {"scope-system",
         {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "System\n")},
         {PowerSource::Battery, BatteryState::High, 50}},
        {"scope-unknown-counts-as-system",
         {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "Unknown\n")},
         {PowerSource::Battery, BatteryState::High, 50}},
        {"scope-garbage",
         {kOff, with(battery("Discharging", "50"), &SupplyAttributes::scope, "Sys\n")},
         {PowerSource::Unknown, BatteryState::Unknown, kNoCharge}},
        // Supplies caught while they vanish.
        {"supply-without-type",
         {with(battery("Discharging", "50"), &SupplyAttributes::type, nullptr)},
         {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
        {"battery-gone-after-its-type",
         {kOn, with(SupplyAttributes{}, &SupplyAttributes::type, "Battery\n")},
         {PowerSource::Mains, BatteryState::Unknown, kNoCharge}},
        {"type-unknown-ignored",
         {with(battery("Discharging", "50"), &SupplyAttributes::type, "Flux\n")},
         {PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}},
        // Several batteries.
        {"two-batteries-fullest-level-wins",
         {kOff, withEnergy(battery("Discharging", "3", "Critical"), "1000000\n", "40000000\n"),
          withEnergy(battery("Unknown", "80", "Normal"), "32000000\n", "40000000\n")},
         {PowerSource::Battery, BatteryState::High, 41}},
        {"two-batteries-levels-from-combined-percent",
         {kOff, withEnergy(battery("Discharging", "2"), "1000000\n", "50000000\n"),
          withEnergy(battery("Unknown", "4"), "2000000\n", "50000000\n")},
         {PowerSource::Battery, BatteryState::Critical, 3}},
        {"two-batteries-one-charging",
         {kOn, battery("Charging", "30"), battery("Unknown", "90")},
         {PowerSource::Mains, BatteryState::Charging, 60}},
        {"two-batteries-charge-units",
         {kOff, withCharge(battery("Discharging", std::nullopt), "1000000\n", "2000000\n"),
          withCharge(battery("Discharging", std::nullopt), "3000000\n", "3000000\n")},
         {PowerSource::Battery, BatteryState::High, 80}},
        {"two-batteries-mixed-units-without-voltage",
         {kOff, withEnergy(battery("Discharging", std::nullopt), "10000000\n", "20000000\n"),
          withCharge(battery("Discharging", std::nullopt), "3200000\n", "4000000\n")},
         {PowerSource::Battery, BatteryState::High, 65}},
        {"two-batteries-one-unreadable",
         {kOff, battery("Discharging", "80", "Normal"), battery("Discharging", "x", "Normal")},
         {PowerSource::Battery, BatteryState::High, kNoCharge}},
        {"mouse-beside-laptop",
         {kOff, battery("Discharging", "87", "Normal"),
          with(battery("Discharging", "5", "Critical"), &SupplyAttributes::scope, "Device\n")},
         {PowerSource::Battery, BatteryState::High, 87}},
    };
    // Worked multi-battery numbers. Energy of 1 and 32 of 80 Wh is 41.25, expected as 41, and
    // Normal beats Critical, giving High. Energy of 1 and 2 of 100 is 3, Critical from the
    // percentage. Without energy, 30 and 90 give their mean, 60. Charge of 1 and 3 of 2 and 3
    // gives 80. Energy at 50 % beside charge at 80 % with no voltage gives the mean, 65.
    for (const MappingRow &row : rows)
        EXPECT_EQ(mapPowerSupplies(row.supplies), row.status) << row.name;
}

// A copy of a test tree that a test may change while it is being read, as a dock or a hot swap would.
class LiveTree : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX of the writable string in place and creates the folder. A failed
    // ASSERT in SetUp ends the test before the copy. The copy puts the fixture's supplies straight
    // into the new root.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-power-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::copy(powerTree("laptop-discharging-87"), m_root, std::filesystem::copy_options::recursive);
    }
    // Runs even when the test failed, so no temporary tree is left behind.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Creates the parent folders first, so a new supply such as BAT1 can be built file by file.
    // The temporary stream is closed at the end of the statement, before any read.
    void write(const std::string &path, const std::string &text)
    {
        std::filesystem::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }

    // A unique folder per test, so tests never share a tree.
    std::filesystem::path m_root;
};

// No reading is taken until all of BAT1's files are written. A partly written dock battery is
// never looked at.
TEST_F(LiveTree, BatteriesThatComeAndGoAreFollowedAtTheNextReading)
{
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Battery, BatteryState::High, 87}));

    // A docking station's battery appears beside the laptop's: both are counted by energy.
    write("BAT1/type", "Battery\n");
    write("BAT1/status", "Discharging\n");
    write("BAT1/energy_now", "6500000\n");
    write("BAT1/energy_full", "50000000\n");
    // 43.5 Wh in BAT0 plus 6.5 Wh in BAT1, out of 50 plus 50.
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Battery, BatteryState::High, 50})); // 50 of 100 Wh

    // The laptop's battery is swapped out while the dock's stays.
    std::filesystem::remove_all(m_root / "BAT0");
    // BAT1 alone: 6.5 of 50 Wh is 13 %. It has no level file, so the percentage decides, and below
    // 33 gives Low.
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Battery, BatteryState::Low, 13}));

    // Undocked with no battery left: only mains can be keeping the machine running.
    std::filesystem::remove_all(m_root / "BAT1");
    // The fixture's AC folder stays, offline. With no battery left, the reading is the same as the
    // "desktop-no-supplies" row's.
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Mains, BatteryState::NoSystemBattery, kNoCharge}));
}

// BAT9 shows up in the listing, but its target does not exist. The expected reading is the
// untouched tree's, so the dangling entry is dropped rather than making the whole reading Unknown
// as an unreadable supply would.
TEST_F(LiveTree, ASupplyThatVanishedAfterTheListingIsSkipped)
{
    // What a listing shows for a supply whose device went away: a link that leads nowhere.
    std::filesystem::create_directory_symlink(m_root / "BAT9-gone", m_root / "BAT9");
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Battery, BatteryState::High, 87}));
}

TEST_F(LiveTree, AnOverlongAttributeIsUnreadableNotTruncated)
{
    // 204 bytes whose leading "87" would parse if the reader cut the text short. The reader must
    // reject it whole instead.
    write("BAT0/capacity", "87" + std::string(200, ' ') + "x\n");
    // The supplies are checked straight from the reader, so the test sees that capacity is unset
    // rather than only seeing the final reading.
    const auto supplies = linux_backend::readPowerSupplies(m_root.string());
    ASSERT_TRUE(supplies);
    // Only BAT0 was altered. The other supplies are left alone.
    for (const SupplyAttributes &s : *supplies)
        if (s.name == "BAT0") {
            EXPECT_FALSE(s.capacity);
            // The other attributes of the same supply are still read, so one bad file spoils only
            // its own attribute.
            EXPECT_EQ(s.status, "Discharging\n");
        }
    // With capacity gone, 43.5 of 50 Wh gives the same 87 the intact tree does.
    EXPECT_EQ(readTree(m_root), (PowerStatus{PowerSource::Battery, BatteryState::High, 87}))
        << "the energy figures stand in";
}

} // namespace
