#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmar {

// The name one user's program holds on one display: "velmar-orbisk.<uid>.<display>". The display is the X server
// (DISPLAY, without its screen number) unless the program runs as a native Wayland client; empty when the program
// shows on no display of its own (offscreen, for instance), so that nothing is guarded.
std::string instanceName(unsigned uid, std::string_view qpaPlatform, std::string_view display,
                         std::string_view waylandDisplay);

// Windows: the name one user's program holds in the session it runs in, "Local\velmar-orbisk.<the user's SID>";
// empty when the program shows on no display of its own (the platform offscreen, for instance).
std::string sessionInstanceName(std::string_view qpaPlatform);

// The folder the guard's socket lives in: one no other user can reach. runtimeDir ($XDG_RUNTIME_DIR) when it is a
// folder (not a symbolic link) owned by uid with mode 0700; else the folder velmar-orbisk-<uid> in fallbackParent,
// made with mode 0700 when it is not there and held to the same checks; else none, and problem says why in one line.
struct GuardFolder {
    std::string path;
    std::string problem;
};
GuardFolder guardFolder(std::string_view runtimeDir, unsigned uid, const std::string &fallbackParent = "/tmp");

// The guard's socket file for an instance name in a folder of guardFolder's.
std::string guardSocketPath(const std::string &folder, const std::string &name);

// One running program per user and display. The first start binds a Unix socket in the user's own folder and
// answers each later start of the same user (checked by the peer's credentials) from a small thread of its own; a
// later start that gets that answer within half a second asks no more and ends. Whatever else holds the socket's
// name (a stale file of a crashed start, a stopped or stuck holder, another user's socket) is no running strip: the
// file is replaced, so nobody else can keep this user's strip from starting.
class SingleInstance {
public:
    enum class Role {
        Unguarded,      // no name or no private folder: run without the guard
        First,          // this process holds the name
        AlreadyRunning, // another start of this user holds it and was asked to come forward
    };

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the name in folder, or asks its holder to come forward; an empty name or folder leaves the program
    // unguarded.
    Role claim(const std::string &name, const std::string &folder);
    Role role() const { return m_role; }
    // What this start says about its role in one line (without the program's name), or nothing.
    const std::string &message() const { return m_message; }

    // Calls onRequest from the event loop for each later start of the same user. Needs a QCoreApplication.
    void serve(std::function<void()> onRequest);

    // Lets go of the name at once: no more answers, the socket closed and its file removed while it is still this
    // one's. Waits for nothing that can stall; again and again is harmless.
    void release();
    // Has release() run also when the process ends through exit() without leaving main (Qt's end when the X server
    // goes away). One instance at a time.
    void releaseAtExit();

private:
    struct Guard;
    std::unique_ptr<Guard> m_guard;
    Role m_role = Role::Unguarded;
    std::string m_message;
};

} // namespace velmar
