#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

#include <algorithm>
#include <cstring>

namespace velmar::win_backend {

namespace {

std::string untilNul(const NameBuffer &buffer)
{
    return std::string(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0'));
}

// The system's text (ANSI code page) as the NUL-ended UTF-8 text the rest of the program deals in.
void putUtf8(const NameBuffer &ansi, NameBuffer &out)
{
    const std::string text = ansiToUtf8(untilNul(ansi), out.size() - 1);
    std::memcpy(out.data(), text.data(), text.size());
    out[text.size()] = '\0';
}

void putCount(const ULARGE_INTEGER &value, ByteCount &out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(value.QuadPart >> (8 * i));
}

} // namespace

int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName)
{
    NameBuffer volume = volumeName;
    NameBuffer fileSystem = fileSystemName;
    DWORD serialNumber = 0;
    DWORD maximumComponentLength = 0;
    DWORD fileSystemFlags = 0;
    const BOOL result = GetVolumeInformationA(root.c_str(), volume.data(), static_cast<DWORD>(volume.size()),
                                              &serialNumber, &maximumComponentLength, &fileSystemFlags,
                                              fileSystem.data(), static_cast<DWORD>(fileSystem.size()));
    // The caller's buffers stay as they were unless the system reports success.
    if (result) {
        putUtf8(volume, volumeName);
        putUtf8(fileSystem, fileSystemName);
    }
    return result;
}

void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes, ByteCount &totalFree)
{
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER allFree{};
    if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, &allFree))
        return;
    putCount(available, availableToCaller);
    putCount(total, totalBytes);
    putCount(allFree, totalFree);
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
