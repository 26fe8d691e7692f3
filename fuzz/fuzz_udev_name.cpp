// Fuzzes the decoding of names in /dev/disk/by-label, which a volume's label (anyone's USB stick) decides: any label,
// written as udev writes it, decodes back to itself, and any name at all decodes without fault.

#include "platform/linux/drive_linux.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "label name decoding: %s\n", what);
        std::abort();
    }
}

// As udev names a link: letters, digits and a few marks as they are, every other byte as \xNN.
std::string udevName(std::string_view label)
{
    static const char digits[] = "0123456789abcdef";
    std::string name;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '+' ||
            c == '-' || c == '.' || c == ':' || c == '=' || c == '@' || c == '_') {
            name += c;
        } else {
            name += "\\x";
            name += digits[byte >> 4];
            name += digits[byte & 15];
        }
    }
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    check(velmar::linux_backend::decodeUdevName(bytes).size() <= bytes.size(), "a decoded name grew");
    check(velmar::linux_backend::decodeUdevName(udevName(bytes)) == bytes, "a label does not decode back to itself");
    return 0;
}
