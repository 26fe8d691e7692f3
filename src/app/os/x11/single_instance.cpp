#include "app/os/single_instance.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmar {

namespace {

constexpr std::size_t kMaxName = sizeof(sockaddr_un::sun_path) - 1; // the first byte marks the name as abstract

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

struct Address {
    sockaddr_un address{};
    socklen_t length = 0;
};

Address abstractAddress(const std::string &name)
{
    Address result;
    result.address.sun_family = AF_UNIX;
    std::memcpy(result.address.sun_path + 1, name.data(), name.size());
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return result;
}

bool peerIsThisUser(int socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == geteuid();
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
    if (name.size() > kMaxName)
        name = "velmar-orbisk." + std::to_string(uid) + "." + hexHash(key);
    return name;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    delete m_notifier.data();
    if (m_socket >= 0)
        ::close(m_socket);
}

SingleInstance::Role SingleInstance::claim(const std::string &name)
{
    if (name.empty() || name.size() > kMaxName || m_socket >= 0)
        return m_role;
    const Address address = abstractAddress(name);
    const auto *socketAddress = reinterpret_cast<const sockaddr *>(&address.address);
    // A holder that has bound the name but not yet listens, or is just going, refuses; it settles within moments.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int own = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (own < 0)
            return m_role;
        if (::bind(own, socketAddress, address.length) == 0 && ::listen(own, 16) == 0) {
            m_socket = own;
            return m_role = Role::First;
        }
        const int bindError = errno;
        ::close(own);
        if (bindError != EADDRINUSE)
            return m_role;

        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (peer < 0)
            return m_role;
        const int connected = ::connect(peer, socketAddress, address.length);
        const int connectError = errno;
        if (connected == 0) {
            // The holder's credentials were taken when it listened; a name held by another user guards nothing.
            const bool ours = peerIsThisUser(peer);
            ::close(peer);
            return m_role = ours ? Role::AlreadyRunning : Role::Unguarded;
        }
        ::close(peer);
        if (connectError == EAGAIN) // its queue is full of earlier requests: it runs
            return m_role = Role::AlreadyRunning;
        if (connectError != ECONNREFUSED)
            return m_role;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_role;
}

void SingleInstance::serve(std::function<void()> onRequest)
{
    if (m_socket < 0)
        return;
    m_onRequest = std::move(onRequest);
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(m_notifier.data(), &QSocketNotifier::activated, m_notifier.data(), [this] { acceptPending(); });
}

void SingleInstance::acceptPending()
{
    bool requested = false;
    for (;;) {
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        // Anyone on the machine may connect to an abstract name; only this user's starts count.
        requested = peerIsThisUser(connection) || requested;
        ::close(connection);
    }
    if (requested && m_onRequest)
        m_onRequest();
}

} // namespace velmar
