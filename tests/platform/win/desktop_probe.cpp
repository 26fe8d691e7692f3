// What the system tells other programs, for the program's end-to-end test under Wine, which reads with it what the X
// server never sees:
//
//   desktop_probe.exe texts "<window title>"   what the top-level window shows, as UI Automation reports it: one line
//                                              per element of the window's tree, "<automation id>\t<name>\t<left>
//                                              <top> <width> <height>" (UTF-8; the rectangle on the screen). For Qt's
//                                              windows the automation id is the chain of object names
//                                              ("frmRoomLeft.lblDiskSize") and a label's name is its text.
//   desktop_probe.exe power                    the system's power status: "<AC line> <battery flag> <percent>"
//
// Exit status 0, or 1 (no such window), or 2 (a call failed).

#include "platform/win/windows_api.h"

#include <oleauto.h>
#include <objbase.h>

#include <cstdio>
#include <string>

namespace {

// The UI Automation client functions of uiautomationcore.dll, declared as in the Windows SDK (MinGW-w64's headers
// leave them out), loaded at run time.
DECLARE_HANDLE(UiaNode);
enum ConditionType { ConditionType_True = 0 };
struct UiaCondition {
    ConditionType type;
};
enum TreeScope { TreeScope_Subtree = 7 };
enum AutomationElementMode { AutomationElementMode_Full = 1 };
struct UiaCacheRequest {
    UiaCondition *viewCondition;
    TreeScope scope;
    int *properties;
    int propertyCount;
    int *patterns;
    int patternCount;
    AutomationElementMode mode;
};
enum NormalizeState { NormalizeState_None = 0 };

using NodeFromHandle = HRESULT(WINAPI *)(HWND, UiaNode *);
using GetUpdatedCache = HRESULT(WINAPI *)(UiaNode, UiaCacheRequest *, NormalizeState, UiaCondition *, SAFEARRAY **,
                                          BSTR *);
using NodeRelease = BOOL(WINAPI *)(UiaNode);

constexpr int kNameProperty = 30005;
constexpr int kAutomationIdProperty = 30011;
constexpr int kBoundingRectangleProperty = 30001;

// A rectangle comes as four doubles: left, top, width, height.
std::string rectangle(const VARIANT &value)
{
    if (value.vt != (VT_ARRAY | VT_R8) || !value.parray || SafeArrayGetDim(value.parray) != 1)
        return {};
    std::string text;
    for (LONG i = 0; i < 4; ++i) {
        double number = 0;
        if (FAILED(SafeArrayGetElement(value.parray, &i, &number)))
            return {};
        text += (i ? " " : "") + std::to_string(static_cast<long long>(number));
    }
    return text;
}

std::string text(const VARIANT &value)
{
    if (value.vt == (VT_ARRAY | VT_R8))
        return rectangle(value);
    if (value.vt != VT_BSTR || !value.bstrVal)
        return {};
    const int wide = static_cast<int>(SysStringLen(value.bstrVal));
    const int length = WideCharToMultiByte(CP_UTF8, 0, value.bstrVal, wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, value.bstrVal, wide, utf8.data(), length, nullptr, nullptr);
    // One element a line: a line break inside a text is written as "\n".
    std::string out;
    for (const char c : utf8) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

template <typename Function>
Function load(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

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

int windowTexts(const char *title)
{
    HWND window = FindWindowA(nullptr, title);
    if (!window) {
        std::fprintf(stderr, "desktop_probe: no window titled \"%s\"\n", title);
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HMODULE core = LoadLibraryA("uiautomationcore.dll");
    const auto nodeFromHandle = load<NodeFromHandle>(core, "UiaNodeFromHandle");
    const auto getUpdatedCache = load<GetUpdatedCache>(core, "UiaGetUpdatedCache");
    const auto nodeRelease = load<NodeRelease>(core, "UiaNodeRelease");
    if (!nodeFromHandle || !getUpdatedCache || !nodeRelease) {
        std::fputs("desktop_probe: uiautomationcore.dll lacks the client functions\n", stderr);
        return 2;
    }

    UiaNode root = nullptr;
    HRESULT result = nodeFromHandle(window, &root);
    if (FAILED(result) || !root) {
        std::fprintf(stderr, "desktop_probe: UiaNodeFromHandle failed: 0x%08lx\n", static_cast<unsigned long>(result));
        return 2;
    }
    UiaCondition everything{ConditionType_True};
    int properties[] = {kAutomationIdProperty, kNameProperty, kBoundingRectangleProperty};
    UiaCacheRequest request{&everything, TreeScope_Subtree, properties, 3, nullptr, 0, AutomationElementMode_Full};
    SAFEARRAY *data = nullptr;
    BSTR tree = nullptr;
    result = getUpdatedCache(root, &request, NormalizeState_None, nullptr, &data, &tree);
    if (FAILED(result) || !data || SafeArrayGetDim(data) != 2) {
        std::fprintf(stderr, "desktop_probe: UiaGetUpdatedCache failed: 0x%08lx\n", static_cast<unsigned long>(result));
        return 2;
    }
    // One row per element; its columns are the element itself and then the properties asked for.
    LONG rowsFirst = 0, rowsLast = -1, columnsFirst = 0, columnsLast = -1;
    SafeArrayGetLBound(data, 1, &rowsFirst);
    SafeArrayGetUBound(data, 1, &rowsLast);
    SafeArrayGetLBound(data, 2, &columnsFirst);
    SafeArrayGetUBound(data, 2, &columnsLast);
    if (columnsLast - columnsFirst != 3) {
        std::fprintf(stderr, "desktop_probe: %ld columns, not 4\n", columnsLast - columnsFirst + 1);
        return 2;
    }
    for (LONG row = rowsFirst; row <= rowsLast; ++row) {
        std::string line;
        for (LONG column = columnsFirst + 1; column <= columnsLast; ++column) {
            // The first index is the leftmost dimension, the rows.
            LONG at[2] = {row, column};
            VARIANT value;
            VariantInit(&value);
            SafeArrayGetElement(data, at, &value);
            if (column > columnsFirst + 1)
                line += '\t';
            line += text(value);
            VariantClear(&value);
        }
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
    SafeArrayDestroy(data);
    SysFreeString(tree);
    nodeRelease(root);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "texts" && argc == 3)
        return windowTexts(argv[2]);
    if (command == "power" && argc == 2)
        return powerStatus();
    std::fputs("usage: desktop_probe.exe texts <window title> | power\n", stderr);
    return 2;
}
