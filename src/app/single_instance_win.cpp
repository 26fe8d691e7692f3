// One strip per user and session on Windows: a named mutex in the session's namespace, held for the whole run, and a
// named event on which a later start asks the running program to come forward (platform/win/instance_guard.h).

#include "app/single_instance.h"

#include "platform/win/instance_guard.h"
#include "platform/win/windows_api.h"

#include <QCoreApplication>
#include <QWinEventNotifier>

namespace velmar {

std::string sessionInstanceName(std::string_view qpaPlatform)
{
    // The platform Qt is told to use, without its options or fallbacks ("windows:darkmode=1").
    const std::string_view platform = qpaPlatform.substr(0, qpaPlatform.find_first_of(";:"));
    if (!platform.empty() && platform != "windows" && platform != "direct2d")
        return {};
    return win_backend::sessionMutexName(win_backend::currentUserSid());
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    delete m_eventNotifier.data();
}

SingleInstance::Role SingleInstance::claim(const std::string &name)
{
    if (name.empty() || m_guard)
        return m_role;
    m_guard = std::make_unique<win_backend::InstanceGuard>();
    switch (m_guard->claim(name)) {
    case win_backend::InstanceGuard::Claim::First:
        return m_role = Role::First;
    case win_backend::InstanceGuard::Claim::AlreadyRunning:
        return m_role = Role::AlreadyRunning;
    case win_backend::InstanceGuard::Claim::Unguarded:
        break;
    }
    return m_role;
}

void SingleInstance::serve(std::function<void()> onRequest)
{
    if (m_role != Role::First || !m_guard->requestEvent())
        return;
    m_onRequest = std::move(onRequest);
    auto *notifier = new QWinEventNotifier(static_cast<HANDLE>(m_guard->requestEvent()), QCoreApplication::instance());
    m_eventNotifier = notifier;
    // The notifier's wait takes the request (an auto-reset event) and waits again for the next one.
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [this] { acceptPending(); });
}

void SingleInstance::acceptPending()
{
    if (m_onRequest)
        m_onRequest();
}

} // namespace velmar
