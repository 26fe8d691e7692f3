#include "platform/linux/linux_services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

extern char **environ;

namespace velmar::linux_backend {

namespace {

std::vector<std::string> splitWords(const std::string &commandLine)
{
    std::vector<std::string> words;
    std::istringstream stream(commandLine);
    for (std::string word; std::getline(stream, word, ' ');) {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// The spawn settings, released however the start ends.
struct SpawnSettings {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;
};

} // namespace

void startCommand(const std::string &commandLine)
{
    std::vector<std::string> words = splitWords(commandLine);
    if (words.empty())
        throw Error(ErrorNumber::FileNotFound, "File not found");
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Detached: a session of its own, no terminal to ask on, the signal settings of a fresh process. Output still
    // goes where the program's goes, so a refusal by the system can be read there.
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawnattr_setsigdefault(&settings.attributes, &all);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // posix_spawnp searches PATH itself (no shell) and reports a program that cannot be run before it returns.
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ);
    if (error == ENOENT)
        throw Error(ErrorNumber::FileNotFound, "File not found: " + words[0]);
    if (error != 0)
        throw Error(ErrorNumber::FileNotFound, "Cannot start " + words[0] + ": " + std::strerror(error));

    // Reaped by a thread of its own, so the caller does not wait and no zombie is left behind. Should no thread be
    // had, the command has started all the same: the zombie then stays until the program ends.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error &) {
    }
}

std::string sessionFromCgroup(const std::string &cgroupText)
{
    // Lines "hierarchy:controllers:path"; the session's processes live below ".../session-<id>.scope".
    std::istringstream lines(cgroupText);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t pathStart = line.find(':', line.find(':') + 1);
        if (pathStart == std::string::npos)
            continue;
        const std::string path = line.substr(pathStart + 1);
        static const std::string prefix = "/session-";
        static const std::string suffix = ".scope";
        for (std::size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix, at + 1)) {
            const std::size_t idStart = at + prefix.size();
            const std::size_t idEnd = path.find(suffix, idStart);
            if (idEnd == std::string::npos)
                break;
            const std::size_t after = idEnd + suffix.size();
            if (after != path.size() && path[after] != '/')
                continue;
            const std::string id = path.substr(idStart, idEnd - idStart);
            if (isLoginSessionId(id))
                return id;
        }
    }
    return {};
}

std::string loginSessionId()
{
    // The session the login set up for the user's processes; failing that, the one the process's cgroup lies in (a
    // program started by the desktop may sit in a scope of the user's service manager and have none).
    if (const char *fromLogin = std::getenv("XDG_SESSION_ID"); fromLogin && isLoginSessionId(fromLogin))
        return fromLogin;
    std::ifstream file("/proc/self/cgroup");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return sessionFromCgroup(text);
}

} // namespace velmar::linux_backend
