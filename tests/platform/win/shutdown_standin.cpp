// A stand-in for the system's shutdown.exe that only records how it was started. Built as shutdown.exe into the
// folder of the test program, where CreateProcessA looks first, so a power action under test never reaches the real
// command. It adds to shutdown-record.txt beside itself three lines: the command line as received, the show-window
// request (flag set or not, then the style) and its own path, and then exits. Each start adds its own three lines.
//
// Started as "shutdown -velmar-end <milliseconds> <exit code> [error line...]" it records nothing: it waits, writes
// the error line to its error output and exits with the code, as a refused shutdown does.

#include "platform/win/windows_api.h"
#include "win_test_support.h"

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

int main(int argc, char *argv[])
{
    if (argc >= 4 && std::string(argv[1]) == "-velmar-end") {
        Sleep(static_cast<DWORD>(std::stoul(argv[2])));
        std::string line;
        for (int i = 4; i < argc; ++i)
            line += (i > 4 ? " " : "") + std::string(argv[i]);
        if (!line.empty()) {
            line += "\r\nsecond line\r\n";
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        }
        return std::stoi(argv[3]);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    const std::string self = ownPath();
    const std::string folder = self.substr(0, self.find_last_of('\\') + 1);
    const std::string partial = folder + "shutdown-record.tmp";
    const std::string final = folder + "shutdown-record.txt";
    const std::string record = velmar::test::readFile(final).value_or(std::string()) + GetCommandLineA() + "\n" +
                               ((startup.dwFlags & STARTF_USESHOWWINDOW) ? "1" : "0") + " " +
                               std::to_string(startup.wShowWindow) + "\n" + self + "\n";

    // Written aside and then moved into place, so that a reader never sees half a record.
    if (!writeFile(partial, record) || !MoveFileExA(partial.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
