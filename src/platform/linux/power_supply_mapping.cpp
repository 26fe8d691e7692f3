#include "platform/linux/power_supply_mapping.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace velmar::linux_backend {

namespace {

// Some fuel gauges overshoot when their full figure is stale (103 %, 110 %) and are shown as full; a figure past
// twice the full charge is no overshoot but garbage.
constexpr double kMostPlausiblePercent = 200.0;

// Without a level from the kernel, the percentage below which the battery counts as critical, and as low.
constexpr int kCriticalBelow = 5;
constexpr int kLowBelow = 33;

enum class Kind { Battery, MainsLike, Other };
enum class Scope { System, Device, Undetermined };
enum class Online { Yes, No, Undetermined };
enum class Presence { Present, Absent, Undetermined };
enum class Status { Charging, Discharging, NotCharging, Full, Unknown, Undetermined };
enum class Level { Critical, Low, Normal, High, Full, None }; // the known levels from most to least severe

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number of the kernel: plain digits that fit its properties' C int. Signs, fractions, empty text and
// larger numbers are garbage; none of the figures read here can be negative.
std::optional<std::int64_t> wholeNumber(const Attribute &attribute)
{
    if (!attribute)
        return std::nullopt;
    const std::string_view text = trimmed(*attribute);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > INT_MAX)
            return std::nullopt;
    }
    return value;
}

Kind kindOf(std::string_view type)
{
    if (type == "Battery")
        return Kind::Battery;
    // Every supply that brings power from outside: wall adapters, USB ports and chargers, USB-C and Power
    // Delivery, the old Apple brick detection, wireless pads.
    constexpr std::string_view mainsLike[] = {"Mains", "USB",    "USB_DCP",    "USB_CDP", "USB_ACA",
                                              "USB_C", "USB_PD", "USB_PD_DRP", "BrickID", "Wireless"};
    if (std::find(std::begin(mainsLike), std::end(mainsLike), type) != std::end(mainsLike))
        return Kind::MainsLike;
    // "UPS" (an external unit reporting on itself), "Unknown" and any type newer than this program.
    return Kind::Other;
}

Scope scopeOf(const Attribute &attribute)
{
    if (attribute.isUnreadable())
        return Scope::Undetermined;
    // A supply without a scope powers the whole system; "Unknown" is the kernel's default, counted as system too.
    if (!attribute)
        return Scope::System;
    const std::string_view scope = trimmed(*attribute);
    if (scope == "System" || scope == "Unknown")
        return Scope::System;
    if (scope == "Device")
        return Scope::Device;
    return Scope::Undetermined;
}

Online onlineOf(const Attribute &attribute)
{
    const auto value = wholeNumber(attribute);
    if (!value)
        return Online::Undetermined;
    switch (*value) {
    case 0:
        return Online::No;
    case 1: // online, fixed supply
    case 2: // online, programmable supply
        return Online::Yes;
    default:
        return Online::Undetermined;
    }
}

Presence presenceOf(const Attribute &attribute)
{
    if (attribute.isUnreadable())
        return Presence::Undetermined;
    // Fuel gauges that cannot lose their battery have no present file.
    if (!attribute)
        return Presence::Present;
    const auto value = wholeNumber(attribute);
    if (!value)
        return Presence::Undetermined;
    switch (*value) {
    case 0:
        return Presence::Absent;
    case 1:
        return Presence::Present;
    default:
        return Presence::Undetermined;
    }
}

Status statusOf(const Attribute &attribute)
{
    if (attribute.isUnreadable())
        return Status::Undetermined;
    // A battery without a status file says nothing about charging, like one whose status is "Unknown".
    if (!attribute)
        return Status::Unknown;
    const std::string_view status = trimmed(*attribute);
    if (status == "Charging")
        return Status::Charging;
    if (status == "Discharging")
        return Status::Discharging;
    if (status == "Not charging")
        return Status::NotCharging;
    if (status == "Full")
        return Status::Full;
    if (status == "Unknown")
        return Status::Unknown;
    return Status::Undetermined;
}

Level levelOf(const Attribute &attribute)
{
    if (!attribute)
        return Level::None;
    const std::string_view level = trimmed(*attribute);
    if (level == "Critical")
        return Level::Critical;
    if (level == "Low")
        return Level::Low;
    if (level == "Normal")
        return Level::Normal;
    if (level == "High")
        return Level::High;
    if (level == "Full")
        return Level::Full;
    // "Unknown" and garbage alike: the percentage decides instead.
    return Level::None;
}

BatteryState stateOf(Level level)
{
    switch (level) {
    case Level::Critical:
        return BatteryState::Critical;
    case Level::Low:
        return BatteryState::Low;
    case Level::Normal:
    case Level::High:
    case Level::Full:
        return BatteryState::High;
    case Level::None:
        break;
    }
    return BatteryState::Unknown;
}

// A now figure and its full figure, both in the same unit.
struct Figures {
    double now = 0.0;
    double full = 0.0;
};

std::optional<Figures> figures(const Attribute &now, const Attribute &full)
{
    const auto n = wholeNumber(now);
    const auto f = wholeNumber(full);
    if (!n || !f || *f == 0)
        return std::nullopt;
    return Figures{static_cast<double>(*n), static_cast<double>(*f)};
}

std::optional<int> percentOf(double now, double full)
{
    if (!(full > 0.0))
        return std::nullopt;
    const double percent = 100.0 * now / full;
    if (!(percent >= 0.0) || percent > kMostPlausiblePercent)
        return std::nullopt;
    return std::min(kFullCharge, static_cast<int>(std::lround(percent)));
}

std::optional<int> percentOf(const std::optional<Figures> &f)
{
    return f ? percentOf(f->now, f->full) : std::nullopt;
}

std::optional<int> capacityPercent(const Attribute &attribute)
{
    const auto value = wholeNumber(attribute);
    if (!value || static_cast<double>(*value) > kMostPlausiblePercent)
        return std::nullopt;
    return std::min(kFullCharge, static_cast<int>(*value));
}

// One system battery as far as it could be read.
struct Battery {
    Status status = Status::Unknown;
    Level level = Level::None;
    std::optional<int> percent;    // its own: capacity, else energy, else charge
    std::optional<Figures> energy; // µWh; from the charge where the design voltage is known
    std::optional<Figures> charge; // µAh
};

Battery readBattery(const SupplyAttributes &s)
{
    Battery b;
    b.status = statusOf(s.status);
    b.level = levelOf(s.capacityLevel);
    b.energy = figures(s.energyNow, s.energyFull);
    b.charge = figures(s.chargeNow, s.chargeFull);
    b.percent = capacityPercent(s.capacity);
    if (!b.percent)
        b.percent = percentOf(b.energy);
    if (!b.percent)
        b.percent = percentOf(b.charge);
    if (!b.energy && b.charge) {
        if (const auto microvolts = wholeNumber(s.voltageMinDesign); microvolts && *microvolts > 0) {
            const double volts = static_cast<double>(*microvolts) / 1e6;
            b.energy = Figures{b.charge->now * volts, b.charge->full * volts};
        }
    }
    return b;
}

std::optional<int> combinedPercent(const std::vector<Battery> &batteries)
{
    if (batteries.empty())
        return std::nullopt;
    if (batteries.size() == 1)
        return batteries.front().percent;

    // Several batteries hold energy, not percentages: the sum of what is left over the sum of what they hold.
    const auto summed = [&](std::optional<Figures> Battery::*member) -> std::optional<Figures> {
        Figures sum;
        for (const Battery &b : batteries) {
            const std::optional<Figures> &f = b.*member;
            if (!f)
                return std::nullopt;
            sum.now += f->now;
            sum.full += f->full;
        }
        return sum;
    };
    if (const auto energy = summed(&Battery::energy))
        return percentOf(energy);
    // Charges in µAh add up as well when every battery gives them.
    if (const auto charge = summed(&Battery::charge))
        return percentOf(charge);
    // A mix that cannot be brought to one unit: each battery counts alike.
    double sum = 0.0;
    for (const Battery &b : batteries) {
        if (!b.percent)
            return std::nullopt;
        sum += *b.percent;
    }
    return static_cast<int>(std::lround(sum / static_cast<double>(batteries.size())));
}

// What the listed supplies say, sorted by what they mean for the machine.
struct Inventory {
    bool mainsListed = false;
    bool mainsOnline = false;
    bool mainsUndetermined = false;
    bool batteryUndetermined = false; // a battery that may or may not be the system's, or may or may not be there
    std::vector<Battery> batteries;

    bool anyStatus(Status status) const
    {
        return std::any_of(batteries.begin(), batteries.end(), [&](const Battery &b) { return b.status == status; });
    }
};

Inventory classify(const std::vector<SupplyAttributes> &supplies)
{
    Inventory inventory;
    for (const SupplyAttributes &supply : supplies) {
        const Scope scope = scopeOf(supply.scope);
        // A mouse, a keyboard or a headset reports its own battery and charger: not what powers the machine.
        if (scope == Scope::Device)
            continue;
        // A supply that could not be read may be a battery or a charger, online or not.
        if (supply.type.isUnreadable()) {
            inventory.mainsUndetermined = true;
            inventory.batteryUndetermined = true;
            continue;
        }
        // A supply without a type has gone between the listing and the reading.
        if (!supply.type)
            continue;
        switch (kindOf(trimmed(*supply.type))) {
        case Kind::MainsLike:
            inventory.mainsListed = true;
            switch (onlineOf(supply.online)) {
            case Online::Yes:
                // A charger online that may be a device's own says nothing about the machine.
                if (scope == Scope::System)
                    inventory.mainsOnline = true;
                else
                    inventory.mainsUndetermined = true;
                break;
            case Online::No:
                break;
            case Online::Undetermined:
                inventory.mainsUndetermined = true;
                break;
            }
            break;
        case Kind::Battery:
            switch (presenceOf(supply.present)) {
            case Presence::Absent: // an empty bay
                break;
            case Presence::Present:
                if (scope == Scope::System)
                    inventory.batteries.push_back(readBattery(supply));
                else
                    inventory.batteryUndetermined = true;
                break;
            case Presence::Undetermined:
                inventory.batteryUndetermined = true;
                break;
            }
            break;
        case Kind::Other:
            break;
        }
    }
    return inventory;
}

PowerSource sourceOf(const Inventory &inventory)
{
    if (inventory.mainsOnline)
        return PowerSource::Mains;
    if (inventory.mainsUndetermined)
        return PowerSource::Unknown;
    if (inventory.anyStatus(Status::Discharging))
        return PowerSource::Battery;
    if (inventory.batteryUndetermined)
        return PowerSource::Unknown;
    if (inventory.batteries.empty())
        return PowerSource::Mains; // a desktop runs on mains
    if (inventory.anyStatus(Status::Charging) && !inventory.mainsListed)
        return PowerSource::Mains; // a battery charges from outside even where the adapter is not listed
    return PowerSource::Unknown;   // idle or full without a charger online, or charging from nowhere
}

BatteryState batteryStateOf(const Inventory &inventory, std::optional<int> charge)
{
    const std::vector<Battery> &batteries = inventory.batteries;
    if (inventory.batteryUndetermined)
        return BatteryState::Unknown;
    if (batteries.empty())
        return BatteryState::NoSystemBattery;
    if (inventory.anyStatus(Status::Charging))
        return BatteryState::Charging;
    if (inventory.anyStatus(Status::Undetermined))
        return BatteryState::Unknown;
    if (std::all_of(batteries.begin(), batteries.end(), [](const Battery &b) { return b.level != Level::None; })) {
        // The machine runs until its last battery is empty: the fullest battery's level is the system's.
        return stateOf(std::max_element(batteries.begin(), batteries.end(), [](const Battery &a, const Battery &b) {
                           return a.level < b.level;
                       })->level);
    }
    if (!charge)
        return BatteryState::Unknown;
    if (*charge < kCriticalBelow)
        return BatteryState::Critical;
    if (*charge < kLowBelow)
        return BatteryState::Low;
    return BatteryState::High;
}

} // namespace

SupplyAttributes unreadableSupply(std::string name)
{
    SupplyAttributes supply;
    supply.name = std::move(name);
    supply.type = Attribute::unreadable();
    return supply;
}

PowerStatus mapPowerSupplies(const std::vector<SupplyAttributes> &supplies)
{
    const Inventory inventory = classify(supplies);
    PowerStatus status;
    status.chargePercent = inventory.batteryUndetermined ? std::nullopt : combinedPercent(inventory.batteries);
    status.source = sourceOf(inventory);
    status.battery = batteryStateOf(inventory, status.chargePercent);
    return status;
}

} // namespace velmar::linux_backend
