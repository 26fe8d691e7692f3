#pragma once

// The machine's power supplies as the system describes them, mapped onto the three power readings.

#include "platform/power_status.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmar::linux_backend {

// One attribute of a supply as read: its text exactly as read (a trailing newline or none); absent when the supply
// has no such attribute (no such file, no such key in its uevent); unreadable when it is there but could not be read
// (no permission, not a regular file, longer than any attribute, an error from the driver).
class Attribute {
public:
    Attribute() = default;
    Attribute(std::nullopt_t) {}
    Attribute(const char *text) : m_text(text), m_state(State::Text) {}
    Attribute(std::string text) : m_text(std::move(text)), m_state(State::Text) {}
    Attribute(std::optional<std::string> text)
        : m_text(text ? std::move(*text) : std::string()), m_state(text ? State::Text : State::Absent)
    {
    }
    static Attribute unreadable()
    {
        Attribute attribute;
        attribute.m_state = State::Unreadable;
        return attribute;
    }
    // Holds a copy of text from now on.
    void setText(std::string_view text)
    {
        m_text.clear();
        m_text.append(text);
        m_state = State::Text;
    }

    // True when there is text.
    explicit operator bool() const { return m_state == State::Text; }
    const std::string &operator*() const { return m_text; }
    const std::string *operator->() const { return &m_text; }
    bool isUnreadable() const { return m_state == State::Unreadable; }
    bool operator==(const Attribute &) const = default;

private:
    enum class State : unsigned char { Absent, Text, Unreadable };
    std::string m_text; // empty unless there is text
    State m_state = State::Absent;
};

// What was read of one power supply. The names and values are those of the Linux power-supply class.
struct SupplyAttributes {
    std::string name;
    Attribute type;             // "Battery", "Mains", "USB", "USB_PD", ...
    Attribute online;           // 0 offline, 1 online, 2 online (programmable)
    Attribute present;          // 0 or 1
    Attribute scope;            // "System", "Device" or "Unknown"; absent means the whole system
    Attribute status;           // "Charging", "Discharging", "Not charging", "Full", "Unknown"
    Attribute capacity;         // percent
    Attribute capacityLevel;    // "Critical", "Low", "Normal", "High", "Full", "Unknown"
    Attribute energyNow;        // µWh
    Attribute energyFull;       // µWh
    Attribute chargeNow;        // µAh
    Attribute chargeFull;       // µAh
    Attribute voltageMinDesign; // µV, turns µAh into µWh
};

// A supply none of whose attributes could be read (its folder or its uevent could not be): it may be anything.
SupplyAttributes unreadableSupply(std::string name);

// Maps what was read of every listed supply onto the power situation. Never fails: whatever cannot be read, or
// contradicts itself, makes the readings that depend on it unknown. An unreadable attribute is never taken for an
// absent one: a supply whose type cannot be read may be a battery or a charger, and a battery whose presence, scope
// or status cannot be read leaves what depends on them undetermined. A charge figure that cannot be read is made up
// for by another the battery gives, as a garbled one is.
PowerStatus mapPowerSupplies(const std::vector<SupplyAttributes> &supplies);

} // namespace velmar::linux_backend
