/*
 * Reads the text of a mountinfo file into MountEntry records. parseMountInfo cuts the text into
 * lines, and parseLine splits each line at single spaces and checks the number fields. It then
 * finds the lone "-" that ends the optional fields, and unescape decodes the kept text fields. A
 * line that fails any check is dropped without stopping the parse. visibleMountAt then picks, from
 * the parsed list, the entry that is seen at one mount point.
 */
#include "platform/linux/mountinfo.h"

#include <charconv>

namespace velmar::linux_backend {

namespace {

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in paths and names as a backslash and three octal digits.
std::string unescape(std::string_view field)
{
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs four characters from i, hence i + 3 < size. A first digit of at most '3'
        // keeps the value below 256, e.g. "\040" gives 4 * 8 = 32, a space. A backslash without
        // such digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3]) && field[i + 1] <= '3') {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The fields of a line, split at single spaces (an empty field stays a field).
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    fields.reserve(12);
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        // "a  b" gives "a", "" and "b", and a trailing space gives a final empty field, so field
        // positions match the kernel's columns.
        fields.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

bool parseNumber(std::string_view text, unsigned &number)
{
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars takes no sign for an unsigned value and fails on overflow; requiring ptr at the
    // end also rejects text such as "12x".
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "major:minor"
bool parseDevice(std::string_view text, unsigned &major, unsigned &minor)
{
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && parseNumber(text.substr(0, colon), major) &&
           parseNumber(text.substr(colon + 1), minor);
}

// id parent major:minor root mount-point options [optional fields...] - type source super-options
bool parseLine(std::string_view line, MountEntry &entry)
{
    const std::vector<std::string_view> fields = splitFields(line);
    // Six fixed fields and at least the "-" must be there.
    if (fields.size() < 7)
        return false;
    // The mount id and the parent id are checked only for their form and are not kept.
    unsigned id = 0;
    unsigned parent = 0;
    if (!parseNumber(fields[0], id) || !parseNumber(fields[1], parent) ||
        !parseDevice(fields[2], entry.major, entry.minor))
        return false;
    if (fields[3].empty() || fields[4].empty())
        return false;

    // The optional fields (shared:N, master:N, ...) end at a lone "-"; the file-system type follows it.
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    if (separator + 1 >= fields.size() || fields[separator + 1].empty())
        return false;

    entry.root = unescape(fields[3]);
    entry.mountPoint = unescape(fields[4]);
    entry.fsType = unescape(fields[separator + 1]);
    // A line that ends right after the type still counts, with an empty source.
    entry.source = separator + 2 < fields.size() ? unescape(fields[separator + 2]) : std::string();
    return true;
}

} // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text)
{
    std::vector<MountEntry> mounts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        MountEntry entry;
        if (parseLine(text.substr(start, end - start), entry))
            mounts.push_back(std::move(entry));
        // After a last line without a newline, start becomes size + 1 and the loop ends. A blank
        // line yields one field and is dropped.
        start = end + 1;
    }
    return mounts;
}

const MountEntry *visibleMountAt(const std::vector<MountEntry> &mounts, std::string_view mountPoint)
{
    const MountEntry *visible = nullptr;
    for (const MountEntry &mount : mounts) {
        // The pointer points into mounts, so it stays valid only while that vector is left
        // unchanged.
        if (mount.mountPoint == mountPoint)
            visible = &mount;
    }
    return visible;
}

} // namespace velmar::linux_backend
