#pragma once

// One running program per user and session on Windows: a named mutex in the session's own namespace, held for the
// program's whole run, and a named event through which a later start asks the holder to come forward. Plain C++ in
// the interface; the Windows headers stay inside the .cpp file.

#include <string>
#include <string_view>

namespace velmar::win_backend {

// The user this process runs as, as a security identifier in text ("S-1-5-21-..."); empty when it cannot be read.
std::string currentUserSid();

// The names a user's program holds in the session it runs in: "Local\velmar-orbisk.<SID>" for the mutex and the same
// with ".forward" for the request event. "Local\" keeps them to the session (another user signed in on the same
// machine has a namespace of their own); the SID keeps two users of one session (run as another user) apart.
// Empty when the SID is empty.
std::string sessionMutexName(std::string_view userSid);

class InstanceGuard {
public:
    enum class Claim {
        Unguarded,      // no name, a call failed, or another user's object has the name: run without the guard
        First,          // this process holds the mutex
        AlreadyRunning, // another start of this user holds it and was asked to come forward
    };

    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // Takes the mutex of that name, or asks its holder to come forward (the request event is signalled, and any
    // process may then take the foreground, so that the holder can). A mutex whose holder ended without releasing
    // it (a crash) is abandoned: this start takes it. Ownership belongs to the calling thread, which must live as
    // long as the guard (the program's main thread). Only the first call of a guard claims; later ones give its
    // answer again.
    Claim claim(const std::string &mutexName);

    // The event signalled once for each later start while this process holds the mutex (an auto-reset event: a wait
    // that sees it signalled resets it); null unless claim gave First. Its type is the system's HANDLE.
    void *requestEvent() const { return m_requests; }

private:
    void *m_mutex = nullptr;
    void *m_requests = nullptr;
    bool m_claimed = false;
    Claim m_claim = Claim::Unguarded;
};

} // namespace velmar::win_backend
