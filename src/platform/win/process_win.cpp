#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace velmar::win_backend {

namespace {

// The longest first line of error output kept for the report.
constexpr std::size_t kLongestErrorLine = 300;
// Room in the pipe for far more than a refusal's few lines, so the command never waits on it.
constexpr DWORD kPipeBufferSize = 65536;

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

// The first line of what the command wrote to its error output that is still in the pipe, without its line end.
std::string firstLineInPipe(HANDLE readEnd)
{
    DWORD available = 0;
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) || available == 0)
        return {};
    std::string text(std::min<DWORD>(available, kLongestErrorLine * 4), '\0');
    DWORD got = 0;
    if (!ReadFile(readEnd, text.data(), static_cast<DWORD>(text.size()), &got, nullptr))
        return {};
    text.resize(got);
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return ansiToUtf8(text, kLongestErrorLine);
}

} // namespace

std::string windowsCommandLine(const std::vector<std::string> &words)
{
    std::string line;
    for (const std::string &word : words) {
        if (!line.empty())
            line += ' ';
        if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
            line += word;
            continue;
        }
        // Quoted as the C runtime reads it back: backslashes count only before a quote, which they then escape.
        line += '"';
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');
        line += '"';
    }
    return line;
}

void startCommand(const std::vector<std::string> &words, PowerAction action,
                  const std::shared_ptr<CommandFailureQueue> &failures, std::chrono::milliseconds watchTime)
{
    const std::string commandLine = windowsCommandLine(words);
    const std::string shown = commandText(words);
    // The command's error output comes through a pipe, so its first line can be shown should the command fail. Only
    // the write end is inherited; without a pipe the command starts all the same.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    const bool piped = CreatePipe(&readEnd, &writeEnd, &inheritable, kPipeBufferSize) &&
                       SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED; // minimised, with focus
    if (piped) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = writeEnd;
    }
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line it is given, so it gets a copy of its own. The program is looked
    // up as the system does: the program's own folder first, then the current folder, the system folders, PATH.
    std::string writable = commandLine;
    const BOOL started = CreateProcessA(nullptr, writable.data(), nullptr, nullptr, piped ? TRUE : FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    const DWORD error = GetLastError();
    if (writeEnd)
        CloseHandle(writeEnd);
    if (!started) {
        if (readEnd)
            CloseHandle(readEnd);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw Error(ErrorNumber::FileNotFound, "File not found: " + commandLine);
        throw Error(ErrorNumber::FileNotFound, "Cannot start " + commandLine + ": " + systemMessage(error));
    }
    CloseHandle(process.hThread);
    if (!piped && readEnd) {
        CloseHandle(readEnd);
        readEnd = nullptr;
    }

    // Watched by a thread of its own, so the caller does not wait: an exit code other than 0 within the watch time is
    // reported; a command still running then is left alone.
    const HANDLE processHandle = process.hProcess;
    try {
        std::thread([processHandle, readEnd, failures, action, shown, watchTime] {
            const auto milliseconds = static_cast<DWORD>(watchTime.count());
            DWORD exitCode = 0;
            if (WaitForSingleObject(processHandle, milliseconds) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(processHandle, &exitCode) && exitCode != 0 && failures) {
                failures->push({action, shown, CommandFailure::Ending::ExitStatus, static_cast<long long>(exitCode),
                                readEnd ? firstLineInPipe(readEnd) : std::string()});
            }
            CloseHandle(processHandle);
            if (readEnd)
                CloseHandle(readEnd);
        }).detach();
    } catch (const std::system_error &) {
        CloseHandle(processHandle);
        if (readEnd)
            CloseHandle(readEnd);
    }
}

} // namespace velmar::win_backend
