// One strip per user and session on Windows: a named mutex in the session's namespace, held for the whole run, and a
// named event on which a later start asks the running program to come forward (platform/win/instance_guard.h).

#include "app/os/single_instance.h"

#include "platform/win/instance_guard.h"
#include "platform/win/windows_api.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWinEventNotifier>

#include <utility>

namespace velmar {

namespace {

constexpr const char *kAlreadyRunning = "already running in this session; its window was brought forward";

} // namespace

// The session's mutex and request event, and the notifier that waits for the event (the application's child).
struct SingleInstance::Guard {
    win_backend::InstanceGuard guard;
    QPointer<QWinEventNotifier> notifier;
    std::function<void()> onRequest;
};

std::string instanceName(unsigned, std::string_view, std::string_view, std::string_view)
{
    return {};
}

std::string sessionInstanceName(std::string_view qpaPlatform)
{
    // The platform Qt is told to use, without its options or fallbacks ("windows:darkmode=1").
    const std::string_view platform = qpaPlatform.substr(0, qpaPlatform.find_first_of(";:"));
    if (!platform.empty() && platform != "windows" && platform != "direct2d")
        return {};
    return win_backend::sessionMutexName(win_backend::currentUserSid());
}

GuardFolder guardFolder(std::string_view, unsigned, const std::string &)
{
    return {};
}

std::string guardSocketPath(const std::string &, const std::string &)
{
    return {};
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (m_guard)
        delete m_guard->notifier.data();
}

SingleInstance::Role SingleInstance::claim(const std::string &name, const std::string &)
{
    if (name.empty() || m_guard)
        return m_role;
    m_guard = std::make_unique<Guard>();
    switch (m_guard->guard.claim(name)) {
    case win_backend::InstanceGuard::Claim::First:
        return m_role = Role::First;
    case win_backend::InstanceGuard::Claim::AlreadyRunning:
        m_message = kAlreadyRunning;
        return m_role = Role::AlreadyRunning;
    case win_backend::InstanceGuard::Claim::Unguarded:
        break;
    }
    return m_role;
}

void SingleInstance::serve(std::function<void()> onRequest)
{
    if (m_role != Role::First || !m_guard || !m_guard->guard.requestEvent())
        return;
    m_guard->onRequest = std::move(onRequest);
    auto *notifier =
        new QWinEventNotifier(static_cast<HANDLE>(m_guard->guard.requestEvent()), QCoreApplication::instance());
    m_guard->notifier = notifier;
    // The notifier's wait takes the request (an auto-reset event) and waits again for the next one.
    Guard *guard = m_guard.get();
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [guard] {
        if (guard->onRequest)
            guard->onRequest();
    });
}

// The system lets go of the mutex and the event with the process, however it ends; a later start finds an abandoned
// mutex and takes it.
void SingleInstance::release() {}

void SingleInstance::releaseAtExit() {}

} // namespace velmar
