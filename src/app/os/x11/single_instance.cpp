#include "app/os/single_instance.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmar {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxPath = sizeof(sockaddr_un::sun_path) - 1;
// A folder name longer than this leaves too little room for the socket's name.
constexpr std::size_t kMaxFolder = kMaxPath - 40;
// What a running strip answers a later start of its user with.
constexpr std::string_view kAnswer = "velmar-orbisk: brought forward\n";
// How long a later start waits for that answer; a holder silent for longer is stopped or stuck.
constexpr auto kAnswerWait = std::chrono::milliseconds(500);
// How long a start waits for another one that is deciding at the same moment.
constexpr auto kLockWait = std::chrono::milliseconds(1000);
constexpr const char *kAlreadyRunning = "already running on this display; its window was brought forward";

// An X display without its screen number; "unix:0" is the local ":0".
std::string xDisplayKey(std::string_view display)
{
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return std::string(display);
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    if (const auto dot = number.find('.'); dot != std::string_view::npos)
        number = number.substr(0, dot);
    if (host == "unix")
        host = {};
    return std::string(host) + ":" + std::string(number);
}

std::string hexHash(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across builds, so two versions agree
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string errorText(int number)
{
    return std::strerror(number);
}

struct Address {
    sockaddr_un address{};
    socklen_t length = 0;
};

Address socketAddress(const std::string &path)
{
    Address result;
    result.address.sun_family = AF_UNIX;
    std::memcpy(result.address.sun_path, path.data(), path.size());
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return result;
}

const sockaddr *asSockaddr(const Address &address)
{
    return reinterpret_cast<const sockaddr *>(&address.address);
}

bool peerIsThisUser(int socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == geteuid();
}

// Why the folder at path is not one of uid's alone, or nothing. Opened without following a symbolic link.
std::string folderProblem(const std::string &path, unsigned uid, bool fixMode = false)
{
    if (path.empty() || path.front() != '/')
        return "not an absolute path";
    if (path.size() > kMaxFolder)
        return "too long a path for a socket";
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return errno == ELOOP || errno == ENOTDIR ? "not a folder" : errorText(errno);
    struct stat status {};
    std::string problem;
    if (::fstat(folder, &status) != 0)
        problem = errorText(errno);
    else if (status.st_uid != uid)
        problem = "belongs to another user";
    else if ((status.st_mode & 0777) != 0700 && !(fixMode && ::fchmod(folder, 0700) == 0))
        problem = "its mode is not 0700";
    ::close(folder);
    return problem;
}

// Takes the lock on the folder that keeps two starts from replacing each other's socket at the same moment; a start
// that holds it for longer (stopped, say) is not waited for.
int lockFolder(const std::string &folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    const auto deadline = Clock::now() + kLockWait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return descriptor; // closing it lets go of the lock
}

enum class Holder { None, Running, NotRunning };

// Asks the socket at address whether a strip of this user holds it: it must accept, be this user's (the credentials
// are the listener's), and answer within the wait. A full queue, a refusal or silence is no running strip.
Holder askHolder(const Address &address)
{
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (peer < 0)
        return Holder::NotRunning;
    Holder result = Holder::NotRunning;
    if (::connect(peer, asSockaddr(address), address.length) == 0 && peerIsThisUser(peer)) {
        std::string answer;
        const auto deadline = Clock::now() + kAnswerWait;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                break;
            pollfd wait{peer, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR)
                break;
            char buffer[64];
            const ssize_t got = ::read(peer, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                break;
            if (got > 0)
                answer.append(buffer, static_cast<std::size_t>(got));
            if (answer.size() >= kAnswer.size())
                break;
        }
        if (answer == kAnswer)
            result = Holder::Running;
    }
    ::close(peer);
    return result;
}

SingleInstance *g_releasedAtExit = nullptr;

void releaseAtExitHandler()
{
    if (g_releasedAtExit)
        g_releasedAtExit->release();
}

} // namespace

std::string instanceName(unsigned uid, std::string_view qpaPlatform, std::string_view display,
                         std::string_view waylandDisplay)
{
    // The platform Qt is told to use, without its options or fallbacks ("xcb:option;wayland").
    std::string_view platform = qpaPlatform.substr(0, qpaPlatform.find_first_of(";:"));
    std::string key;
    if (platform.starts_with("wayland"))
        key = "wayland/" + std::string(waylandDisplay.empty() ? "wayland-0" : waylandDisplay);
    else if ((platform.empty() || platform == "xcb") && !display.empty())
        key = "x11/" + xDisplayKey(display);
    else
        return {};
    std::string name = "velmar-orbisk." + std::to_string(uid) + "." + key;
    if (name.size() > kMaxPath)
        name = "velmar-orbisk." + std::to_string(uid) + "." + hexHash(key);
    return name;
}

GuardFolder guardFolder(std::string_view runtimeDir, unsigned uid, const std::string &fallbackParent)
{
    std::string runtimeProblem = "XDG_RUNTIME_DIR is not set";
    if (!runtimeDir.empty()) {
        const std::string path(runtimeDir);
        runtimeProblem = folderProblem(path, uid);
        if (runtimeProblem.empty())
            return {path, {}};
        runtimeProblem = "XDG_RUNTIME_DIR " + path + ": " + runtimeProblem;
    }
    // A folder of this user's in a shared place such as /tmp: made when missing; of this user's already, its mode is
    // put right (only this user or root could have made it).
    const std::string fallback = fallbackParent + "/velmar-orbisk-" + std::to_string(uid);
    ::mkdir(fallback.c_str(), 0700);
    const std::string problem = folderProblem(fallback, uid, true);
    if (problem.empty())
        return {fallback, {}};
    return {{}, runtimeProblem + "; " + fallback + ": " + problem};
}

std::string guardSocketPath(const std::string &folder, const std::string &name)
{
    // The name as a file name: '/' (a Wayland socket's path) and the escape character itself escaped.
    std::string file;
    for (const char c : name) {
        if (c == '/')
            file += "%2F";
        else if (c == '%')
            file += "%25";
        else
            file += c;
    }
    if (folder.size() + 1 + file.size() > kMaxPath)
        file = "velmar-orbisk." + hexHash(name);
    return folder + "/" + file;
}

struct SingleInstance::Guard {
    std::string path;
    int listening = -1;
    dev_t device = 0; // the socket file as it was bound, so that only it is ever removed
    ino_t inode = 0;
    int requests = -1; // counts this user's later starts, for the event loop
    int stop = -1;     // tells the answering thread to end
    std::thread answerer;
    QPointer<QSocketNotifier> notifier;
    std::function<void()> onRequest;

    ~Guard()
    {
        delete notifier.data();
        for (const int descriptor : {requests, stop}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }

    // Answers each later start of this user at once, whatever the event loop is doing (loading, a box open).
    void answer()
    {
        pollfd waits[2] = {{listening, POLLIN, 0}, {stop, POLLIN, 0}};
        for (;;) {
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                return;
            if (waits[1].revents != 0)
                return;
            for (;;) {
                const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (connection < 0) {
                    if (errno == EINTR || errno == ECONNABORTED)
                        continue;
                    // Out of descriptors (EMFILE), say: the start waiting stays queued; no spinning meanwhile.
                    if (errno != EAGAIN && errno != EWOULDBLOCK)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    break;
                }
                // Only this user's starts are answered (the folder keeps others out; root could still come in).
                if (peerIsThisUser(connection)) {
                    [[maybe_unused]] const ssize_t sent =
                        ::send(connection, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    ::eventfd_write(requests, 1);
                }
                ::close(connection);
            }
        }
    }
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    release();
    if (g_releasedAtExit == this)
        g_releasedAtExit = nullptr;
}

SingleInstance::Role SingleInstance::claim(const std::string &name, const std::string &folder)
{
    if (name.empty() || folder.empty() || m_guard)
        return m_role;
    const std::string path = guardSocketPath(folder, name);
    const Address address = socketAddress(path);
    const int lock = lockFolder(folder);
    m_message.clear();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int own = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (own < 0) {
            m_message = "cannot make the one-strip guard's socket (" + errorText(errno) + "): running unguarded";
            break;
        }
        if (::bind(own, asSockaddr(address), address.length) == 0) {
            struct stat bound {};
            if (::listen(own, 16) != 0 || ::lstat(path.c_str(), &bound) != 0) {
                m_message = "cannot listen on " + path + " (" + errorText(errno) + "): running unguarded";
                ::unlink(path.c_str());
                ::close(own);
                break;
            }
            auto guard = std::make_unique<Guard>();
            guard->path = path;
            guard->listening = own;
            guard->device = bound.st_dev;
            guard->inode = bound.st_ino;
            guard->requests = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            guard->stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            try {
                if (guard->requests < 0 || guard->stop < 0)
                    throw std::system_error(errno, std::generic_category());
                guard->answerer = std::thread([raw = guard.get()] { raw->answer(); });
            } catch (const std::system_error &) {
                ::unlink(path.c_str());
                ::close(own);
                m_message = "cannot answer later starts: running unguarded";
                break;
            }
            m_guard = std::move(guard);
            m_role = Role::First;
            break;
        }
        const int bindError = errno;
        ::close(own);
        if (bindError != EADDRINUSE) {
            m_message = "cannot bind " + path + " (" + errorText(bindError) + "): running unguarded";
            break;
        }
        struct stat existing {};
        if (::lstat(path.c_str(), &existing) != 0)
            continue; // gone in the meantime
        // Only a socket file of this user's is ever asked or replaced; nobody else can make one in the folder.
        if (!S_ISSOCK(existing.st_mode) || existing.st_uid != geteuid()) {
            m_message = path + " is not this user's socket: running unguarded";
            break;
        }
        if (askHolder(address) == Holder::Running) {
            m_role = Role::AlreadyRunning;
            m_message = kAlreadyRunning;
            break;
        }
        // A stale file of a start that ended, or a holder that is stopped, stuck or not this user's: replaced.
        ::unlink(path.c_str());
    }
    if (lock >= 0)
        ::close(lock);
    return m_role;
}

void SingleInstance::serve(std::function<void()> onRequest)
{
    if (!m_guard || m_guard->listening < 0)
        return;
    Guard &guard = *m_guard;
    guard.onRequest = std::move(onRequest);
    guard.notifier = new QSocketNotifier(guard.requests, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(guard.notifier.data(), &QSocketNotifier::activated, guard.notifier.data(), [&guard] {
        eventfd_t count = 0;
        if (::eventfd_read(guard.requests, &count) == 0 && count > 0 && guard.onRequest)
            guard.onRequest();
    });
}

void SingleInstance::release()
{
    if (!m_guard || m_guard->listening < 0)
        return;
    Guard &guard = *m_guard;
    // No start is told any more that this one runs: the answering thread waits only in poll(), which the stop ends
    // at once. Then the file, while it is still the one bound here, so that a new start finds the name free.
    ::eventfd_write(guard.stop, 1);
    if (guard.answerer.joinable())
        guard.answerer.join();
    struct stat current {};
    if (::lstat(guard.path.c_str(), &current) == 0 && current.st_dev == guard.device && current.st_ino == guard.inode)
        ::unlink(guard.path.c_str());
    ::close(guard.listening);
    guard.listening = -1;
    if (guard.notifier)
        guard.notifier->setEnabled(false);
}

void SingleInstance::releaseAtExit()
{
    static const bool registered = std::atexit(releaseAtExitHandler) == 0;
    if (registered)
        g_releasedAtExit = this;
}

} // namespace velmar
