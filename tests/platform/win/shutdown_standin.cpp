// A stand-in for the system's shutdown.exe that only records how it was started. Built as shutdown.exe into the
// folder of the test program, where CreateProcessA looks first, so a power action under test never reaches the real
// command. It writes shutdown-record.txt beside itself: the command line as received, the show-window request (flag
// set or not, then the style) and its own path, and then exits.

#include "platform/win/windows_api.h"

#include <string>

namespace {

std::string ownPath()
{
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

bool writeFile(const std::string &path, const std::string &text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

} // namespace

int main()
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    const std::string self = ownPath();
    const std::string folder = self.substr(0, self.find_last_of('\\') + 1);
    const std::string record = std::string(GetCommandLineA()) + "\n" +
                               ((startup.dwFlags & STARTF_USESHOWWINDOW) ? "1" : "0") + " " +
                               std::to_string(startup.wShowWindow) + "\n" + self + "\n";

    // Written aside and then moved into place, so that a reader never sees half a record.
    const std::string partial = folder + "shutdown-record.tmp";
    const std::string final = folder + "shutdown-record.txt";
    if (!writeFile(partial, record) || !MoveFileExA(partial.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
