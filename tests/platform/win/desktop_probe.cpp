// What the system tells other programs, for the program's end-to-end test under Wine: what the X server cannot show.
//
//   desktop_probe.exe window "<title>"   the top-level window with that title: its rectangle with the frame and its
//                                        client area on the screen, its extended style and its layered window's
//                                        alpha (-1 when it has none): "<left> <top> <right> <bottom> <client left>
//                                        <client top> <client right> <client bottom> <extended style> <alpha>"
//   desktop_probe.exe power              the system's power status: "<AC line> <battery flag> <charge percent>"
//   desktop_probe.exe windows "<title>"  how many top-level windows with that title are shown
//   desktop_probe.exe foreground         the title of the window in the foreground (the active one)
//   desktop_probe.exe version <file>     the file's version resource as Explorer reads it: "FileVersion <a.b.c.d>"
//                                        and "ProductVersion <a.b.c.d>" from the fixed part, then one line
//                                        "<name>=<text>" for each of its texts (CompanyName, FileDescription, ...)
//   desktop_probe.exe icons <file>       the sizes in pixels of the file's first icon (the one Explorer shows)
//   desktop_probe.exe shortcut <file>    a shortcut's target and icon, one line each: "<path>", "<path>,<index>"
//
// Exit status 0, or 1 (no such window, resource or file), or 2 (a call failed or a wrong command). Texts are UTF-8.

#include "platform/win/windows_api.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int powerStatus()
{
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) {
        std::fprintf(stderr, "desktop_probe: GetSystemPowerStatus failed: %lu\n", GetLastError());
        return 2;
    }
    std::printf("%d %d %d\n", status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent);
    return 0;
}

int windowPlace(const char *title)
{
    HWND window = FindWindowA(nullptr, title);
    if (!window) {
        std::fprintf(stderr, "desktop_probe: no window titled \"%s\"\n", title);
        return 1;
    }
    RECT frame{};
    RECT client{};
    POINT corner{0, 0};
    if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client) || !ClientToScreen(window, &corner)) {
        std::fprintf(stderr, "desktop_probe: the window's rectangles: error %lu\n", GetLastError());
        return 2;
    }
    const auto style = static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE));
    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layered = GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA);
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld 0x%lx %d\n", frame.left, frame.top, frame.right, frame.bottom,
                corner.x, corner.y, corner.x + client.right, corner.y + client.bottom, style, layered ? alpha : -1);
    return 0;
}

int shownWindows(const char *title)
{
    struct Search {
        std::string title;
        int count = 0;
    } search{title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            char text[512] = {};
            GetWindowTextA(window, text, sizeof text);
            if (IsWindowVisible(window) && search->title == text)
                ++search->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    std::printf("%d\n", search.count);
    return 0;
}

int foregroundTitle()
{
    char text[512] = {};
    if (HWND window = GetForegroundWindow())
        GetWindowTextA(window, text, sizeof text);
    std::printf("%s\n", text);
    return 0;
}

std::wstring wide(const char *text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), length);
    out.resize(out.size() - 1);
    return out;
}

std::string utf8(const wchar_t *text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

int versionResource(const char *file)
{
    const std::wstring path = wide(file);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        std::fprintf(stderr, "desktop_probe: no version resource in %s: error %lu\n", file, GetLastError());
        return 1;
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) || !fixed) {
        std::fprintf(stderr, "desktop_probe: no fixed version information in %s\n", file);
        return 1;
    }
    std::printf("FileVersion %lu.%lu.%lu.%lu\nProductVersion %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff,
                fixed->dwProductVersionMS >> 16, fixed->dwProductVersionMS & 0xffff, fixed->dwProductVersionLS >> 16,
                fixed->dwProductVersionLS & 0xffff);
    // The texts of the first language the file names.
    WORD *translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length) ||
        length < 4) {
        std::fprintf(stderr, "desktop_probe: no language in the version resource of %s\n", file);
        return 1;
    }
    for (const wchar_t *name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t key[128];
        swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
        wchar_t *text = nullptr;
        if (VerQueryValueW(data.data(), key, reinterpret_cast<void **>(&text), &length) && text)
            std::printf("%s=%s\n", utf8(name).c_str(), utf8(text).c_str());
    }
    return 0;
}

int iconSizes(const char *file)
{
    const HMODULE module =
        LoadLibraryExW(wide(file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::fprintf(stderr, "desktop_probe: cannot read %s: error %lu\n", file, GetLastError());
        return 2;
    }
    // Explorer shows the first icon group by the resources' order.
    LPWSTR first = nullptr;
    EnumResourceNamesW(
        module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR data) -> BOOL {
            *reinterpret_cast<LPWSTR *>(data) = name;
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    const HRSRC found = first ? FindResourceW(module, first, MAKEINTRESOURCEW(14)) : nullptr;
    const auto *group = found ? static_cast<const unsigned char *>(LockResource(LoadResource(module, found))) : nullptr;
    if (!group) {
        std::fprintf(stderr, "desktop_probe: no icon in %s\n", file);
        FreeLibrary(module);
        return 1;
    }
    // The group's header (reserved, type, count: three 16-bit words), then 14 bytes for each image, the width first.
    const int count = group[4] | (group[5] << 8);
    for (int i = 0; i < count; ++i) {
        const int width = group[6 + 14 * i];
        std::printf(i ? " %d" : "%d", width ? width : 256);
    }
    std::printf("\n");
    FreeLibrary(module);
    return 0;
}

int shortcut(const char *file)
{
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    IShellLinkW *link = nullptr;
    IPersistFile *persisted = nullptr;
    int status = 2;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persisted)))) {
        wchar_t target[MAX_PATH * 2] = {};
        wchar_t icon[MAX_PATH * 2] = {};
        int index = 0;
        if (FAILED(persisted->Load(wide(file).c_str(), STGM_READ))) {
            std::fprintf(stderr, "desktop_probe: cannot read the shortcut %s\n", file);
            status = 1;
        } else if (SUCCEEDED(link->GetPath(target, MAX_PATH * 2, nullptr, SLGP_RAWPATH)) &&
                   SUCCEEDED(link->GetIconLocation(icon, MAX_PATH * 2, &index))) {
            std::printf("%s\n%s,%d\n", utf8(target).c_str(), utf8(icon).c_str(), index);
            status = 0;
        }
    }
    if (persisted)
        persisted->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && argc == 3)
        return windowPlace(argv[2]);
    if (command == "power" && argc == 2)
        return powerStatus();
    if (command == "windows" && argc == 3)
        return shownWindows(argv[2]);
    if (command == "foreground" && argc == 2)
        return foregroundTitle();
    if (command == "version" && argc == 3)
        return versionResource(argv[2]);
    if (command == "icons" && argc == 3)
        return iconSizes(argv[2]);
    if (command == "shortcut" && argc == 3)
        return shortcut(argv[2]);
    std::fputs("usage: desktop_probe.exe window <title> | power | windows <title> | foreground | version <file> | "
               "icons <file> | shortcut <file>\n",
               stderr);
    return 2;
}
