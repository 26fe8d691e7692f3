#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmar {

#ifdef _WIN32
namespace win_backend {
class InstanceGuard;
}

// Windows: the name one user's program holds in the session it runs in, "Local\velmar-orbisk.<the user's SID>"
// (single_instance_win.cpp); empty when the program shows on no display of its own (the platform offscreen, for
// instance), so that nothing is guarded.
std::string sessionInstanceName(std::string_view qpaPlatform);
#endif

// The name one user's program holds on one display: "velmar-orbisk.<uid>.<display>". The display is the X server
// (DISPLAY, without its screen number) unless the program runs as a native Wayland client; empty when the program
// shows on no display of its own (offscreen, for instance), so that nothing is guarded.
std::string instanceName(unsigned uid, std::string_view qpaPlatform, std::string_view display,
                         std::string_view waylandDisplay);

// One running program per user and display. The first start holds an abstract Unix socket of the instance name;
// a later start connects to it, which asks the first to bring its window forward, and ends. The name lives only as
// long as the socket: the kernel drops it with the process, so a crash leaves nothing behind and no file is made.
class SingleInstance {
public:
    enum class Role {
        Unguarded,      // no name, or another user holds it: run without the guard
        First,          // this process holds the name
        AlreadyRunning, // another start of this user holds it and was asked to come forward
    };

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the name, or asks its holder to come forward; an empty name leaves the program unguarded.
    Role claim(const std::string &name);
    Role role() const { return m_role; }

    // Calls onRequest from the event loop for each later start of the same user. Needs a QCoreApplication.
    void serve(std::function<void()> onRequest);

private:
    void acceptPending();

    int m_socket = -1;
    Role m_role = Role::Unguarded;
    QPointer<QSocketNotifier> m_notifier; // the application's child: it goes with the application object
    std::function<void()> m_onRequest;
#ifdef _WIN32
    // Windows: the session's named mutex and request event, and the notifier that waits for the event.
    std::unique_ptr<win_backend::InstanceGuard> m_guard;
    QPointer<QObject> m_eventNotifier; // the application's child
#endif
};

} // namespace velmar
