#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmar::win_backend {

namespace {

// The root of the system drive.
const std::string kSystemRoot = "C:\\";

// The system's receive buffer for a volume or file-system name: NUL-ended text at its start.
constexpr std::size_t kNameBufferSize = 255;
using NameBuffer = std::array<char, kNameBufferSize>;

// The system's text (ANSI code page) up to its first NUL, as the UTF-8 text the rest of the program deals in.
std::string utf8Name(const NameBuffer &ansi)
{
    return ansiToUtf8(std::string(ansi.data(), std::find(ansi.begin(), ansi.end(), '\0')), kNameBufferSize - 1);
}

} // namespace

VolumeInfo volumeInfo(const std::string &root)
{
    NameBuffer volume{};
    NameBuffer fileSystem{};
    DWORD serialNumber = 0;
    DWORD maximumComponentLength = 0;
    DWORD fileSystemFlags = 0;
    if (!GetVolumeInformationA(root.c_str(), volume.data(), static_cast<DWORD>(volume.size()), &serialNumber,
                               &maximumComponentLength, &fileSystemFlags, fileSystem.data(),
                               static_cast<DWORD>(fileSystem.size())))
        return {};
    return {utf8Name(volume), utf8Name(fileSystem)};
}

DiskSpace diskSpace(const std::string &root)
{
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER allFree{};
    if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, &allFree))
        return {};
    return {total.QuadPart, available.QuadPart, allFree.QuadPart};
}

VolumeInfo systemVolume()
{
    return volumeInfo(kSystemRoot);
}

DiskSpace systemDiskSpace()
{
    return diskSpace(kSystemRoot);
}

std::string ansiToUtf8(const std::string &text, std::size_t maxBytes)
{
    std::string utf8 = text;
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && GetACP() != CP_UTF8) {
        const int size = static_cast<int>(text.size());
        const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
        std::wstring buffer(static_cast<std::size_t>(wide), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.data(), size, buffer.data(), wide);
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
        utf8.assign(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, utf8.data(), bytes, nullptr, nullptr);
    }
    if (utf8.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // Back up over continuation bytes so that no character is split.
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.resize(cut);
    }
    return utf8;
}

} // namespace velmar::win_backend
