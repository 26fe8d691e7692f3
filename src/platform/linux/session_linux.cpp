// The login session Log off ends.

#include "platform/linux/linux_services.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velmar::linux_backend {

namespace {

// The text of a small file; empty when it cannot be read.
std::string fileText(const std::string &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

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

std::string displaySessionFromUserRecord(const std::string &record)
{
    // Lines "KEY=value"; the login manager keeps the user's graphical session as DISPLAY.
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        static const std::string key = "DISPLAY=";
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string id = line.substr(key.size());
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        return isLoginSessionId(id) ? id : std::string();
    }
    return {};
}

std::string resolveLoginSession(const char *environmentId, const std::function<std::string()> &cgroupText,
                                const std::function<std::string()> &userRecord)
{
    // The session the login set up for the program's own processes.
    if (environmentId && isLoginSessionId(environmentId))
        return environmentId;
    // The session whose scope the program runs in, when its environment was not passed on (started from a terminal
    // inside the session by another route, or by a service of the session).
    if (std::string id = sessionFromCgroup(cgroupText()); !id.empty())
        return id;
    // A program the desktop started in a scope of the user's service manager belongs to no session: the one to end is
    // the user's graphical session, as the login manager records it.
    return displaySessionFromUserRecord(userRecord());
}

std::string loginSessionId(const LoginSessionSources &sources)
{
    return resolveLoginSession(
        std::getenv("XDG_SESSION_ID"), [&] { return fileText(sources.cgroupFile); },
        [&] { return fileText(sources.logindUsersFolder + "/" + std::to_string(::getuid())); });
}

} // namespace velmar::linux_backend
