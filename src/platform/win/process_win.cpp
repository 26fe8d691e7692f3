#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

namespace velmar::win_backend {

namespace {

// The system's text for an error code, without its line end.
std::string systemMessage(DWORD error)
{
    char *text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

} // namespace

void startCommand(const std::string &commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;  // minimised, with focus
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line it is given, so it gets a copy of its own. The program is looked
    // up as the system does: the program's own folder first, then the current folder, the system folders, PATH.
    std::string writable = commandLine;
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw Error(ErrorNumber::FileNotFound, "File not found: " + commandLine);
        throw Error(ErrorNumber::FileNotFound, "Cannot start " + commandLine + ": " + systemMessage(error));
    }
    // Not waited for, and its process number is not needed.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace velmar::win_backend
