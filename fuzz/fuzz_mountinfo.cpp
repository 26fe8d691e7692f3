// Fuzzes the parser of the kernel's mount table (/proc/self/mountinfo): any text at all parses without fault, every
// mount it yields comes back the same when written out again as the kernel writes it, and the mount seen at a place
// is one listed there.

#include "platform/linux/mountinfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmar::linux_backend;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "mount table parser: %s\n", what);
        std::abort();
    }
}

// A path or name as the kernel writes it: space, tab, newline and backslash as a backslash and three octal digits.
std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto byte = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out;
}

std::string line(const MountEntry &m)
{
    return "1 1 " + std::to_string(m.major) + ":" + std::to_string(m.minor) + " " + escaped(m.root) + " " +
           escaped(m.mountPoint) + " rw shared:1 - " + escaped(m.fsType) + " " + escaped(m.source) + " rw\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::vector<MountEntry> mounts = parseMountInfo(text);

    std::string again;
    for (const MountEntry &m : mounts) {
        check(!m.root.empty() && !m.mountPoint.empty() && !m.fsType.empty(), "a mount without root, place or type");
        again += line(m);
    }
    check(parseMountInfo(again) == mounts, "a mount written out again parses differently");

    for (const MountEntry &m : mounts) {
        const MountEntry *seen = visibleMountAt(mounts, m.mountPoint);
        check(seen != nullptr && seen->mountPoint == m.mountPoint && seen >= &m, "the mount seen is not the last one");
    }
    return 0;
}
