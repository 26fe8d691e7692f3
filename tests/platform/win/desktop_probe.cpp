// What the system tells other programs, for the program's end-to-end test under Wine: what the X server cannot show.
//
//   desktop_probe.exe window "<title>"   the top-level window with that title: its rectangle with the frame and its
//                                        client area on the screen, its extended style and its layered window's
//                                        alpha (-1 when it has none): "<left> <top> <right> <bottom> <client left>
//                                        <client top> <client right> <client bottom> <extended style> <alpha>"
//   desktop_probe.exe power              the system's power status: "<AC line> <battery flag> <charge percent>"
//
// Exit status 0, or 1 (no such window), or 2 (a call failed or a wrong command).

#include "platform/win/windows_api.h"

#include <cstdio>
#include <string>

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

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && argc == 3)
        return windowPlace(argv[2]);
    if (command == "power" && argc == 2)
        return powerStatus();
    std::fputs("usage: desktop_probe.exe window <title> | power\n", stderr);
    return 2;
}
