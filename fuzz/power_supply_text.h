#pragma once

// Power-supply trees written as text, for the fuzz targets and their seeds:
//
//   [BAT0]                 starts a supply folder
//   [BAT0]@loop            starts a supply whose entry is a symlink to itself (@file: a plain file; both unreadable)
//   type=Battery           an attribute file holding "Battery\n", as the kernel writes it
//   capacity:87            an attribute file holding "87", no newline
//   capacity@fifo          a FIFO in place of the file (@dir a folder, @loop a symlink to itself; all unreadable)
//   uevent=POWER_SUPPLY_TYPE=Battery
//                          a line of the supply's uevent; once it has one, the reader takes the supply from it
//
// File names are the kernel's; lines of any other shape, and files no supply reads, are skipped.

#include "platform/linux/power_supply_mapping.h"
#include "platform/linux/power_supply_sysfs.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::fuzz {

using linux_backend::Attribute;
using linux_backend::SupplyAttributes;

// What stands at a name in a folder of the tree.
enum class Entry { Text, Fifo, Folder, Loop, File };

struct TreeFile {
    Entry entry = Entry::Text;
    std::string text;
};

struct TreeSupply {
    std::string name;
    Entry entry = Entry::Folder;           // Folder, Loop or File
    std::map<std::string, TreeFile> files; // attribute files and the uevent, by name
};

// More supplies than any machine lists: keeps one input cheap.
inline constexpr std::size_t kMostSupplies = 32;

inline bool isReadFile(std::string_view name)
{
    if (name == "uevent")
        return true;
    for (const auto &attribute : linux_backend::kSupplyAttributeNames)
        if (name == attribute.file)
            return true;
    return false;
}

inline std::optional<Entry> specialEntry(std::string_view word)
{
    if (word == "fifo")
        return Entry::Fifo;
    if (word == "dir")
        return Entry::Folder;
    if (word == "loop")
        return Entry::Loop;
    if (word == "file")
        return Entry::File;
    return std::nullopt;
}

inline std::vector<TreeSupply> parseTree(std::string_view text)
{
    std::vector<TreeSupply> supplies;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        if (line.size() >= 2 && line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            if (supplies.size() == kMostSupplies)
                break;
            TreeSupply &supply = supplies.emplace_back();
            supply.name = std::string(line.substr(1, close - 1));
            const std::string_view rest = line.substr(close + 1);
            if (rest.size() > 1 && rest.front() == '@') {
                const auto entry = specialEntry(rest.substr(1));
                if (entry == Entry::Loop || entry == Entry::File)
                    supply.entry = *entry;
            }
            continue;
        }
        const std::size_t separator = line.find_first_of("=:@");
        if (separator == std::string_view::npos || supplies.empty())
            continue;
        const std::string name(line.substr(0, separator));
        if (!isReadFile(name))
            continue;
        TreeFile &file = supplies.back().files[name];
        const std::string_view value = line.substr(separator + 1);
        switch (line[separator]) {
        case '@':
            if (const auto entry = specialEntry(value); entry && entry != Entry::File)
                file = {*entry, {}};
            break;
        case '=':
            // Each uevent line adds to the uevent; an attribute's line is its whole file.
            if (name == "uevent" && file.entry == Entry::Text)
                file.text += std::string(value) + "\n";
            else
                file = {Entry::Text, std::string(value) + "\n"};
            break;
        default:
            file = {Entry::Text, std::string(value)};
            break;
        }
    }
    return supplies;
}

// What the reader makes of one supply written this way.
inline SupplyAttributes attributesRead(const TreeSupply &supply)
{
    if (supply.entry != Entry::Folder)
        return linux_backend::unreadableSupply(supply.name);
    const auto fileRead = [&](const std::string &name, std::size_t longest) -> Attribute {
        const auto it = supply.files.find(name);
        if (it == supply.files.end())
            return {};
        if (it->second.entry != Entry::Text || it->second.text.size() > longest)
            return Attribute::unreadable();
        return it->second.text;
    };
    SupplyAttributes attributes;
    const Attribute uevent = fileRead("uevent", linux_backend::kLongestUevent);
    if (uevent.isUnreadable())
        return linux_backend::unreadableSupply(supply.name);
    if (uevent) {
        attributes = linux_backend::attributesFromUevent(*uevent);
        if (!attributes.type)
            attributes.type = fileRead("type", linux_backend::kLongestAttribute);
    } else {
        for (const auto &attribute : linux_backend::kSupplyAttributeNames)
            attributes.*attribute.field = fileRead(attribute.file, linux_backend::kLongestAttribute);
    }
    attributes.name = supply.name;
    return attributes;
}

// The supplies as the mapping gets them from the reader.
inline std::vector<SupplyAttributes> parseSupplies(std::string_view text)
{
    std::vector<SupplyAttributes> supplies;
    for (const TreeSupply &supply : parseTree(text))
        supplies.push_back(attributesRead(supply));
    return supplies;
}

} // namespace velmar::fuzz
